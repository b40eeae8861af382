// What the phone does once it is up, and the log level it keeps.
#include "FeatureLibraries.h"
#include "PhoneShell.h"
#include "ShellTestBase.h"
#include "feature_testing.h"

namespace {

// The fields from placeholderMac to hotDeskingAnswer are what a case sets up; calls, afterInit and
// keyInjected are what must come out. calls is compared as a whole list, so one extra UI call
// fails the case too.
struct ChoiceCase {
    const char* name;
    bool placeholderMac;
    int redirect;
    int forbidZero;
    int hotDeskingAnswer;
    std::vector<std::string> calls;
    bool afterInit;
    bool keyInjected;
};

class StartChoiceTest : public ShellTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(StartChoiceTest, FollowsTheMacAndTheConfiguration) {
    const ChoiceCase& c = GetParam();
    if (c.placeholderMac) {
        const unsigned char mac[6] = {0, 0, 0, 0, 0, 0};
        // This ties the bytes set below to the text the shell gives for its factory MAC, so the
        // case stops here if the two ever differ.
        ASSERT_EQ(std::string(PhoneShellFactoryMac()), "00-00-00-00-00-00");
        devtest::setMAC(mac);
    }
    configParser_SetConfigInt("RedirectEnable", c.redirect);
    configParser_SetConfigInt("ForbidZeroSwitch", c.forbidZero);
    uitest::setHotDeskingInitAnswer(c.hotDeskingAnswer);
    // The flag is a global that outlives a test. Starting from true means the false expected by
    // hotDeskingAnswersZero can only come from the call below.
    g_bAfterInit = true;
    PhoneShellStartChoice();
    EXPECT_EQ(uitest::calls(), c.calls);
    EXPECT_EQ(g_bAfterInit, c.afterInit);
    const std::vector<devtest::KeyCall> keys = devtest::injectedKeys();
    if (c.keyInjected) {
        // The size is asserted, not just expected, because keys[0] must not be read from an empty
        // list.
        ASSERT_EQ(keys.size(), 1u);
        EXPECT_EQ(keys[0].key, 0x30);
        EXPECT_TRUE(keys[0].pressed);
    } else {
        EXPECT_TRUE(keys.empty());
    }
}

// The rows also fix the precedence. Redirect 1 with forbidZero 1 still enters zero, so the
// redirect wins, and hot desking is asked only with redirect 0 and forbidZero 1. Its answer 0 then
// clears the flag and injects the key, while 1 does neither.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartChoiceTest,
    ::testing::Values(
        // The placeholder MAC asks nothing of the configuration or hot desking.
        ChoiceCase{"placeholderMac", true, 1, 0, 0, {"TestMode_TestBegin"}, true, false},
        ChoiceCase{"redirect", false, 1, 1, 0, {"zero_Enter(1)"}, true, false},
        ChoiceCase{"zeroAllowed", false, 0, 0, 0, {"zero_Enter(1)"}, true, false},
        ChoiceCase{"hotDeskingAnswersZero", false, 0, 1, 0, {"hotDesking_Init"}, false, true},
        ChoiceCase{"hotDeskingAnswersOne", false, 0, 1, 1, {"hotDesking_Init"}, true, false}),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

TEST_F(ShellTest, WithoutALogOptionTheServerLevelApplies) {
    configParser_SetConfigInt("ServerLogLevel", 3);
    char name[] = "phoneshell";
    char* argv[] = {name, nullptr};
    PhoneShellApplyLogLevel(1, argv);
    // Two module numbers are read to show that the configured level is not applied to a single
    // module.
    EXPECT_EQ(app_log_get_level(22), 3);
    EXPECT_EQ(app_log_get_level(7), 3);
}

TEST_F(ShellTest, ALogOptionOnTheCommandLineWins) {
    configParser_SetConfigInt("ServerLogLevel", 3);
    char name[] = "phoneshell";
    char option[] = "-l";
    char level[] = "5";
    char* argv[] = {name, option, level, nullptr};
    PhoneShellApplyLogLevel(3, argv);
    EXPECT_EQ(app_log_get_level(22), 5);
}

}  // namespace
