// The shell's start-up and shut-down in this process, through the
// stand-ins, and the whole program run on a test root until SIGTERM.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "ContactGeneralModel.h"
#include "DirectoryApi.h"
#include "LedgerApi.h"
#include "PhoneShell.h"
#include "ShellTestBase.h"
#include "SundryDefaultIcon.h"
#include "TaskAction.h"
#include "keyui_testing.h"

namespace {

// The start-up steps in their fixed order.
const std::vector<std::string> kStartUp = {"RegisterStyleImages",
                                           "setStyle",
                                           "QHuxApplication",
                                           "setFont",
                                           "registerType",
                                           "configParser_Init",
                                           "Sundry_TurnOffStatusMgr",
                                           "backlight_Init",
                                           "glowbar_Init",
                                           "InitializeLangHelper",
                                           "LoadTheme",
                                           "voice_Init",
                                           "inputHook_EnableHook",
                                           "TestMode_Init",
                                           "Idle_RegisterDlgClass",
                                           "prokeyUI_RegisterDlgClass",
                                           "talkUI_Init",
                                           "BaseUI_RegisterDlgClass",
                                           "SettingUI_RegisterDlgClass",
                                           "RegisterSettingDefaultIcons",
                                           "MessageUI_RegisterDlgClass",
                                           "LedgerUI_RegisterDlgClass",
                                           "RegisterLedgerDefaultIcons",
                                           "DM_InitData",
                                           "RegisterDirectoryDefaultIcons",
                                           "RegisterSundryDefaultIcons",
                                           "Sundry_Init",
                                           "Bluetooth_Init",
                                           "Setting_RegisterMessage",
                                           "Setting_Init",
                                           "Directory_PreLoadConfigureFile",
                                           "Directory_RegisterMessage",
                                           "callPark_Init",
                                           "Ldap_Init",
                                           "Ledger_RegisterMessage",
                                           "SuperSearch_PreInit",
                                           "ActionUr_Init",
                                           "InitializeObject",
                                           "divert_SetServicesUp",
                                           "UIManager_Init",
                                           "UIManager_SetMainWnd",
                                           "prokey_Init",
                                           "bsSCA_Init",
                                           "xmlbrowser_Init",
                                           "RegisterXmlBrowserDefaultIcons",
                                           "CallCompletion_Init",
                                           "RegisterSundryDefaultIcons",
                                           "XmlBrowserUI_Init",
                                           "ZeroSPTouch_RegisterDlgClass",
                                           "RegisterMenuDefaultIcons",
                                           "CMenuController",
                                           "UIManager_CreatePrivateDlg",
                                           "powerled_Init",
                                           "prokeyUI_Open",
                                           "UIManager_UpdateWnd",
                                           "Sundry_TurnOnStatusMgr",
                                           "StartChoice",
                                           "LogLevel"};

// Used in two ways: compared as a whole with the steps captured in this process, and searched for
// in order in the log of the child process. SaveToFile has to stay ahead of Directory_UnInit,
// since saved calls take their names from the contacts, and configParser_Uninit has to follow the
// steps that stop the threads.
const std::vector<std::string> kShutDown = {
    "Bluetooth_Final",    "ShutdownEXP",         "pumpUntilIdle",       "divert_SetServicesUp",
    "UninitializeObject", "ActionUr_Final",      "TaskAction_WaitIdle", "SaveToFile",
    "Directory_UnInit",   "Setting_Final",       "Ldap_Final",          "Setting_UnRegisterMessage",
    "Sundry_Final",       "configParser_Uninit", "backlight_UnInit"};

TEST_F(ShellTest, EveryStartUpStepRunsInItsOrderAndTheShutDownInItsOwn) {
    // With zero-touch forbidden the start choice goes on to hot desking, which is why
    // hotDesking_Init is expected among the UI calls further down.
    configParser_SetConfigInt("ForbidZeroSwitch", 1);
    configParser_SetConfigInt("ServerLogLevel", 6);
    char name[] = "phoneshell";
    char* argv[] = {name, nullptr};
    PhoneShellStartUp(1, argv);
    // Whole lists are compared, so a step that is added, dropped or moved in the shell fails here
    // until kStartUp is changed with it.
    EXPECT_EQ(steps("start-up"), kStartUp);
    // The stand-ins saw the calls with the shell's arguments.
    const std::vector<std::string> qt = qtguitest::calls();
    // Guards the fixed indexes 0 and 9 read next; a shorter list would make them run past its end.
    ASSERT_GE(qt.size(), 12u);
    EXPECT_EQ(qt[0],
              "RegisterImage(1,/phone/resource/theme/MarloImage/common/arrows/combox_icon.png)");
    // Position and image number do not keep step: index 0 holds image 1, but index 9 holds image
    // 9, not 10.
    EXPECT_EQ(qt[9],
              "RegisterImage(9,/phone/resource/theme/MarloImage/common/scroll/scroll_block.png)");
    // From here on the calls are searched for anywhere in the list, so these checks say nothing
    // about their order; the order is covered by the step list above.
    EXPECT_NE(std::find(qt.begin(), qt.end(), "LoadTheme(/phone/resource/theme/MarloImage/)"),
              qt.end());
    EXPECT_NE(std::find(qt.begin(), qt.end(), "CDlgIdleScreen::InitDialog(0)"), qt.end());
    const std::vector<std::string> ui = uitest::calls();
    EXPECT_NE(std::find(ui.begin(), ui.end(), "UIManager_CreatePrivateDlg(CDlgIdleScreen,)"),
              ui.end());
    EXPECT_NE(std::find(ui.begin(), ui.end(), "UIManager_UpdateWnd(dialog)"), ui.end());
    EXPECT_NE(std::find(ui.begin(), ui.end(), "hotDesking_Init"), ui.end());
    // The count matters here: registering the class or opening the key UI a second time would
    // fail.
    EXPECT_EQ(keyuitest::calls("RegisterDlgClass").size(), 1u);
    EXPECT_EQ(keyuitest::calls("Open").size(), 1u);
    EXPECT_EQ(devtest::hookEnabled(), 0);
    // The Sundry icon is set twice, with one path.
    const auto start = steps("start-up");
    EXPECT_EQ(std::count(start.begin(), start.end(), "RegisterSundryDefaultIcons"), 2);
    EXPECT_EQ(Sundry_GetDefaultIcon(static_cast<ESundryDefaultIconType>(0)),
              "/phone/resource/theme/MarloImage/common/contacts/default_contact_image.png");
    EXPECT_EQ(Ledger_GetDefaultIcon(static_cast<ELedgerDefaultIconType>(1)),
              "/phone/resource/theme/MarloImage/common/icon/missedcall_big.png");
    PhoneShellShutDown();
    // The start-up lines are still in the capture, but steps() picks lines by their kind, so they
    // do not mix into this list.
    EXPECT_EQ(steps("shut-down"), kShutDown);
}

// The whole program on this root: up to the running event loop, then SIGTERM.
TEST_F(ShellTest, SigtermEndsTheProgramWithItsShutDownAndExitZero) {
    // The child replaces its memory with the program's at exec, so these settings can reach it
    // only through something outside this process, such as the files of the test root.
    configParser_SetConfigInt("ForbidZeroSwitch", 1);
    configParser_SetConfigInt("ServerLogLevel", 6);
    const std::string logPath = m_root.real("/shell.log");
    const pid_t child = fork();
    if (child == 0) {
        const int fd = open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // Descriptor 2 is the child's standard error. Pointing it at the file before exec lets the
        // program inherit it, and the parent then follows the program's log lines by reading that
        // file.
        dup2(fd, 2);
        execl(PHONESHELL_PROGRAM, "phoneshell", static_cast<char*>(nullptr));
        // Reached only if execl fails. _exit ends the copied process at once, without running the
        // exit handlers or flushing the buffers it shares by copy with the test program.
        _exit(127);
    }
    // A failed fork returns -1, and kill(-1, SIGTERM) would signal every process this user may
    // signal, so the test must stop before it gets that far.
    ASSERT_GT(child, 0);
    // Opens the file afresh on each call and so sees what the child has written since. While the
    // child has not yet created the file the result is an empty string, which lets the polling
    // start at once.
    auto readLog = [&] {
        std::ifstream in(logPath);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    bool running = false;
    // Up to 300 rounds of 100 ms, about 30 seconds, ending early once the line appears. The signal
    // waits for that line so that it meets a running event loop and not a half-done start-up.
    for (int i = 0; i < 300 && !running; ++i) {
        running = readLog().find("phoneshell: event loop running") != std::string::npos;
        if (!running) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_TRUE(running) << readLog();
    ASSERT_EQ(kill(child, SIGTERM), 0);
    int status = -1;
    for (int i = 0; i < 300; ++i) {
        // WNOHANG makes waitpid return 0 while the child still runs and its pid once it has ended.
        // The break leaves before status is reset below, so after the loop -1 means that the child
        // never ended, while a normal exit with 0 leaves status at 0.
        if (waitpid(child, &status, WNOHANG) == child) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        status = -1;
    }
    if (status == -1) {
        // SIGKILL cannot be caught, so the blocking waitpid that follows returns and collects the
        // child before FAIL leaves the test.
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        FAIL() << "the shell did not end after SIGTERM\n" << readLog();
    }
    // WEXITSTATUS has a meaning only after a normal exit. A program that SIGTERM killed outright,
    // without a handler of its own, is caught by this check.
    ASSERT_TRUE(WIFEXITED(status)) << readLog();
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const std::string log = readLog();
    size_t at = 0;
    for (const std::string& step : kShutDown) {
        // Each search starts where the previous step was found, so a step logged too early is
        // missed and fails. Starting on the match itself, not behind it, is fine because no name
        // in the list begins with another. Other lines between the steps do not matter here,
        // unlike in the comparison within this process.
        at = log.find("phoneshell: shut-down " + step, at);
        EXPECT_NE(at, std::string::npos) << step;
        // Without the break, the remaining searches would start from npos and fail as well, hiding
        // which step was the first one missing.
        if (at == std::string::npos) break;
    }
    EXPECT_NE(log.find("phoneshell: stopped"), std::string::npos);
}

// The shut-down keeps what the user did just before it: the call log is
// saved while its names are still known, and the contacts are written.
TEST_F(ShellTest, TheShutDownSavesTheLastCallWithItsNameAndTheNewContact) {
    configParser_SetConfigInt("ForbidZeroSwitch", 1);
    char name[] = "phoneshell";
    char* argv[] = {name, nullptr};
    configParser_SetConfigInt("SaveLedgerSwitch", 1);
    PhoneShellStartUp(1, argv);
    // The contacts are read in the task-action worker at start-up.
    ASSERT_TRUE(TaskAction_WaitIdle(20000));
    // Both waits come before the changes below, so the start-up read of the contacts is over by
    // the time AddContact alters the list.
    orl::pumpUntilIdle();
    ContactGeneralItemData contact;
    contact.m_strDisplayName = "Ann Example";
    // The same number is the remote name of the call below, and that is the only link between the
    // contact and the call.
    contact.m_strOfficeNumber = "2001";
    contact.m_strGroupName = "All Contacts";
    ASSERT_GE(NS_DIRECTORY::CContactGeneralModel::GetInstance()->AddContact(contact), 0);
    LedgerAddItemData call;
    call.m_iType = 2;
    // A fixed time in seconds keeps the saved entry independent of the clock of the machine that
    // runs the test.
    call.m_tBornTick = 1767000000;
    // No display name is set on the call. "Ann Example" can therefore get into the saved call log
    // only by looking up 2001 in the contacts, which must still be loaded when the log is written.
    call.m_strRemoteSipName = "2001";
    call.m_strRemoteSipServer = "pbx.example.test";
    ASSERT_GE(Ledger_AddLog(&call), 0);
    orl::pumpUntilIdle();
    PhoneShellShutDown();
    // The files are read after the shut-down has returned, since what it leaves on disk is what
    // counts, not what the models held in memory.
    std::ifstream log(m_root.real("/config/data/call_data.xml"));
    std::stringstream logText;
    logText << log.rdbuf();
    EXPECT_NE(logText.str().find("2001"), std::string::npos) << logText.str();
    EXPECT_NE(logText.str().find("Ann Example"), std::string::npos) << logText.str();
    std::ifstream contacts(m_root.real("/config/data/contact_list.xml"));
    std::stringstream contactText;
    contactText << contacts.rdbuf();
    // The name is looked for in the contact file as well, because finding it in the call log does
    // not show that the contact itself was written.
    EXPECT_NE(contactText.str().find("Ann Example"), std::string::npos);
}

}  // namespace
