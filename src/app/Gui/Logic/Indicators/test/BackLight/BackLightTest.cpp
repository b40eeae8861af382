/*
 * Drives the backlight through its exported functions on a simulated clock and checks the
 * percentages the screen receives. Start applies the "reset" event at the active level; raised
 * events compete by priority, the top one sets the level and restarts the time-out, and its expiry
 * switches to the other level. Later cases cover closing the event logic, configuration changes,
 * unusual time-outs, missing resources and a second initialisation. Levels map to percent in tens,
 * so 8 gives 80 and 2 gives 20.
 */
#include "BackLightTestBase.h"

namespace {

class BackLightTest : public BackLightTestBase {};

// The two clock steps pin the time-out to exactly 30000 ms: nothing is written at 29999, and the
// screen dims one millisecond later.
TEST_F(BackLightTest, StartsActiveAndDimsAfterBacklightTime) {
    Start();
    EXPECT_EQ(devtest::backlightLevels(), std::vector<int>{80});
    orl::advanceClock(29999);
    EXPECT_EQ(Writes(), 1u);
    orl::advanceClock(1);
    EXPECT_EQ(LastPercent(), 20);
    // Four more time-out lengths pass without another write.
    orl::advanceClock(120000);  // the time-out fires once
    EXPECT_EQ(Writes(), 2u);
}

// "talk" comes 10 s into the time-out of "reset". Had that one kept running, the screen would dim
// 20 s later, so the quiet 29999 ms show that the time-out began anew.
TEST_F(BackLightTest, TalkOverResetLightsThenFallsToInactive) {
    Start();
    orl::advanceClock(10000);
    EXPECT_EQ(backlight_RegisterEvent(BACK_LIGHT_TALK, true), 1);
    EXPECT_EQ(LastPercent(), 80);
    // The level is 80 before and after, so only the count shows that it was written again.
    EXPECT_EQ(Writes(), 2u);
    orl::advanceClock(29999);  // the time-out restarted with "talk"
    EXPECT_EQ(Writes(), 2u);
    orl::advanceClock(1);
    EXPECT_EQ(LastPercent(), 20);
    EXPECT_TRUE(Logged(BACKLIGHT_LOG_MODULE, "OnTimerOut InactiveLevel[2]\n"));

    // Dropping "talk" applies "reset" again, with its own time-out.
    EXPECT_EQ(backlight_RegisterEvent(BACK_LIGHT_TALK, false), 1);
    EXPECT_EQ(LastPercent(), 80);
    EXPECT_TRUE(Logged(BACKLIGHT_LOG_MODULE, "BackLight Earse Event(3)\n"));
    orl::advanceClock(30000);
    EXPECT_EQ(LastPercent(), 20);
}

// The lower number wins, so "network" with 3 stays behind "talk" with 1. Neither adding nor
// removing it may touch the screen.
TEST_F(BackLightTest, LowerPriorityEventWaitsBehindTheTop) {
    Start();
    backlight_RegisterEvent(BACK_LIGHT_TALK, true);
    size_t writes = Writes();
    backlight_RegisterEvent(BACK_LIGHT_NETWORK, true);  // priority 3 behind 1
    EXPECT_EQ(Writes(), writes);
    EXPECT_EQ(BackLightManager::GetInstance()->GetTopEvent().type, BACK_LIGHT_TALK);
    backlight_RegisterEvent(BACK_LIGHT_NETWORK, false);  // not the top: removed only
    EXPECT_EQ(Writes(), writes);
    // "reset" and "talk" remain.
    EXPECT_EQ(BackLightManager::GetInstance()->GetActiveEvents().size(), 2u);
}

// The second raise comes at 20 s, so the screen is still lit at 40 s and dims at 50 s, which is 30
// s after that raise.
TEST_F(BackLightTest, RaisingTheTopAgainRestartsItsTimeout) {
    Start();
    backlight_RegisterEvent(BACK_LIGHT_TALK, true);
    orl::advanceClock(20000);
    backlight_RegisterEvent(BACK_LIGHT_TALK, true);
    EXPECT_EQ(LastPercent(), 80);
    orl::advanceClock(20000);
    EXPECT_EQ(LastPercent(), 80);
    orl::advanceClock(10000);
    EXPECT_EQ(LastPercent(), 20);
}

// An event of equal priority is applied when raised but does not become the top. At the time-out
// the top decides: "reset" started at the inactive level, so its other level is 8, and the screen
// stays at 80 instead of dimming.
TEST_F(BackLightTest, SamePriorityIsAppliedButTheEarlierEventDecidesAfterTheTimeout) {
    Start("backLight_sameprio.xml");
    EXPECT_EQ(LastPercent(), 20);  // "reset" starts at the inactive level here
    backlight_RegisterEvent(BACK_LIGHT_MISSCALL, true);
    EXPECT_EQ(LastPercent(), 80);
    orl::advanceClock(2000);
    // The top is still "reset" (added first): its initlight 0 means the other level, active.
    EXPECT_EQ(LastPercent(), 80);
    EXPECT_TRUE(Logged(BACKLIGHT_LOG_MODULE, "OnTimerOut InactiveLevel[8]\n"));
}

// "reset" is the event everything falls back to, so it cannot be withdrawn. The types run from 1
// to 7, which makes 8 the first value past the end. Refused calls return 0 and change neither the
// screen nor the list.
TEST_F(BackLightTest, ResetCannotBeDroppedAndUnknownTypesAreRefused) {
    Start();
    size_t writes = Writes();
    EXPECT_EQ(backlight_RegisterEvent(BACK_LIGHT_RESET, false), 0);
    EXPECT_TRUE(LoggedAny("BackLightManager::EarseEvent can not earse default type!"));
    EXPECT_EQ(backlight_RegisterEvent(static_cast<BACK_LIGHT_TYPE>(8), false), 0);
    EXPECT_TRUE(LoggedAny("BackLightManager::EarseEvent type error!"));
    EXPECT_EQ(backlight_RegisterEvent(BACK_LIGHT_UNKNOWN, true), 0);
    EXPECT_TRUE(LoggedAny("BackLightManager::AddEvent type error!"));
    EXPECT_TRUE(LoggedAny("BackLight:"));
    EXPECT_EQ(Writes(), writes);
    EXPECT_EQ(BackLightManager::GetInstance()->GetActiveEvents().size(), 1u);
    EXPECT_TRUE(Logged(BACKLIGHT_LOG_MODULE, "backlight_RegisterEvent(1, 0)\n"));
}

// The event logic and the direct setter exclude each other: level 7 is ignored while the logic is
// open and gives 70 once it is closed.
TEST_F(BackLightTest, DirectLevelOnlyWhileTheEventLogicIsClosed) {
    Start();
    backlight_SetBacklightLevel(7);
    EXPECT_EQ(devtest::backlightLevels(), std::vector<int>{80});
    backlight_OpenBacklightEvent(false);
    backlight_SetBacklightLevel(7);
    EXPECT_EQ(LastPercent(), 70);
    // Closed: events are tracked but reach no screen.
    backlight_RegisterEvent(BACK_LIGHT_TALK, true);
    // A full time-out passes while closed, and the directly set level must survive it.
    orl::advanceClock(30000);
    EXPECT_EQ(LastPercent(), 70);
    // Opening again applies the top event.
    backlight_OpenBacklightEvent(true);
    EXPECT_EQ(LastPercent(), 80);
}

// Section 85 belongs to the backlight and applies the new level. Section 84 does not, so the level
// 9 stored with it is not written.
TEST_F(BackLightTest, ConfigurationChangeOfTheBacklightSectionRefreshes) {
    Start();
    configtest::setAndNotify(85, {{"ActiveLevel", "6"}});
    // The change arrives as a message, so the queue has to run before the screen is checked.
    orl::pumpUntilIdle();
    EXPECT_EQ(LastPercent(), 60);
    size_t writes = Writes();
    configtest::setAndNotify(84, {{"ActiveLevel", "9"}});
    orl::pumpUntilIdle();
    EXPECT_EQ(Writes(), writes);
}

// Ten minutes are twenty times the usual time-out, and the only write is still the one from the
// start.
TEST_F(BackLightTest, NoBacklightTimeMeansNoTimeout) {
    SetConfig("BacklightTime", 0);
    Start();
    EXPECT_FALSE(BackLightManager::GetInstance()->IsTimerRunning());
    orl::advanceClock(600000);
    EXPECT_EQ(devtest::backlightLevels(), std::vector<int>{80});
}

// A configured time above 24 h means what a resource time above 24 h means:
// the screen never dims. 24 h itself still dims.
TEST_F(BackLightTest, BacklightTimeAboveADayMeansNoTimeoutAsInTheResource) {
    // The first value is one second above the limit, the second is far beyond it.
    for (int seconds : {86401, 3000000}) {  // 3e9 ms would not fit an int either
        SetConfig("BacklightTime", seconds);
        Start();
        EXPECT_FALSE(BackLightManager::GetInstance()->IsTimerRunning()) << seconds;
        EXPECT_TRUE(Logged(BACKLIGHT_LOG_MODULE, "BacklightTime " + std::to_string(seconds) +
                                                     " s is above 24 h, no time-out used\n"));
        orl::advanceClock(BackLightEventParse::MAX_EVENT_TIME + 1000);
        EXPECT_EQ(LastPercent(), 80) << seconds;
        // Released in each round so that the next Start begins afresh with the new time.
        backlight_UnInit();
    }
    // Exactly 24 h is still allowed, so the timer runs and the screen dims when it expires.
    SetConfig("BacklightTime", 86400);
    Start();
    EXPECT_TRUE(BackLightManager::GetInstance()->IsTimerRunning());
    orl::advanceClock(BackLightEventParse::MAX_EVENT_TIME);
    EXPECT_EQ(LastPercent(), 20);
}

// A negative time acts like 0: the screen lights and no timer starts.
TEST_F(BackLightTest, NegativeBacklightTimeMeansNoTimeout) {
    SetConfig("BacklightTime", -5);
    Start();
    EXPECT_FALSE(BackLightManager::GetInstance()->IsTimerRunning());
    orl::advanceClock(600000);
    EXPECT_EQ(devtest::backlightLevels(), std::vector<int>{80});
}

// With no "reset" in the file, a default event of unknown type takes its place; it lights the
// screen at the active level and starts no time-out.
TEST_F(BackLightTest, WithoutResetElementStartsWithTheDefaultEvent) {
    Start("backLight_noreset.xml");
    EXPECT_EQ(devtest::backlightLevels(), std::vector<int>{80});
    EXPECT_FALSE(BackLightManager::GetInstance()->IsTimerRunning());
    const std::list<BackLightEvent>& active = BackLightManager::GetInstance()->GetActiveEvents();
    ASSERT_EQ(active.size(), 1u);
    EXPECT_EQ(active.front().type, BACK_LIGHT_UNKNOWN);
    EXPECT_TRUE(LoggedAny("BackLightEventParse::GetEventDataByType input type error"));
}

TEST_F(BackLightTest, MissingResourceStillLightsTheScreen) {
    Start(nullptr);
    EXPECT_TRUE(LoggedAny("BackLightEventParse::LoadEventData load file error!"));
    EXPECT_EQ(devtest::backlightLevels(), std::vector<int>{80});
    // An event the resource lacks keeps its requested type.
    backlight_RegisterEvent(BACK_LIGHT_MISSCALL, true);
    EXPECT_TRUE(BackLightManager::GetInstance()->FindItemByType(BACK_LIGHT_MISSCALL) !=
                BackLightManager::GetInstance()->GetActiveEvents().end());
}

// After the release a configuration message must neither write to the screen nor bring the manager
// back. A new initialisation then writes once.
TEST_F(BackLightTest, ReleaseAndInitAgain) {
    Start();
    backlight_UnInit();
    EXPECT_EQ(BackLightManager::m_pOneSelf, nullptr);
    size_t writes = Writes();
    configtest::notifyChange(85);
    orl::pumpUntilIdle();
    EXPECT_EQ(Writes(), writes);
    EXPECT_EQ(BackLightManager::m_pOneSelf, nullptr);
    backlight_Init();
    EXPECT_EQ(Writes(), writes + 1);
}

}  // namespace
