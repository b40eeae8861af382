// The start-up steps, in their fixed order: the backlight and lamps before
// Sundry, the settings, directory and call log before the account and UI
// managers, the keys once the UI manager has its main window, and the menus
// only after every default-icon table is filled.
#include <QApplication>
#include <QFont>
#include <QMetaType>
#include <string>

#include "AccountManager.h"
#include "ActionURL.h"
#include "BackLight.h"
#include "DirectoryApi.h"
#include "DivertApi.h"
#include "DlgBase.h"
#include "FeatureLibraries.h"
#include "Glowbar.h"
#include "LanguageHelper.h"
#include "LdapLogic.h"
#include "LedgerApi.h"
#include "MenuController.h"
#include "PhoneShell.h"
#include "ProkeyApi.h"
#include "ProkeyExports.h"
#include "ProkeyUI.h"
#include "QHuxApplication.h"
#include "Setting.h"
#include "ShellLog.h"
#include "Sundry.h"
#include "SundryBluetooth.h"
#include "SundryStatus.h"
#include "TestMode.h"
#include "ThemeManager.h"
#include "UIManager.h"
#include "UIRegistration.h"
#include "XmlBrowser.h"
#include "configParser.h"
#include "inputHook.h"
#include "qKeshStyle.h"

Q_DECLARE_METATYPE(std::string)

namespace {

struct Step {
    const char* name;
    void (*run)();
};

void* g_idleDialog = nullptr;

void openIdleScreen() {
    g_idleDialog = UIManager_CreatePrivateDlg("CDlgIdleScreen", "");
    if (g_idleDialog) static_cast<CDlgBase*>(g_idleDialog)->InitDialog(0);
}

// Steps 6 to 55; the style, the application object, the font and the
// string type come first, in PhoneShellStartUp.
const Step kSteps[] = {
    {"configParser_Init", [] { configParser_Init(); }},
    {"Sundry_TurnOffStatusMgr", Sundry_TurnOffStatusMgr},
    {"backlight_Init", backlight_Init},
    {"glowbar_Init", [] { glowbar::glowbar_Init(); }},
    {"InitializeLangHelper",
     [] {
         GetLanguageHelper()->InitializeLangHelper(
             NS_SETTING::CLanguageController::GetCurrentLanguage());
     }},
    {"LoadTheme", [] { GetThemeManager()->LoadTheme("/phone/resource/theme/MarloImage/"); }},
    {"voice_Init", voice_Init},
    {"inputHook_EnableHook", [] { inputHook_EnableHook(0); }},
    {"TestMode_Init", TestMode_Init},
    {"Idle_RegisterDlgClass", Idle_RegisterDlgClass},
    {"prokeyUI_RegisterDlgClass", prokeyUI_RegisterDlgClass},
    {"talkUI_Init", talkUI_Init},
    {"BaseUI_RegisterDlgClass", BaseUI_RegisterDlgClass},
    {"SettingUI_RegisterDlgClass", SettingUI_RegisterDlgClass},
    {"RegisterSettingDefaultIcons", RegisterSettingDefaultIcons},
    {"MessageUI_RegisterDlgClass", MessageUI_RegisterDlgClass},
    {"LedgerUI_RegisterDlgClass", LedgerUI_RegisterDlgClass},
    {"RegisterLedgerDefaultIcons", RegisterLedgerDefaultIcons},
    {"DM_InitData", DM_InitData},
    {"RegisterDirectoryDefaultIcons", RegisterDirectoryDefaultIcons},
    {"RegisterSundryDefaultIcons", RegisterSundryDefaultIcons},
    {"Sundry_Init", Sundry_Init},
    {"Bluetooth_Init", [] { Bluetooth_Init(); }},
    {"Setting_RegisterMessage", Setting_RegisterMessage},
    {"Setting_Init", Setting_Init},
    {"Directory_PreLoadConfigureFile", [] { Directory_PreLoadConfigureFile(); }},
    {"Directory_RegisterMessage", [] { Directory_RegisterMessage(); }},
    {"callPark_Init", callPark_Init},
    {"Ldap_Init", Ldap_Init},
    {"Ledger_RegisterMessage", [] { Ledger_RegisterMessage(); }},
    {"SuperSearch_PreInit", SuperSearch_PreInit},
    {"ActionUr_Init", ActionUr_Init},
    {"InitializeObject", [] { CAccountManager::GetInstance()->InitializeObject(); }},
    // The forward and DND library started with Sundry, before the accounts
    // and the action-URL sender: its report of the loaded state waited.
    {"divert_SetServicesUp", [] { divert_SetServicesUp(true); }},
    {"UIManager_Init", [] { UIManager_Init(); }},
    {"UIManager_SetMainWnd", [] { UIManager_SetMainWnd(GetMainWndInstance()); }},
    {"prokey_Init", [] { prokey_Init(); }},
    {"bsSCA_Init", bsSCA_Init},
    {"xmlbrowser_Init", xmlbrowser_Init},
    {"RegisterXmlBrowserDefaultIcons", RegisterXmlBrowserDefaultIcons},
    {"CallCompletion_Init", CallCompletion_Init},
    {"RegisterSundryDefaultIcons", RegisterSundryDefaultIcons},
    {"XmlBrowserUI_Init", XmlBrowserUI_Init},
    {"ZeroSPTouch_RegisterDlgClass", ZeroSPTouch_RegisterDlgClass},
    {"RegisterMenuDefaultIcons", RegisterMenuDefaultIcons},
    {"CMenuController", [] { NS_MENU::CMenuController::GetInstance()->GetTitleByClickAction(""); }},
    {"UIManager_CreatePrivateDlg", openIdleScreen},
    {"powerled_Init", powerled_Init},
    {"prokeyUI_Open", prokeyUI_Open},
    {"UIManager_UpdateWnd", [] { UIManager_UpdateWnd(g_idleDialog); }},
    {"Sundry_TurnOnStatusMgr", Sundry_TurnOnStatusMgr},
};

void logStep(const char* name) {
    app_log(SHELL_LOG_MODULE, SHELL_LOG_INFO, "phoneshell: start-up %s\n", name);
}

}  // namespace

bool g_bAfterInit = true;

void PhoneShellStartUp(int argc, char** argv) {
    logStep("RegisterStyleImages");
    RegisterStyleImages();
    logStep("setStyle");
    QApplication::setStyle(new qKeshStyle());
    logStep("QHuxApplication");
    // Kept until the process ends, as the libraries' widgets are, and never
    // destroyed: run from the exit handlers, Qt's clean-up would come after
    // its own per-thread caches (the font cache) were freed, and crash.
    static int s_argc = argc;
    static QHuxApplication* s_app = new QHuxApplication(s_argc, argv);
    (void)s_app;
    logStep("setFont");
    QFont font;
    font.setPointSize(18);
    font.setWeight(75);
    font.setWeight(75);
    QApplication::setFont(font);
    logStep("registerType");
    qRegisterMetaType<std::string>("std::string");
    for (const Step& step : kSteps) {
        logStep(step.name);
        step.run();
    }
    logStep("StartChoice");
    PhoneShellStartChoice();
    logStep("LogLevel");
    PhoneShellApplyLogLevel(argc, argv);
}
