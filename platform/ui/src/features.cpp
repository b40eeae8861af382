// The settings, settings UI, idle-screen controller, XML browser, hot desking,
// keyguard and UI manager calls of the feature keys and the remote-control
// gate: recorded with their arguments, answers scripted.
#include <map>
#include <mutex>

#include "HotDesking.h"
#include "IdleScreenController.h"
#include "IdleScreenUI.h"
#include "KeyGuard.h"
#include "LogicUIManager.h"
#include "Setting.h"
#include "SettingUI.h"
#include "UIManager.h"
#include "XmlBrowser.h"
#include "feature_testing.h"
#include "ui_record.h"
#include "ui_testing.h"

namespace {
// Guards the scripted values below. The list of recorded calls has a lock of its own, and record
// is called before this one is taken.
std::mutex g_mu;
std::map<std::string, std::string> g_displayNames;
int g_unread = 0;
bool g_guardEnabled = false;
bool g_guardLocked = false;

const char* flagText(bool flag) { return flag ? "1" : "0"; }
}  // namespace

// Restores only the values held here; the recorded calls are cleared by resetIdleScreen.
void uiinternal::resetFeatures() {
    std::lock_guard<std::mutex> lock(g_mu);
    g_displayNames.clear();
    g_unread = 0;
    g_guardEnabled = false;
    g_guardLocked = false;
}

void uitest::setUserDisplayName(const std::string& user, const std::string& name) {
    std::lock_guard<std::mutex> lock(g_mu);
    // A second call for the same user replaces the name. An empty name counts as scripted and is
    // returned as it is.
    g_displayNames[user] = name;
}

void uitest::setUnreadMessages(int count) {
    std::lock_guard<std::mutex> lock(g_mu);
    g_unread = count;
}

// Stores both values as given, so a test can set up a disabled but locked guard, a state
// keyGuard_Lock cannot bring about by locking.
void uitest::setKeyGuard(bool enabled, bool locked) {
    std::lock_guard<std::mutex> lock(g_mu);
    g_guardEnabled = enabled;
    g_guardLocked = locked;
}

std::string Setting_GetUserDisplayName(const std::string& user) {
    std::lock_guard<std::mutex> lock(g_mu);
    auto it = g_displayNames.find(user);
    return it == g_displayNames.end() ? user : it->second;
}

int Setting_GetTotalUnReadMessage() {
    std::lock_guard<std::mutex> lock(g_mu);
    return g_unread;
}

// Uses the page answers, so setPageAnswer("SettingUI_OpenStatus", false) makes it fail;
// xmlbrowser_Enter below answers true regardless.
bool SettingUI_OpenStatus() { return uiinternal::pageAnswer("SettingUI_OpenStatus", ""); }

bool xmlbrowser_Enter(const std::string& url, bool flag) {
    uiinternal::record("xmlbrowser_Enter(" + url + "," + flagText(flag) + ")");
    return true;
}

bool hotDesking_Enter(void* data, int index) {
    // The pointer is reduced to "data" or "null" because an address would change from run to run:
    // a null pointer and index 2 give "hotDesking_Enter(null,2)".
    uiinternal::record(std::string("hotDesking_Enter(") + (data ? "data" : "null") + "," +
                       std::to_string(index) + ")");
    return true;
}

bool keyGuard_IsEnable() {
    std::lock_guard<std::mutex> lock(g_mu);
    return g_guardEnabled;
}

bool keyGuard_IsLock() {
    std::lock_guard<std::mutex> lock(g_mu);
    return g_guardLocked;
}

bool keyGuard_Lock(bool lock) {
    // Recorded before the check, so a refused request also appears in the calls.
    uiinternal::record(std::string("keyGuard_Lock(") + flagText(lock) + ")");
    std::lock_guard<std::mutex> guard(g_mu);
    // With the guard disabled the lock state stays as it was and the caller gets false.
    if (!g_guardEnabled) return false;
    g_guardLocked = lock;
    return true;
}

namespace NS_IDLESCREEN {

CIdleScreenController* CIdleScreenController::GetInstance() {
    // Made on the first call and kept until the program ends; callers share this one object and
    // must not delete it.
    static CIdleScreenController controller;
    return &controller;
}

bool CIdleScreenController::EnterMainMenu() {
    uiinternal::record("CIdleScreenController::EnterMainMenu()");
    return true;
}

bool CIdleScreenController::SwitchDefaultAccount(bool next) {
    uiinternal::record(std::string("CIdleScreenController::SwitchDefaultAccount(") +
                       flagText(next) + ")");
    return true;
}

}  // namespace NS_IDLESCREEN

// Both idle questions read one state, so they cannot disagree.
bool UIManager_IsInIdle() { return LogicUIManager_IsTopWndIdle(); }

void UIManager_ReturnToIdle(bool flag) {
    uiinternal::record(std::string("UIManager_ReturnToIdle(") + flagText(flag) + ")");
    // Later idle questions answer true until a test sets the top window otherwise.
    uitest::setTopWndIdle(true);
}

void IdleScreenUI_PopupRemoteControlMessage() {
    uiinternal::record("IdleScreenUI_PopupRemoteControlMessage");
}

void NS_IDLESCREEN::CIdleScreenController::ClearPopupFlag(int flag) {
    // Only the request is noted; no popup state is kept here that it could change.
    uiinternal::record("CIdleScreenController::ClearPopupFlag(" + std::to_string(flag) + ")");
}
