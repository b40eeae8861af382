// The phone shell on a copy of the sample root (resource/): the libraries
// start from what a phone has at first boot without an error, the GUI
// thread changes the call log, the contacts, DND and forward through the
// libraries' own functions, and the shut-down that SIGTERM starts leaves
// those changes in the root's files.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QTimer>
#include <QtGlobal>
#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "ChildProcess.h"
#include "ContactGeneralModel.h"
#include "DirectoryApi.h"
#include "DirectoryDefaultIcon.h"
#include "DivertApi.h"
#include "LedgerApi.h"
#include "LedgerModel.h"
#include "MenuController.h"
#include "MenuDefaultIcon.h"
#include "PhoneShell.h"
#include "ProkeyExports.h"
#include "ShellTestBase.h"
#include "SundryDefaultIcon.h"
#include "SundryMedia.h"
#include "TaskAction.h"
#include "configParser.h"

namespace {

namespace fs = std::filesystem;

const char* const kSampleRoot = PHONE_SOURCE_DIR "/resource";

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool hasLine(const std::string& text, const std::string& line) {
    std::istringstream in(text);
    for (std::string each; std::getline(in, each);)
        if (each == line) return true;
    return false;
}

// What runs on the GUI thread once the event loop is up; set by a test
// before the application object exists.
std::function<void()> g_onLoopRunning;

void armLoopRunning() {
    QTimer::singleShot(0, [] {
        if (g_onLoopRunning) g_onLoopRunning();
    });
}

class SampleRootTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        std::error_code error;
        fs::copy(kSampleRoot, m_root.path(),
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing, error);
        ASSERT_FALSE(error) << error.message();
    }

    bool exists(const std::string& phonePath) const {
        return fs::is_regular_file(m_root.real(phonePath));
    }

    // The log lines of a level, as "[module] text", captured so far.
    static std::vector<std::string> linesOfLevel(int level) {
        std::vector<std::string> lines;
        for (const applog::Line& line : applog::captured())
            if (line.level == level)
                lines.push_back("[" + std::to_string(line.module) + "] " + line.text);
        return lines;
    }

    // The libraries answer from the sample root's files.
    void expectTheSampleRootIsLoaded() {
        EXPECT_EQ(Directory_GetContactNameByNumber("2001"), "Alice Baker");
        EXPECT_EQ(Directory_GetContactNameByNumber("0170 5550102"), "Carlos Diaz");
        EXPECT_EQ(Directory_GetGIdByGName("Colleagues"), 2);
        EXPECT_EQ(Directory_GetGIdByGName("Family"), 3);
        EXPECT_TRUE(Directory_IsBlackContact("0900 5550199"));
        // Hidden media paths of the contact files resolve to files of the root.
        EXPECT_EQ(Directory_GetContactImageByNumber("2001", ""),
                  "/phone/resource/sysdata/contact-image/contact_green.png");
        EXPECT_EQ(Directory_GetContactRingByNumber("2002", ""),
                  "/phone/resource/sysdata/sound/Ring2.wav");
        // A contact without a ring of its own takes its group's.
        EXPECT_EQ(Directory_GetContactRingByNumber("2001", ""),
                  "/phone/resource/sysdata/sound/Ring2.wav");
        NS_LEDGER::CLedgerModel* log = NS_LEDGER::CLedgerModel::GetInstance();
        ASSERT_NE(log, nullptr);
        EXPECT_EQ(log->GetLogCountByClickAction("OpenSubPage(call_log_1)"), 3);
        EXPECT_EQ(Ledger_GetLastOutCall(), "2002");
        RingFileListData rings;
        ASSERT_TRUE(Sundry_GetRingFileList(&rings));
        EXPECT_EQ(rings.listRing,
                  (std::list<std::string>{"/phone/resource/sysdata/sound/Ring1.wav",
                                          "/phone/resource/sysdata/sound/Ring2.wav"}));
        EXPECT_TRUE(Sundry_IsRingExist(Sundry_GetDefaultRingPath()));
        EXPECT_EQ(Sundry_GetWallpaperByIndex(0), "/phone/resource/sys-res/image/Default.jpg");
        EXPECT_EQ(Sundry_GetWallpaperByIndex(1),
                  "/phone/resource/sysdata/wallpaper/Wallpaper1.jpg");
        // The configured wallpaper is listed, so nothing fell back.
        EXPECT_EQ(configParser_GetConfigString("CurrentWallpaper"), "Default:Default.jpg");
        EXPECT_TRUE(Sundry_IsContactImageExist(Sundry_GetDefaultContactImage()));
        EXPECT_EQ(NS_MENU::CMenuController::GetInstance()->GetTitleByClickAction(
                      "OpenMenu(setting_list.xml)"),
                  "Settings");
        ProkeyLogicData key;
        ASSERT_TRUE(prokey_GetDataForUI(0, 2, key, -1));
        EXPECT_EQ(key.eType, 5);
        EXPECT_EQ(dnd_IsDNDOn(-1), 0);
        EXPECT_EQ(fwd_IsForwardOn(-1, 0), 0);
        // Every default icon the shell handed out is a file of the root.
        for (int type = 0; type <= 3; ++type)
            EXPECT_TRUE(exists(Ledger_GetDefaultIcon(static_cast<ELedgerDefaultIconType>(type))));
        for (int type = 0; type <= 2; ++type)
            EXPECT_TRUE(
                exists(Directory_GetDefaultIcon(static_cast<EDirectoryDefaultIconType>(type))));
        EXPECT_TRUE(exists(Sundry_GetDefaultIcon(static_cast<ESundryDefaultIconType>(0))));
        for (int type = 0; type <= 17; ++type) {
            if (type == 7) continue;
            EXPECT_TRUE(exists(Menu_GetDefaultIcon(static_cast<EMenuDefaultIconType>(type))))
                << type;
        }
    }

    // The user's changes, through the libraries' functions.
    void changeOnTheGuiThread() {
        LedgerAddItemData call;
        call.m_iType = 2;
        call.m_tBornTick = static_cast<int64_t>(std::time(nullptr));
        call.m_iDuration = 42;
        call.m_strLocalSipName = "1001";
        call.m_strLocalSipServer = "pbx.example.test";
        call.m_strRemoteSipName = "2005";
        call.m_strRemoteSipServer = "pbx.example.test";
        call.m_strRemoteDisplayName = "Dana Evans";
        EXPECT_GE(Ledger_AddLog(&call), 0);
        ContactGeneralItemData contact;
        contact.m_strDisplayName = "Dana Evans";
        contact.m_strOfficeNumber = "2005";
        contact.m_strGroupName = "Colleagues";
        EXPECT_GE(NS_DIRECTORY::CContactGeneralModel::GetInstance()->AddContact(contact), 0);
        EXPECT_EQ(dnd_OnAll(), 1);
        EXPECT_EQ(fwd_SetPhoneCfg("account=0&Forward_always_enable=1&Forward_always_target=2002"),
                  1);
        orl::pumpUntilIdle();
        EXPECT_EQ(dnd_IsDNDOn(-1), 1);
        EXPECT_EQ(fwd_IsForwardOn(-1, FWD_TYPE_ALWAYS), 1);
    }
};

TEST_F(SampleRootTest, TheLibrariesStartFromTheRootAndItsFilesKeepTheChangesMadeBeforeSigterm) {
    bool ran = false;
    std::vector<std::string> startErrors;
    g_onLoopRunning = [this, &ran, &startErrors] {
        ran = true;
        startErrors = linesOfLevel(3);
        // The contacts and the call log are read by task actions at start-up.
        EXPECT_TRUE(TaskAction_WaitIdle(20000));
        orl::pumpUntilIdle();
        expectTheSampleRootIsLoaded();
        changeOnTheGuiThread();
        raise(SIGTERM);
    };
    qAddPreRoutine(armLoopRunning);
    char name[] = "phoneshell";
    char* argv[] = {name, nullptr};
    EXPECT_EQ(PhoneShellMain(1, argv), 0);
    g_onLoopRunning = nullptr;
    ASSERT_TRUE(ran);
    EXPECT_EQ(startErrors, std::vector<std::string>());
    // A provisioned unit (its own MAC), zero-touch off: hot desking is asked
    // and answers that it is off.
    const std::vector<std::string> ui = uitest::calls();
    EXPECT_NE(std::find(ui.begin(), ui.end(), "hotDesking_Init"), ui.end());
    EXPECT_EQ(std::find(ui.begin(), ui.end(), "TestMode_TestBegin"), ui.end());
    EXPECT_EQ(std::find(ui.begin(), ui.end(), "zero_Enter(1)"), ui.end());
    EXPECT_TRUE(g_bAfterInit);
    const std::vector<std::string> shutDown = steps("shut-down");
    EXPECT_NE(std::find(shutDown.begin(), shutDown.end(), "Directory_UnInit"), shutDown.end());
    const std::string calls = readFile(m_root.real("/config/data/call_data.xml"));
    EXPECT_NE(calls.find("remote_sip_name=\"2005\""), std::string::npos) << calls;
    EXPECT_NE(calls.find("remote_sip_name=\"2001\""), std::string::npos) << calls;
    const std::string contacts = readFile(m_root.real("/config/data/contact_list.xml"));
    EXPECT_NE(contacts.find("display_name=\"Dana Evans\""), std::string::npos) << contacts;
    EXPECT_NE(contacts.find("display_name=\"Alice Baker\""), std::string::npos) << contacts;
    const std::string config = readFile(m_root.real("/config/.configparser.ini"));
    EXPECT_TRUE(hasLine(config, "DndStatus=1")) << config;
    EXPECT_TRUE(hasLine(config, "AlwaysForwardSwitch=1")) << config;
    EXPECT_TRUE(hasLine(config, "AlwaysForwardTarget=2002")) << config;
}

// The program itself on a copy of the sample root: no error line up to the
// running event loop, and SIGTERM ends it with exit status 0.
TEST_F(SampleRootTest, TheProgramStartsOnTheRootWithoutAnErrorAndSigtermEndsItWithZero) {
    const std::string logPath = m_root.real("/shell.log");
    const std::string running = "phoneshell: event loop running";
    const pid_t child = phonetest::StartInBackground({PHONESHELL_PROGRAM}, logPath);
    ASSERT_GT(child, 0);
    const bool up = phonetest::WaitForFileText(logPath, {running}, child, 30000) == 0;
    const std::string startLog = readFile(logPath);
    ASSERT_EQ(kill(child, SIGTERM), 0);
    if (phonetest::WaitForFileText(logPath, {"phoneshell: stopped"}, child, 30000) != 0) {
        phonetest::StopProcess(child);
        FAIL() << "the shell did not end its shut-down after SIGTERM\n" << readFile(logPath);
    }
    int status = -1;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(up) << startLog;
    ASSERT_TRUE(WIFEXITED(status)) << readFile(logPath);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // Log lines read "hh:mm:ss.mmm [module:level] text".
    const std::string beforeLoop = startLog.substr(0, startLog.find(running));
    std::istringstream lines(beforeLoop);
    for (std::string line; std::getline(lines, line);)
        EXPECT_EQ(line.find(":3] "), std::string::npos) << line;
    EXPECT_EQ(beforeLoop.find("cannot be read"), std::string::npos) << beforeLoop;
    EXPECT_EQ(beforeLoop.find("no theme folder"), std::string::npos) << beforeLoop;
}

}  // namespace
