// What the shell orders around the services the libraries call: the
// threads that outlive the event loop stop (and the task actions finish)
// before the configuration goes, and the forward and DND library's start-up
// report waits for the accounts and the action-URL sender.
#include <algorithm>
#include <string>
#include <vector>

#include "PhoneShell.h"
#include "ProkeyApi.h"
#include "ShellTestBase.h"
#include "SundryWatchDog.h"
#include "TaskAction.h"
#include "account_testing.h"
#include "expdev_testing.h"
#include "sipMsgDefine.h"

namespace {

bool threadRuns(const char* name) { return msgGetThreadByName(name) != nullptr; }

TEST_F(ShellTest, TheThreadsThatOutliveTheLoopStopBeforeTheConfigurationGoes) {
    configParser_SetConfigInt("ForbidZeroSwitch", 1);
    char name[] = "phoneshell";
    char* argv[] = {name, nullptr};
    PhoneShellStartUp(1, argv);
    ASSERT_TRUE(threadRuns("bluetooththread"));
    ASSERT_TRUE(threadRuns(WATCHDOG_THREAD_NAME));
    ASSERT_TRUE(threadRuns(EXP_DRAW_THREAD_NAME));
    ASSERT_TRUE(expdevtest::isOpen());
    // The scan thread waits for the expansion device's next record.
    ASSERT_TRUE(expdevtest::waitDrained());
    ASSERT_TRUE(expdevtest::readerWaiting());

    struct Running {
        bool bluetooth = true, watchdog = true, drawing = true, device = true, scan = true;
        bool taskActions = true;
    } atUninit;
    int uninits = 0;
    configtest::setUninitHook([&] {
        ++uninits;
        atUninit.bluetooth = threadRuns("bluetooththread");
        atUninit.watchdog = threadRuns(WATCHDOG_THREAD_NAME);
        atUninit.drawing = threadRuns(EXP_DRAW_THREAD_NAME);
        atUninit.device = expdevtest::isOpen();
        atUninit.scan = expdevtest::readerWaiting();
        atUninit.taskActions = !TaskAction_WaitIdle(0);
    });
    PhoneShellShutDown();
    configtest::setUninitHook(nullptr);
    ASSERT_EQ(uninits, 1);
    EXPECT_FALSE(atUninit.bluetooth);
    EXPECT_FALSE(atUninit.watchdog);
    EXPECT_FALSE(atUninit.drawing);
    EXPECT_FALSE(atUninit.device);
    EXPECT_FALSE(atUninit.scan);
    EXPECT_FALSE(atUninit.taskActions);
}

TEST_F(ShellTest, TheForwardAndDndStartUpReportWaitsForTheAccountsAndTheSender) {
    configParser_SetConfigInt("ForbidZeroSwitch", 1);
    configParser_SetConfigInt("BroadsoftFeatureKeySync", 1);
    configParser_SetConfigInt("AlwaysForwardSwitch", 1);
    configParser_SetConfigString("AlwaysForwardTarget", "8001");
    acctest::AccountSetup setup;
    setup.id = 0;
    setup.user = "100";
    setup.server = "pbx.example.test";
    acctest::addAccount(setup)->SetSyncSubscribeResult(true);
    // The account manager is up once its SIP server thread exists.
    std::vector<bool> syncAfterAccounts;
    acctest::setSipClientHook([&](const acctest::SipPost& post) {
        if (post.msg == SIP_CMD_FEATURE_SYNC)
            syncAfterAccounts.push_back(threadRuns(SIP_SERVER_THREAD_NAME));
    });
    char name[] = "phoneshell";
    char* argv[] = {name, nullptr};
    PhoneShellStartUp(1, argv);
    acctest::setSipClientHook(nullptr);

    // Line 0's forward kinds that loaded as changed (always, no answer) and
    // its DND state.
    EXPECT_EQ(syncAfterAccounts, (std::vector<bool>{true, true, true}));
    std::vector<std::string> urls;
    for (const uitest::ActionUrlEvent& sent : uitest::actionUrlEvents()) {
        EXPECT_TRUE(sent.senderUp) << sent.event;
        if (sent.data[11] == "0" || sent.event == 19) {
            urls.push_back(std::to_string(sent.event) + ":" + sent.data[0] + "|" + sent.data[12]);
        }
    }
    // Every line reports; line 0 with its account's names.
    EXPECT_EQ(uitest::actionUrlEvents().size(), 12u);
    EXPECT_NE(std::find(urls.begin(), urls.end(), "20:sip:100@pbx.example.test|8001"), urls.end());
    EXPECT_NE(std::find(urls.begin(), urls.end(), "19:sip:100@pbx.example.test|"), urls.end());
    PhoneShellShutDown();
}

}  // namespace
