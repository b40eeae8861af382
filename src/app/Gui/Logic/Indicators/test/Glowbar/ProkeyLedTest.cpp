#include "ExpDrawRecorder.h"
#include "GlowbarTestBase.h"

using namespace glowbar;

namespace {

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
    glowbar_PostTurnOffProkeyEvent(0);

    // Both colours: both bits from the green lamp, the red event in the red list.
    EXPECT_EQ(glowbar_PostTurnOnProkeyEvent(0, 0, 0, true, true), 1);
    EXPECT_EQ(SettledMask() & (kGreen1 | kRed1), kGreen1 | kRed1);
    EXPECT_EQ(_GetGlowbar(1)->GetOwnBits(), kGreen1 | kRed1);
    EXPECT_EQ(WinningTimes(11), std::make_pair(0, 0));

    EXPECT_EQ(glowbar_PostTurnOffProkeyEvent(0), 1);
    EXPECT_EQ(SettledMask() & (kGreen1 | kRed1), 0);
    EXPECT_EQ(WinningTimes(11), std::make_pair(-1, -1));
}

TEST_F(ProkeyLedTest, FlashingKeyLed) {
    StartLamps();
    glowbar_PostTurnOnProkeyEvent(9, 300, 300, true, false);  // key 10: green bit 10
    EXPECT_TRUE(_GetGlowbar(10)->IsFlahing());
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
    EXPECT_EQ(WinningTimes(22), std::make_pair(-1, -1));
    EXPECT_TRUE(Logged(GLOWBAR_LOG_MODULE, "no LED for programmable key index 10"));
}

TEST_F(ProkeyLedTest, ExpansionLedCommandCarriesTheExactPayload) {
    prokey_double::CExpDrawRecorder drawer;
    ASSERT_TRUE(drawer.Start());
    EXPECT_EQ(glowbar_EXPLedContrl(1, (3 << 8) | 1, static_cast<LIGHT_Type>(5)), 1);
    std::vector<prokey_double::DrawCommand> commands = drawer.Flush();
    drawer.Stop();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].msg, 0x6001u);
    EXPECT_EQ(commands[0].wParam, 26u);
    EXPECT_EQ(commands[0].lParam, 5);
    const std::vector<unsigned char> expected = {1, 0, 0, 0, 1, 3, 0, 0};
    EXPECT_EQ(commands[0].data, expected);
}

TEST_F(ProkeyLedTest, ExpansionLedWithoutDrawingThreadIsLogged) {
    EXPECT_EQ(glowbar_EXPLedContrl(0, 0, LIGHT_OFF), 1);
    EXPECT_TRUE(Logged(GLOWBAR_LOG_MODULE, "no expansion drawing thread"));
}

}  // namespace
