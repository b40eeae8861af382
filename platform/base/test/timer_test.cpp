/*
 * Checks thread timers set by id and member timers held in a chThreadTimer object, mostly on a
 * virtual clock that moves only when a test advances it. Timers set by id arrive as messages at a
 * registered handler, which notes id and time in a global list. Member timers call a function of
 * their target directly and leave that list empty. The fixture clears the list and notes the
 * starting time, from which the expected times are counted.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <utility>
#include <vector>

#include "orl_msg.h"
#include "orl_testing.h"
#include "orl_thread.h"

using ORL_MsgQueueHelper::chMsgProcesser;
using ORL_MsgQueueHelper::chThreadTimer;
using ORL_MsgQueueHelper::msgObject;

namespace {

// The id and the clock's time of each firing, in the order handled.
std::vector<std::pair<WPARAM, long long>> g_fired;

int timerHandler(msgObject& msg) {
    if (msg.message == ORL_MSG_TIMER) g_fired.emplace_back(msg.wParam, orl::nowMs());
    return 0;
}

class TimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        orl::resetForTest();
        orl::bindGuiThread();
        orl::useVirtualClock(true);
        OrlMsgHandler_RegisterMsgHandle(ORL_MSG_TIMER, ORL_MSG_TIMER, timerHandler);
        g_fired.clear();
        // Read after the switch to the virtual clock, so that start and the noted times come from
        // the same clock.
        start = orl::nowMs();
    }
    void TearDown() override { orl::resetForTest(); }
    long long start = 0;
};

TEST_F(TimerTest, FiresOncePerPeriodOfVirtualTime) {
    ASSERT_TRUE(timerSetThreadTimer(90010, 5000));
    orl::advanceClock(4999);
    EXPECT_TRUE(g_fired.empty());
    orl::advanceClock(1);
    ASSERT_EQ(g_fired.size(), 1u);
    EXPECT_EQ(g_fired[0].first, 90010u);
    EXPECT_EQ(g_fired[0].second, start + 5000);
    orl::advanceClock(12000);  // fires at 10000 and 15000
    ASSERT_EQ(g_fired.size(), 3u);
    EXPECT_EQ(g_fired[1].second, start + 10000);
    EXPECT_EQ(g_fired[2].second, start + 15000);
    // The clock stops where it was told to, at 4999 + 1 + 12000 = 17000, and not at the last
    // firing.
    EXPECT_EQ(orl::nowMs(), start + 17000);
    EXPECT_TRUE(timerKillThreadTimer(90010));
    EXPECT_FALSE(timerKillThreadTimer(90010));
    orl::advanceClock(20000);
    EXPECT_EQ(g_fired.size(), 3u);
}

TEST_F(TimerTest, SettingARunningIdRestartsIt) {
    timerSetThreadTimer(7, 5000);
    orl::advanceClock(3000);
    timerSetThreadTimer(7, 5000);
    orl::advanceClock(4999);
    EXPECT_TRUE(g_fired.empty());
    orl::advanceClock(1);
    ASSERT_EQ(g_fired.size(), 1u);
    // The second call at 3000 discards the first due time of 5000; the new one is 3000 + 5000 =
    // 8000.
    EXPECT_EQ(g_fired[0].second, start + 8000);
}

TEST_F(TimerTest, TimersFireInDueOrder) {
    timerSetThreadTimer(1, 300);
    timerSetThreadTimer(2, 200);
    timerSetThreadTimer(3, 200);
    orl::advanceClock(600);
    std::vector<WPARAM> ids;
    for (auto& f : g_fired) ids.push_back(f.first);
    // Due at 200: 2, 3. At 300: 1. At 400: 2, 3. At 600 all three are due, and 1 comes before 2
    // and 3.
    EXPECT_EQ(ids, (std::vector<WPARAM>{2, 3, 1, 2, 3, 1, 2, 3}));
}

TEST_F(TimerTest, NegativePeriodIsRefusedAndRealModeIgnoresAdvance) {
    EXPECT_FALSE(timerSetThreadTimer(1, -5));
    orl::useVirtualClock(false);
    EXPECT_FALSE(orl::isVirtualClock());
    timerSetThreadTimer(1, 100000);
    // On the virtual clock this step would cover two periods; on the real clock it must change
    // nothing.
    orl::advanceClock(200000);
    orl::pumpUntilIdle();
    EXPECT_TRUE(g_fired.empty());
}

TEST_F(TimerTest, RealClockTimerFiresWhenThePumpWaits) {
    orl::useVirtualClock(false);
    timerSetThreadTimer(11, 20);
    // Waiting for two firings shows that the timer repeats.
    EXPECT_TRUE(orl::pumpUntil([] { return g_fired.size() >= 2; }, 5000));
    EXPECT_EQ(g_fired[0].first, 11u);
    timerKillThreadTimer(11);
}

class Target : public chMsgProcesser {
public:
    BOOL OnTimer(msgObject& msg) {
        seen.push_back(msg.wParam);
        // Lets a test stop a timer from inside that timer's own call.
        if (killOnFire) killOnFire->KillTimer();
        return TRUE;
    }
    std::vector<WPARAM> seen;
    chThreadTimer* killOnFire = nullptr;
};

TEST_F(TimerTest, MemberTimerCallsItsMemberWithItsOwnAddress) {
    Target target;
    chThreadTimer timer(0);
    EXPECT_FALSE(timer.IsTimerRuning());
    timer.SetTimer(1500, 0, &target, ORL_MSG_PROC(&Target::OnTimer));
    EXPECT_TRUE(timer.IsTimerRuning());
    orl::advanceClock(4500);
    // 4500 / 1500 gives three calls.
    ASSERT_EQ(target.seen.size(), 3u);
    EXPECT_EQ(target.seen[0], reinterpret_cast<WPARAM>(&timer));
    EXPECT_TRUE(g_fired.empty());  // not through the handler registry
    timer.KillTimer();
    EXPECT_FALSE(timer.IsTimerRuning());
    orl::advanceClock(4500);
    EXPECT_EQ(target.seen.size(), 3u);
}

TEST_F(TimerTest, MemberTimerKilledInsideItsCallStops) {
    Target target;
    chThreadTimer timer;
    target.killOnFire = &timer;
    timer.SetTimer(100, 0, &target, ORL_MSG_PROC(&Target::OnTimer));
    orl::advanceClock(1000);
    // Ten periods pass, but the first call kills the timer, so the other nine never come.
    EXPECT_EQ(target.seen.size(), 1u);
    EXPECT_FALSE(timer.IsTimerRuning());
}

TEST_F(TimerTest, DestroyedMemberTimerNeverFires) {
    Target target;
    {
        chThreadTimer timer;
        timer.SetTimer(100, 0, &target, ORL_MSG_PROC(&Target::OnTimer));
    }
    // The timer object is gone although its target still lives; a call now would carry the address
    // of a dead object.
    orl::advanceClock(1000);
    EXPECT_TRUE(target.seen.empty());
}

}  // namespace
