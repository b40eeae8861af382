// The UI and feature libraries' start-up and shut-down calls of the phone
// shell: each is recorded by name (with its argument where it has one), and
// the few that answer give what a test scripted.
#include <map>
#include <mutex>

#include "ActionURL.h"
#include "FeatureLibraries.h"
#include "HotDesking.h"
#include "LdapLogic.h"
#include "Setting.h"
#include "TestMode.h"
#include "UIRegistration.h"
#include "XmlBrowser.h"
#include "configParser.h"
#include "feature_testing.h"
#include "ui_record.h"

namespace {
// Guards both icon maps and the hot desking answer; calls to record() are made without holding it.
std::mutex g_mu;
std::map<int, std::string> g_settingIcons;
std::map<int, std::string> g_xmlBrowserIcons;
// Stays 1 until a test scripts another value; resetShellServices() restores the same number, so
// the two places have to agree.
int g_hotDeskingAnswer = 1;
}  // namespace

void uiinternal::resetShellServices() {
    std::lock_guard<std::mutex> lock(g_mu);
    g_settingIcons.clear();
    g_xmlBrowserIcons.clear();
    g_hotDeskingAnswer = 1;
}

void uitest::setHotDeskingInitAnswer(int answer) {
    std::lock_guard<std::mutex> lock(g_mu);
    g_hotDeskingAnswer = answer;
}

// #name turns the function's own name into the logged text, so RECORDED(DM_InitData) defines
// DM_InitData() and logs "DM_InitData". It fits only functions that take no argument and return
// nothing; the others are written out below.
#define RECORDED(name) \
    void name() { uiinternal::record(#name); }
RECORDED(BaseUI_RegisterDlgClass)
RECORDED(SettingUI_RegisterDlgClass)
RECORDED(MessageUI_RegisterDlgClass)
RECORDED(LedgerUI_RegisterDlgClass)
RECORDED(ZeroSPTouch_RegisterDlgClass)
RECORDED(XmlBrowserUI_Init)
RECORDED(talkUI_Init)
RECORDED(DM_InitData)
RECORDED(voice_Init)
RECORDED(callPark_Init)
RECORDED(bsSCA_Init)
RECORDED(CallCompletion_Init)
RECORDED(powerled_Init)
RECORDED(SuperSearch_PreInit)
RECORDED(TestMode_Init)
RECORDED(TestMode_TestBegin)
RECORDED(Ldap_Init)
RECORDED(Ldap_Final)
RECORDED(xmlbrowser_Init)
RECORDED(Setting_RegisterMessage)
RECORDED(Setting_UnRegisterMessage)
RECORDED(Setting_Init)
RECORDED(Setting_Final)
#undef RECORDED

void zero_Enter(bool flag) {
    // The flag is logged as a digit, so zero_Enter(false) gives "zero_Enter(0)", and tests compare
    // that exact text.
    uiinternal::record(std::string("zero_Enter(") + (flag ? "1" : "0") + ")");
}

int hotDesking_Init() {
    // Logged before g_mu is taken, so this file's lock is not held while the call log does its
    // work.
    uiinternal::record("hotDesking_Init");
    std::lock_guard<std::mutex> lock(g_mu);
    return g_hotDeskingAnswer;
}

void Setting_SetDefaultIcon(ESettingDefaultIconType type, const std::string& path) {
    std::lock_guard<std::mutex> lock(g_mu);
    g_settingIcons[type] = path;
}

std::string Setting_GetDefaultIcon(ESettingDefaultIconType type) {
    std::lock_guard<std::mutex> lock(g_mu);
    // Looked up with find() because operator[] would add an entry for a type that was never set;
    // such a type answers an empty string.
    auto it = g_settingIcons.find(type);
    return it == g_settingIcons.end() ? std::string() : it->second;
}

void xmlbrowser_SetDefaultIcon(EXMLBrowserDefaultIconType type, const std::string& path) {
    std::lock_guard<std::mutex> lock(g_mu);
    g_xmlBrowserIcons[type] = path;
}

std::string xmlbrowser_GetDefaultIcon(EXMLBrowserDefaultIconType type) {
    std::lock_guard<std::mutex> lock(g_mu);
    auto it = g_xmlBrowserIcons.find(type);
    return it == g_xmlBrowserIcons.end() ? std::string() : it->second;
}

std::string NS_SETTING::CLanguageController::GetCurrentLanguage() {
    // Read from the configuration on every call rather than kept here; an empty value counts as
    // English.
    const std::string language = configParser_GetConfigString("Language");
    return language.empty() ? "English" : language;
}
