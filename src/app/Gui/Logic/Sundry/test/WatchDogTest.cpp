// The watchdog feeder on its own thread, driven by the virtual clock.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <vector>

#include "ServiceFixture.h"
#include "SundryWatchDog.h"
#include "orl_registry.h"
#include "orl_root.h"
#include "src/WatchDog.h"

namespace {

// A message the feeder does not handle: a send of it returns once everything
// queued before it has run.
const UINT kSettle = 0x7F00;

// Each test writes the settings, starts the feeder, moves the virtual clock and then reads the
// recorded watchdog calls. The feeder works on its own thread, so the helpers settle it before a
// test looks at the record.
class WatchDogTest : public ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        ASSERT_TRUE(m_root.makeDirs("/config/system"));
    }
    // The feeder stops before the base fixture goes, so that its thread does not outlive what it
    // uses. A test that has already destroyed it may still come here, as destroying twice is
    // allowed.
    void TearDown() override {
        CWatchDog::DestoryWatchDogThread();
        ServiceFixture::TearDown();
    }

    static msgThread Feeder() { return msgGetThreadByName(WATCHDOG_THREAD_NAME); }
    // Needs a running feeder. A failed ASSERT leaves only this helper, not the test that called
    // it.
    static void Settle() {
        ASSERT_NE(Feeder(), nullptr);
        msgSendMsgToThread(Feeder(), kSettle, 0, 0);
    }
    // Two separate writes: a running feeder can see the new switch before the new time. Tests that
    // change settings after Start call Settle before they check anything.
    static void Settings(int enable, int time) {
        ASSERT_TRUE(configParser_SetConfigInt("EnableWatchDog", enable));
        ASSERT_TRUE(configParser_SetConfigInt("WatchDogTime", time));
    }
    static void Start() {
        // The settle message queues behind the start-up work, so the first interval is in force
        // before a test moves the clock.
        CWatchDog::CreateWatchDogThread();
        Settle();
    }
    // A write to the [WatchDog] section of the system ini file.
    static void TouchSection() {
        // Counts on across tests, so that no write repeats the value of the one before it.
        static int s_nWrites = 0;
        ASSERT_TRUE(
            orlSetRegistryInt("/config/system/system.ini", "WatchDog", "Written", ++s_nWrites));
        Settle();
    }
    // Moving the clock only makes timers due. The feeds are recorded on the feeder's thread, so
    // reading them without the Settle would race with it.
    static void Advance(int ms) {
        orl::advanceClock(ms);
        Settle();
    }
    static std::vector<int> Feeds() {
        // Holds the interval each feed carried, in call order. Its length therefore tells how many
        // periods have passed.
        std::vector<int> feeds;
        for (const devtest::WatchdogCall& call : devtest::watchdogCalls())
            if (!call.close) feeds.push_back(call.interval);
        return feeds;
    }
    static int Closes() {
        int n = 0;
        for (const devtest::WatchdogCall& call : devtest::watchdogCalls()) n += call.close ? 1 : 0;
        return n;
    }
    static bool LastCallIsClose() {
        std::vector<devtest::WatchdogCall> calls = devtest::watchdogCalls();
        return !calls.empty() && calls.back().close;
    }
    // The idle interval the feeder asks for, computed on its own thread.
    static LRESULT IdleInterval() {
        // Starts at -1, so a call that never ran cannot pass for a real interval. The posted call
        // holds a reference to this local, so the function must not return before the call has
        // run.
        std::atomic<LRESULT> result{-1};
        msgPostCallToThread(Feeder(), [&result] {
            ORL_MsgQueueHelper::msgObject idle(ORL_MSG_IDLE, 0, 0);
            CWatchDog::s_pWatchDog->OnIdle(idle);
            result = idle.lResult;
        });
        // The call was posted first, so it has finished once this returns.
        Settle();
        return result;
    }
};

// A time of 20 is cut to 15. The feed period is the interval times 100 ms, here 1500 ms, and the
// idle interval is 15 * 250 = 3750.
TEST_F(WatchDogTest, TimeAboveFifteenFeedsEvery1500msWith15) {
    Settings(1, 20);
    Start();
    EXPECT_TRUE(Logged("Update WatchDog Interval(15).\n"));
    // One millisecond short of the period, so that the next step of 1 ms pins the exact moment.
    Advance(1499);
    EXPECT_TRUE(Feeds().empty());
    Advance(1);
    EXPECT_EQ(Feeds(), std::vector<int>({15}));
    // One jump over two periods must give two feeds, at 3000 and 4500 ms, not a single late one.
    Advance(3000);
    EXPECT_EQ(Feeds(), std::vector<int>({15, 15, 15}));
    EXPECT_EQ(Closes(), 0);
    EXPECT_EQ(IdleInterval(), 15 * 250);
}

struct IntervalCase {
    int enable;
    int time;
    int interval;  // 0: closed
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// IntervalCase.
void PrintTo(const IntervalCase& c, std::ostream* os) {
    *os << "enable " << c.enable << " time " << c.time;
}

class WatchDogIntervalTest : public WatchDogTest,
                             public ::testing::WithParamInterface<IntervalCase> {};

TEST_P(WatchDogIntervalTest, SettingsGiveThePeriodOrClose) {
    const IntervalCase& c = GetParam();
    Settings(c.enable, c.time);
    Start();
    // The longest period, that of interval 15, so every case that feeds does so at least once.
    Advance(1500);
    if (c.interval == 0) {
        EXPECT_TRUE(Feeds().empty());
        EXPECT_EQ(Closes(), 1);
        // A closed feeder idles at a fixed 1000. The formula for a running one would give 0 * 250
        // = 0.
        EXPECT_EQ(IdleInterval(), 1000);
        EXPECT_TRUE(Logged("Update WatchDog Interval(0).\n"));
    } else {
        // Interval 15 gives 1500 / 1500 = 1 feed, 5 gives 1500 / 500 = 3 and 1 gives 1500 / 100 =
        // 15.
        EXPECT_EQ(Feeds(), std::vector<int>(1500 / (c.interval * 100), c.interval));
        EXPECT_EQ(Closes(), 0);
        EXPECT_EQ(IdleInterval(), c.interval * 250);
    }
}

// Covers the upper limit 15, the smallest valid time 1, zero and negative times, and the switch
// being off with and without a valid time.
INSTANTIATE_TEST_SUITE_P(Settings, WatchDogIntervalTest,
                         ::testing::Values(IntervalCase{1, 15, 15}, IntervalCase{1, 5, 5},
                                           IntervalCase{1, 1, 1}, IntervalCase{1, 0, 0},
                                           IntervalCase{1, -3, 0}, IntervalCase{0, 10, 0},
                                           IntervalCase{0, 0, 0}));

TEST_F(WatchDogTest, SwitchingOffClosesAtOnceAndStopsFeeding) {
    Settings(1, 10);
    Start();
    Advance(1000);
    EXPECT_EQ(Feeds(), std::vector<int>({10}));
    // The settings live in the watched section: their change is heard.
    Settings(0, 10);
    Settle();
    // Checked before the clock moves again: the close comes from the change itself, not from the
    // next period.
    EXPECT_TRUE(LastCallIsClose());
    Advance(5000);
    EXPECT_EQ(Feeds(), std::vector<int>({10}));
    EXPECT_EQ(IdleInterval(), 1000);
}

TEST_F(WatchDogTest, CloseMessageStopsFeedingUntilTheSectionChanges) {
    Settings(1, 10);
    Start();
    Advance(1000);
    ASSERT_EQ(Feeds().size(), 1u);
    ASSERT_TRUE(msgPostMsgToThread(Feeder(), WATCHDOG_MSG_CLOSE, 0, 0));
    Settle();
    EXPECT_TRUE(LastCallIsClose());
    Advance(5000);
    EXPECT_EQ(Feeds().size(), 1u);
    // Settings unchanged, but the section was written: feeding resumes.
    TouchSection();
    // Feeding resumes with a whole period: 1000 ms after the write the second feed is due.
    Advance(1000);
    EXPECT_EQ(Feeds(), std::vector<int>({10, 10}));
}

TEST_F(WatchDogTest, ChangedTimeThroughTheConfigurationTakesEffectAtOnce) {
    Settings(1, 10);
    Start();
    Advance(1000);
    Settings(1, 2);
    Settle();
    // At interval 2 the period is 200 ms, so 1000 ms bring five feeds after the one of 10.
    Advance(1000);
    EXPECT_EQ(Feeds(), std::vector<int>({10, 2, 2, 2, 2, 2}));
    EXPECT_EQ(configParser_GetConfigInt("WatchDogTime"), 2);
    EXPECT_EQ(orlGetProfileInt("/config/system/system.ini", "WatchDog", "WatchDogTime", -1), 2);
}

TEST_F(WatchDogTest, SettingsWrittenAgainUnchangedRestartNothing) {
    Settings(1, 10);
    Start();
    Advance(500);
    Settings(1, 10);
    Settle();
    // The two halves add up to one period of 1000 ms. Had the second write restarted the timer,
    // only 500 ms would have passed and no feed would be recorded.
    Advance(500);
    EXPECT_EQ(LoggedCount("Update WatchDog Interval(10).\n"), 1);
    EXPECT_EQ(Feeds(), std::vector<int>({10}));
}

// The web configuration writes the system ini file from its own process:
// the feeder follows, without any message from this process.
TEST_F(WatchDogTest, SettingsWrittenByAnotherProcessReachTheFeeder) {
    Settings(1, 10);
    Start();
    const std::string real = phoneRealPath("/config/system/system.ini");
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const char text[] = "[WatchDog]\nEnableWatchDog=1\nWatchDogTime=4\n";
        // Written beside the real file and renamed over it, so a reader finds either the old text
        // or the whole new one.
        const std::string temp = real + ".web";
        int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        bool ok = fd >= 0 &&
                  ::write(fd, text, sizeof(text) - 1) == static_cast<ssize_t>(sizeof(text) - 1);
        // The descriptor is closed even after a failed write, and the rename happens only if both
        // write and close succeeded.
        ok = fd >= 0 && close(fd) == 0 && ok && rename(temp.c_str(), real.c_str()) == 0;
        // Leaves without the exit handlers and destructors copied from the parent, which would
        // otherwise run in the child too.
        _exit(ok ? 0 : 1);
    }
    int status = -1;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // The change arrives through the file and not through a message from here, so one Settle could
    // come too early. The log line shows that the feeder has read the new time.
    EXPECT_TRUE(
        orl::pumpUntil([this] { return LoggedCount("Update WatchDog Interval(4).\n") == 1; }));
    Settle();
    Advance(400);
    EXPECT_EQ(Feeds(), std::vector<int>({4}));
}

TEST_F(WatchDogTest, OtherSectionsDoNotRestartFeeding) {
    Settings(1, 10);
    Start();
    ASSERT_TRUE(msgPostMsgToThread(Feeder(), WATCHDOG_MSG_CLOSE, 0, 0));
    Settle();
    ASSERT_TRUE(orlSetRegistryInt("/config/system/system.ini", "Other", "Written", 1));
    Settle();
    // Long enough for three feeds at interval 10, had the write to the other section resumed them.
    Advance(3000);
    EXPECT_TRUE(Feeds().empty());
}

TEST_F(WatchDogTest, SecondCreateKeepsTheRunningThread) {
    Settings(1, 10);
    Start();
    CWatchDog* first = CWatchDog::s_pWatchDog;
    CWatchDog::CreateWatchDogThread();
    Settle();
    EXPECT_EQ(CWatchDog::s_pWatchDog, first);
    // One log line means that the second create did not load the interval again either.
    EXPECT_EQ(LoggedCount("Update WatchDog Interval(10).\n"), 1);
    Advance(1000);
    EXPECT_EQ(Feeds(), std::vector<int>({10}));
}

TEST_F(WatchDogTest, DestroyStopsTheThreadAndItsFeeding) {
    Settings(1, 10);
    Start();
    CWatchDog::DestoryWatchDogThread();
    EXPECT_EQ(CWatchDog::s_pWatchDog, nullptr);
    EXPECT_EQ(Feeder(), nullptr);
    // Moves the clock directly, because Advance would settle a feeder that no longer exists.
    orl::advanceClock(5000);
    ASSERT_TRUE(orlSetRegistryInt("/config/system/system.ini", "WatchDog", "Written", 1));
    EXPECT_TRUE(Feeds().empty());
    // Destroying again, or a new start, works.
    CWatchDog::DestoryWatchDogThread();
    Start();
    Advance(1000);
    EXPECT_EQ(Feeds(), std::vector<int>({10}));
}

}  // namespace
