/*
 * Drives the lamps through posted events on a virtual clock and checks both the winning event of a
 * lamp and the LED mask that reaches the device. An event joins the list of its lamp, the winner
 * of that list sets the lit and dark times, and the lamp changes its bit in one mask shared by the
 * lamps. Steady changes wait for a shared 100 ms write timer held by one lamp, while the toggles
 * of a flashing lamp are written at once. Each test therefore starts the lamps first and advances
 * the clock before it reads the mask.
 */
#include "GlowbarTestBase.h"

using namespace glowbar;

namespace {

// Lamp n drives bit n of the mask. The in-call and talking events share lamp 0, so their tests
// watch this bit.
const int kPowerBit = 1 << 0;

class LampTest : public GlowbarTestBase {};

// The lamp that holds the write timer goes while a write is due: the mask is
// written at once and the timer stopped, so it never fires into the lamp.
TEST_F(LampTest, RemovingTheLampThatHoldsTheWriteTimerWritesTheMaskFirst) {
    StartLamps();
    glowbar_PostCustomEvent(3, 0, 0);  // steady on: lamp 3, bit 3
    // The clock has not moved since the event was posted, so its write is still due and is not in
    // this count.
    size_t writes = devtest::ledWrites().size();
    _RemoveGlowbar(0);
    std::vector<int> all = devtest::ledWrites();
    ASSERT_EQ(all.size(), writes + 1);
    EXPECT_EQ(all.back() & (1 << 3), 1 << 3);
    EXPECT_FALSE(CGlowbar::WriteTimer().IsTimerRuning());
    // Ten times the timer's 100 ms: a timer left running would show up as a second write.
    orl::advanceClock(1000);
    EXPECT_EQ(devtest::ledWrites().size(), writes + 1);
    // Later changes are written at once: no lamp holds the timer now.
    glowbar_PostCustomEvent(3, -1, -1);
    EXPECT_EQ(devtest::ledWrites().back() & (1 << 3), 0);
}

// The events share lamp 0: talking is steady with priority 5, in-call flashes 250/750 with
// priority 2. The smaller number wins, and the loser stays in the list to take over once the
// winner is withdrawn.
TEST_F(LampTest, PriorityTwoWinsOverFive) {
    StartLamps();
    EXPECT_EQ(glowbar_PostEvent(LAMP_EVENT_TALKING, true), 1);
    EXPECT_EQ(glowbar_PostEvent(LAMP_EVENT_INCALL, true), 1);
    EXPECT_EQ(WinningTimes(0), std::make_pair(250, 750));
    EXPECT_TRUE(_GetGlowbar(0)->IsFlahing());

    // Withdrawing 2 brings back 5: steady on.
    EXPECT_EQ(glowbar_PostEvent(LAMP_EVENT_INCALL, false), 1);
    EXPECT_FALSE(_GetGlowbar(0)->IsFlahing());
    EXPECT_EQ(SettledMask() & kPowerBit, kPowerBit);

    // The last one withdrawn switches the lamp off.
    EXPECT_EQ(glowbar_PostEvent(LAMP_EVENT_TALKING, false), 1);
    EXPECT_EQ(SettledMask() & kPowerBit, 0);
}

// The stronger event comes first here, so a list that simply let the newest event win would pass
// the test above and fail this one.
TEST_F(LampTest, LowerNumberWinsWhateverTheOrder) {
    StartLamps();
    glowbar_PostEvent(LAMP_EVENT_INCALL, true);
    glowbar_PostEvent(LAMP_EVENT_TALKING, true);
    EXPECT_EQ(WinningTimes(0), std::make_pair(250, 750));
    EXPECT_TRUE(_GetGlowbar(0)->IsFlahing());
}

TEST_F(LampTest, EqualPriorityIsLastInFirstOut) {
    StartLamps();
    glowbar_PostEvent(LAMP_EVENT_VOICEMAIL, true);
    glowbar_PostEvent(LAMP_EVENT_TEXTMESSAGE, true);
    // Text message (500/500) was posted after voicemail (1000/1000), so it wins the tie.
    EXPECT_EQ(WinningTimes(0), std::make_pair(500, 500));
    // Asserting the earlier one again updates it in place: it does not jump ahead.
    glowbar_PostEvent(LAMP_EVENT_VOICEMAIL, true);
    EXPECT_EQ(WinningTimes(0), std::make_pair(500, 500));
    glowbar_PostEvent(LAMP_EVENT_TEXTMESSAGE, false);
    EXPECT_EQ(WinningTimes(0), std::make_pair(1000, 1000));
}

TEST_F(LampTest, FlashingLampTogglesAtItsLightTime) {
    StartLamps();
    glowbar_PostEvent(LAMP_EVENT_INCALL, true);  // 250 lit, 750 dark in the resource
    orl::advanceClock(100);                      // the debounced write of the lit phase
    ASSERT_EQ(NewWrites(), std::vector<int>{kPowerBit});
    // The clock stands at 249 ms, one short of the lit time of 250.
    orl::advanceClock(149);
    EXPECT_EQ(NewWrites().size(), 1u);
    orl::advanceClock(1);  // 250: dark, written at once
    EXPECT_EQ(NewWrites(), (std::vector<int>{kPowerBit, 0}));
    orl::advanceClock(249);
    EXPECT_EQ(NewWrites().size(), 2u);
    orl::advanceClock(1);  // 500: lit again, after 250 ms of dark, not 750
    EXPECT_EQ(NewWrites(), (std::vector<int>{kPowerBit, 0, kPowerBit}));
    // From 500 to 1500 ms the lamp toggles at 750, 1000, 1250 and 1500, which adds four writes to
    // the three before and ends lit.
    orl::advanceClock(1000);
    EXPECT_EQ(NewWrites(), (std::vector<int>{kPowerBit, 0, kPowerBit, 0, kPowerBit, 0, kPowerBit}));

    // Steady light ends the flashing.
    glowbar_PostEvent(LAMP_EVENT_INCALL, false);
    glowbar_PostEvent(LAMP_EVENT_TALKING, true);
    EXPECT_FALSE(_GetGlowbar(0)->IsFlahing());
    // Counted after both events, so the one further write is the debounced steady mask. A flash
    // still running would add about eight writes in the 2000 ms.
    size_t writes = NewWrites().size();
    orl::advanceClock(2000);
    EXPECT_EQ(NewWrites().size(), writes + 1);
    EXPECT_EQ(NewWrites().back() & kPowerBit, kPowerBit);
}

// Every change restarts the 100 ms. The changes come at 0, 40 and 80 ms, so the mask goes out at
// 180 ms and not at 100.
TEST_F(LampTest, ThreeChangesWithin100MsGiveOneWrite) {
    StartLamps();
    glowbar_PostEvent(LAMP_EVENT_MUTE, true);
    orl::advanceClock(40);
    glowbar_PostEvent(LAMP_EVENT_SPEAKER, true);
    orl::advanceClock(40);
    glowbar_PostEvent(LAMP_EVENT_HEADSET, true);
    // Now at 179 ms, the last moment without a write.
    orl::advanceClock(99);
    EXPECT_TRUE(NewWrites().empty());
    orl::advanceClock(1);
    EXPECT_EQ(NewWrites(), std::vector<int>{(1 << 21) | (1 << 22) | (1 << 23)});
    orl::advanceClock(1000);
    EXPECT_EQ(NewWrites().size(), 1u);
}

// A lit time of 0 beside a positive dark time is neither steady nor flashing. The event is refused
// with 0 and the lamp stays untouched.
TEST_F(LampTest, MixedTimesLeaveTheLampAsItWas) {
    StartLamps();
    EXPECT_EQ(glowbar_PostEvent(LAMP_EVENT_UPGRADING, true), 0);  // 0 lit, 300 dark
    orl::advanceClock(1000);
    EXPECT_TRUE(NewWrites().empty());
    EXPECT_FALSE(_GetGlowbar(25)->IsFlahing());
}

TEST_F(LampTest, UnconfiguredEventChangesNoLed) {
    StartLamps();
    // Lamp 0 is lit beforehand, so an event that wrongly switched it off would change the mask.
    glowbar_PostEvent(LAMP_EVENT_TALKING, true);
    int before = SettledMask();
    glowbar_PostEvent(LAMP_EVENT_POWERDOWN, true);
    EXPECT_EQ(SettledMask(), before);
    glowbar_PostEvent(LAMP_EVENT_POWERDOWN, false);
    EXPECT_EQ(SettledMask(), before);
    // A type outside the known events returns 0.
    EXPECT_EQ(glowbar_PostEvent(static_cast<LAMP_EVENTTYPE>(-3), true), 0);
}

// The times choose the mode: two positive values flash, 0/0 is steady on, and -1/-1 withdraws the
// event. Mixed pairs are refused.
TEST_F(LampTest, CustomEventUsesThePostersLampAndTimes) {
    StartLamps();
    EXPECT_EQ(glowbar_PostCustomEvent(2, 500, 500), 1);
    EXPECT_TRUE(_GetGlowbar(2)->IsFlahing());
    EXPECT_FALSE(_GetGlowbar(24)->IsFlahing());
    orl::advanceClock(100);
    EXPECT_EQ(NewWrites(), std::vector<int>{1 << 2});
    orl::advanceClock(400);
    EXPECT_EQ(NewWrites(), (std::vector<int>{1 << 2, 0}));

    // A refused post must not disturb the event already in place, so lamp 2 goes on flashing.
    EXPECT_EQ(glowbar_PostCustomEvent(2, 0, 500), 0);
    EXPECT_EQ(glowbar_PostCustomEvent(2, -1, 500), 0);
    EXPECT_TRUE(_GetGlowbar(2)->IsFlahing());

    EXPECT_EQ(glowbar_PostCustomEvent(2, -1, -1), 1);
    EXPECT_FALSE(_GetGlowbar(2)->IsFlahing());
    EXPECT_EQ(SettledMask() & (1 << 2), 0);

    EXPECT_EQ(glowbar_PostCustomEvent(3, 0, 0), 1);
    EXPECT_EQ(SettledMask() & (1 << 3), 1 << 3);
}

TEST_F(LampTest, ClosePowerLightFromZeroToOneWithdrawsThePowerLamp) {
    // With 0 the power lamp is lit at start, and StartLamps has already let that write go out.
    StartLamps(0);
    EXPECT_EQ(devtest::ledWrites().back() & kPowerBit, kPowerBit);
    applog::startCapture();
    configtest::setAndNotify(11, {{"ClosePowerLight", "1"}});
    // The change arrives as a message, so the queue has to be pumped before the log and the mask
    // are checked.
    orl::pumpUntilIdle();
    EXPECT_TRUE(Logged(GLOWBAR_LOG_MODULE, "Change power light status to [Off].\n"));
    EXPECT_EQ(SettledMask() & kPowerBit, 0);

    // The same value again, or another section: nothing.
    applog::startCapture();
    configtest::setAndNotify(11, {{"ClosePowerLight", "1"}});
    orl::pumpUntilIdle();
    // Section 12 stores the value 0, but the lamp reacts to section 11 alone and stays dark.
    configtest::setAndNotify(12, {{"ClosePowerLight", "0"}});
    orl::pumpUntilIdle();
    EXPECT_FALSE(Logged(GLOWBAR_LOG_MODULE, "Change power light status to"));
    EXPECT_EQ(SettledMask() & kPowerBit, 0);

    // No new value is set here: the 0 stored with section 12 is read now that section 11 is
    // announced, and the lamp comes back.
    configtest::notifyChange(11);
    orl::pumpUntilIdle();
    EXPECT_TRUE(Logged(GLOWBAR_LOG_MODULE, "Change power light status to [On].\n"));
    EXPECT_EQ(SettledMask() & kPowerBit, kPowerBit);
}

TEST_F(LampTest, PowerLampStaysDarkWhenClosedAtStart) {
    StartLamps(1);
    EXPECT_EQ(SettledMask() & kPowerBit, 0);
    EXPECT_TRUE(Logged(GLOWBAR_LOG_MODULE, "Glowbar:All light off!\n"));
}

TEST_F(LampTest, MissingResourceMakesEveryEventUnconfigured) {
    // StartLamps would install a resource, so the start-up is done by hand without one. Events are
    // still accepted and kept in the map, but no LED follows.
    SetConfig("ClosePowerLight", 0);
    glowbar::glowbar_Init();
    EXPECT_TRUE(CEventCenter::Instance()->GetEventMap().count(LAMP_EVENT_POWERON));
    EXPECT_EQ(SettledMask(), 0);
    EXPECT_EQ(glowbar_PostEvent(LAMP_EVENT_INCALL, true), 1);
    EXPECT_EQ(SettledMask(), 0);
}

}  // namespace

namespace {

TEST_F(LampTest, WithoutTheWriteTimersLampChangesAreWrittenAtOnce) {
    StartLamps();
    glowbar_PostEvent(LAMP_EVENT_MUTE, true);
    // Letting the mask settle leaves no write due, so the removal below has nothing to flush,
    // unlike in the first test.
    EXPECT_EQ(SettledMask() & (1 << 21), 1 << 21);
    EXPECT_EQ(CGlowbar::WriteTarget(), _GetGlowbar(0));
    _RemoveGlowbar(0);
    EXPECT_EQ(CGlowbar::WriteTarget(), nullptr);
    size_t writes = devtest::ledWrites().size();
    glowbar_PostEvent(LAMP_EVENT_MUTE, false);  // no clock advance: written at once
    EXPECT_GT(devtest::ledWrites().size(), writes);
    EXPECT_EQ(devtest::ledWrites().back() & (1 << 21), 0);
    // The next lamp created takes the write timer again.
    glowbar_PostEvent(LAMP_EVENT_SPEAKER, true);
    // Lamp 22 is created by its first event. It finds no write target and becomes it, so its own
    // change is debounced again.
    EXPECT_EQ(CGlowbar::WriteTarget(), _GetGlowbar(22));
    EXPECT_EQ(SettledMask() & (1 << 22), 1 << 22);
}

}  // namespace
