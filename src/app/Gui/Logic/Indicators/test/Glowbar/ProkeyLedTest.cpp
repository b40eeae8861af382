/*
 * Checks the LEDs of the programmable keys, which are posted by key index and colour, and those of
 * the expansion modules. The key LEDs run through the same lamps, event lists and debounced mask
 * as the other events. An expansion LED takes another way: the command is posted to a drawing
 * thread, which passes it to the device, so it never shows in the mask.
 */
#include "GlowbarTestBase.h"
#include "src/exp/ExpDevice.h"

using namespace glowbar;

namespace {

// Key index k lights green bit k + 1 and red bit k + 11: index 0 gives bits 1 and 11, index 9
// gives 10 and 20.
const int kGreen1 = 1 << 1;
const int kRed1 = 1 << 11;

class ProkeyLedTest : public GlowbarTestBase {};

TEST_F(ProkeyLedTest, GreenRedAndBothColours) {
    StartLamps();
    EXPECT_EQ(glowbar_PostTurnOnProkeyEvent(0, 0, 0, true, false), 1);
    EXPECT_EQ(SettledMask() & (kGreen1 | kRed1), kGreen1);

    EXPECT_EQ(glowbar_PostTurnOffProkeyEvent(0), 1);
    EXPECT_EQ(SettledMask() & (kGreen1 | kRed1), 0);

    EXPECT_EQ(glowbar_PostTurnOnProkeyEvent(0, 0, 0, false, true), 1);
    EXPECT_EQ(SettledMask() & (kGreen1 | kRed1), kRed1);
    // Both lists must be empty again before the next step, or the red event would still count.
    glowbar_PostTurnOffProkeyEvent(0);

    // Both colours: both bits from the green lamp, the red event in the red list.
    EXPECT_EQ(glowbar_PostTurnOnProkeyEvent(0, 0, 0, true, true), 1);
    EXPECT_EQ(SettledMask() & (kGreen1 | kRed1), kGreen1 | kRed1);
    EXPECT_EQ(_GetGlowbar(1)->GetOwnBits(), kGreen1 | kRed1);
    EXPECT_EQ(WinningTimes(11), std::make_pair(0, 0));

    EXPECT_EQ(glowbar_PostTurnOffProkeyEvent(0), 1);
    EXPECT_EQ(SettledMask() & (kGreen1 | kRed1), 0);
    // Switching off withdraws the red event too, although the green lamp drove both bits; -1/-1
    // means that no event is left.
    EXPECT_EQ(WinningTimes(11), std::make_pair(-1, -1));
}

TEST_F(ProkeyLedTest, FlashingKeyLed) {
    StartLamps();
    glowbar_PostTurnOnProkeyEvent(9, 300, 300, true, false);  // key 10: green bit 10
    EXPECT_TRUE(_GetGlowbar(10)->IsFlahing());
    // The lit mask went out at 100 ms with the write timer, the dark one at 300 ms with the
    // toggle.
    orl::advanceClock(300);
    EXPECT_EQ(NewWrites(), (std::vector<int>{1 << 10, 0}));
    glowbar_PostTurnOffProkeyEvent(9);
    EXPECT_FALSE(_GetGlowbar(10)->IsFlahing());
}

TEST_F(ProkeyLedTest, IndexOutsideTheTenKeysIsRefused) {
    StartLamps();
    // Index 10 would otherwise land on "speaker" (29) and "ProkeyGreen10" (28).
    EXPECT_EQ(glowbar_PostTurnOnProkeyEvent(10, 0, 0, true, true), 0);
    EXPECT_EQ(glowbar_PostTurnOffProkeyEvent(10), 0);
    EXPECT_EQ(glowbar_PostTurnOnProkeyEvent(-1, 0, 0, true, true), 0);
    orl::advanceClock(1000);
    EXPECT_TRUE(NewWrites().empty());
    // Lamp 22 belongs to the speaker event, and its list must stay empty.
    EXPECT_EQ(WinningTimes(22), std::make_pair(-1, -1));
    EXPECT_TRUE(Logged(GLOWBAR_LOG_MODULE, "no LED for programmable key index 10"));
}

// The command goes to the key library's drawing thread, which reads module,
// key position and LED value from it: the device sees them unchanged.
TEST_F(ProkeyLedTest, ExpansionLedReachesTheModuleAsSent) {
    exptest::start();
    // Two modules are attached, so indexes 0 and 1 exist and 2 does not.
    exptest::setModules(PMT_EXP_38, 2);
    // The key position packs the row into the high byte and the column into the low one: (3 << 8)
    // | 1 is row 3, column 1.
    EXPECT_EQ(glowbar_EXPLedContrl(1, (3 << 8) | 1, static_cast<LIGHT_Type>(5)), 1);
    EXPECT_EQ(glowbar_EXPLedContrl(2, (4 << 8) | 0, static_cast<LIGHT_Type>(5)), 1)
        << "posted; the drawing thread drops it";
    // The command is handled on another thread, so this has to hold before the device calls are
    // read.
    ASSERT_TRUE(exptest::drawn());
    std::vector<expdevtest::IoctlCall> leds = expdevtest::calls(EXP_IOC_KEY_LED);
    ASSERT_EQ(leds.size(), 1u) << "module 2 is not attached";
    EXPECT_EQ(leds[0].index, 1);
    EXPECT_EQ(leds[0].row, 3);
    EXPECT_EQ(leds[0].column, 1);
    EXPECT_EQ(leds[0].value, 5u);
}

TEST_F(ProkeyLedTest, ExpansionLedWithoutDrawingThreadIsLogged) {
    // The result is 1 here as well, so it does not tell that an LED was reached; the log line
    // does.
    EXPECT_EQ(glowbar_EXPLedContrl(0, 0, LIGHT_OFF), 1);
    EXPECT_TRUE(Logged(GLOWBAR_LOG_MODULE, "no expansion drawing thread"));
}

}  // namespace
