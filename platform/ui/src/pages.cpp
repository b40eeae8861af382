// The page-opening calls of the base, directory, call log, message, talk,
// and settings UIs, and the settings' menu questions: recorded with
// their arguments, answers scripted (page_testing.h).
#include <map>
#include <mutex>
#include <set>

#include "BaseUI.h"
#include "DirectoryUI.h"
#include "LedgerUI.h"
#include "MenuData.h"
#include "MessageUI.h"
#include "Setting.h"
#include "SettingUI.h"
#include "TalkUI.h"
#include "page_testing.h"
#include "ui_record.h"

namespace {
// Guards the scripted state below. It is not recursive, so a function must let go of it before
// calling Opened, which takes it again.
std::mutex g_mu;
// Holds only the functions a test scripted; a missing name means true.
std::map<std::string, bool> g_answers;
std::set<std::string> g_hidden;
int g_userMode = 0;
intptr_t g_lastSubPageData = 0;

// Returns a std::string, not a literal, so that argument lists can start with it and be joined
// with +.
std::string Flag(bool flag) { return flag ? "1" : "0"; }
std::string Num(long long value) { return std::to_string(value); }

// Records "<function>(<args>)" and gives the function's scripted answer.
bool Opened(const char* function, const std::string& args) {
    // Recorded before the answer is looked up and outside the lock, so a call scripted to fail is
    // listed as well. "DM_EnterLocalDir" with "2,1,0" becomes "DM_EnterLocalDir(2,1,0)".
    uiinternal::record(std::string(function) + "(" + args + ")");
    std::lock_guard<std::mutex> lock(g_mu);
    // The bare function name is the key, without arguments. One scripted answer therefore covers
    // every argument list, and both forms of BaseUI_CreateSubPage.
    auto it = g_answers.find(function);
    return it == g_answers.end() || it->second;
}
}  // namespace

intptr_t uitest::lastSubPageData() {
    std::lock_guard<std::mutex> lock(g_mu);
    return g_lastSubPageData;
}

bool MessageUI_GotoInboxMessageDlg(bool onlyOne) {
    return Opened("MessageUI_GotoInboxMessageDlg", Flag(onlyOne));
}

void uiinternal::resetPages() {
    std::lock_guard<std::mutex> lock(g_mu);
    g_lastSubPageData = 0;
    // Emptying the map turns every answer back to true.
    g_answers.clear();
    g_hidden.clear();
    g_userMode = 0;
}

// Gives other source files access to Opened, which is local to this one; SettingUI_OpenStatus uses
// it.
bool uiinternal::pageAnswer(const char* function, const std::string& args) {
    return Opened(function, args);
}

void uitest::setPageAnswer(const std::string& function, bool answer) {
    std::lock_guard<std::mutex> lock(g_mu);
    // The name is not checked: a misspelt one is stored and changes no answer. The last value set
    // for a name wins and holds until resetPages.
    g_answers[function] = answer;
}

void uitest::setUserMode(int mode) {
    std::lock_guard<std::mutex> lock(g_mu);
    g_userMode = mode;
}

void uitest::hideMenuItem(const std::string& key) {
    std::lock_guard<std::mutex> lock(g_mu);
    // Keys can only be added; resetPages is the one way to show an item again, and it clears them
    // all.
    g_hidden.insert(key);
}

int Setting_GetUserMode() {
    std::lock_guard<std::mutex> lock(g_mu);
    return g_userMode;
}

bool Setting_ShouldMenuShow(const std::string& key) {
    std::lock_guard<std::mutex> lock(g_mu);
    return g_hidden.count(key) == 0;
}

bool BaseUI_CreateMenu(const std::string& action, bool flag) {
    return Opened("BaseUI_CreateMenu", action + "," + Flag(flag));
}

bool BaseUI_CreateSubMenu(const std::string& action, bool flag, int index, bool flag2) {
    return Opened("BaseUI_CreateSubMenu",
                  action + "," + Flag(flag) + "," + Num(index) + "," + Flag(flag2));
}

bool BaseUI_CreateSubPage(const std::string& action, int index) {
    return Opened("BaseUI_CreateSubPage", action + "," + Num(index));
}

bool BaseUI_CreateSubPage(const SubMenuData& page) {
    {
        // The inner block frees the lock before Opened locks the same mutex; holding it across
        // that call would block the thread on itself.
        std::lock_guard<std::mutex> lock(g_mu);
        // Only the word itself is kept, not anything it may point to. It is stored even when the
        // scripted answer is false, and the form taking an action text leaves it alone.
        g_lastSubPageData = page.m_pData;
    }
    // The data word appears only as "data" or "0", which keeps the text the same between runs.
    // Action "A" with words 1, 3 and 4 and no data gives
    // "BaseUI_CreateSubPage(SubMenuData(A,1,0,3,4))".
    return Opened("BaseUI_CreateSubPage",
                  "SubMenuData(" + page.m_strPageAction + "," + Num(page.m_iWord1) + "," +
                      (page.m_pData != 0 ? std::string("data") : std::string("0")) + "," +
                      Num(page.m_iWord3) + "," + Num(page.m_iWord4) + ")");
}

bool BaseUI_DestroyMenu() { return Opened("BaseUI_DestroyMenu", ""); }

bool DM_SetSelectMode(int mode, CMenuCallback* callback) {
    // The callback is neither kept nor called; the record tells only whether one was passed.
    return Opened("DM_SetSelectMode",
                  Num(mode) + "," + (callback != nullptr ? "callback" : "null"));
}

bool DM_EnterLocalDir(int index, bool flag, bool flag2) {
    return Opened("DM_EnterLocalDir", Num(index) + "," + Flag(flag) + "," + Flag(flag2));
}

bool DM_EnterLocalBlacklist(bool flag) { return Opened("DM_EnterLocalBlacklist", Flag(flag)); }

bool DM_EnterRemoteDir(int index, bool flag, bool flag2) {
    return Opened("DM_EnterRemoteDir", Num(index) + "," + Flag(flag) + "," + Flag(flag2));
}

bool DM_EnterBroadSoftUI(int index, bool flag, bool flag2) {
    return Opened("DM_EnterBroadSoftUI", Num(index) + "," + Flag(flag) + "," + Flag(flag2));
}

bool DM_EnterLDAPDir(int index, bool flag, bool flag2) {
    return Opened("DM_EnterLDAPDir", Num(index) + "," + Flag(flag) + "," + Flag(flag2));
}

// Empty arguments still leave the parentheses, so a test looks for "DM_ExitDirectory()".
bool DM_ExitDirectory() { return Opened("DM_ExitDirectory", ""); }

bool LedgerUI_EnterLocal(int index, bool flag, bool flag2) {
    return Opened("LedgerUI_EnterLocal", Num(index) + "," + Flag(flag) + "," + Flag(flag2));
}

bool LedgerUI_EnterBroadSoft(int index, bool flag, bool flag2) {
    // Values follow the parameter order: index 1, true and false are recorded as
    // "LedgerUI_EnterBroadSoft(1,1,0)".
    return Opened("LedgerUI_EnterBroadSoft", Num(index) + "," + Flag(flag) + "," + Flag(flag2));
}

bool MessageUI_GotoNewMessageDlg() { return Opened("MessageUI_GotoNewMessageDlg", ""); }

bool MessageUI_CreateSubPage(const std::string& action, int index) {
    return Opened("MessageUI_CreateSubPage", action + "," + Num(index));
}

bool TalkUI_OpenPool(bool flag) { return Opened("TalkUI_OpenPool", Flag(flag)); }

bool SettingUI_OpenHelpPage() { return Opened("SettingUI_OpenHelpPage", ""); }
