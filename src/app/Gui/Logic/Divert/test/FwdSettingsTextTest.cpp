/*
 * Tests the text form of the forward settings: fwd_GetFwdInfo appends a readable summary of one
 * line, and fwd_SetPhoneCfg takes fields of the form key=value joined by '&'. The incoming text is
 * checked as a whole before anything is applied, then each kind it mentions is changed and saved,
 * with 1 for success and 0 for failure. Both work on the state that divert_Init loads, so a test
 * stores its configuration first and then calls Start.
 */
#include "DivertFixture.h"
#include "FWDMng.h"

namespace {

class FwdSettingsTextTest : public DivertFixture {
protected:
    // Always is the one kind with a stored target, so it can be switched on by itself, while busy
    // and no answer need a target first.
    void SetUp() override {
        DivertFixture::SetUp();
        configParser_SetConfigString("AlwaysForwardTarget", "8001");
    }
    // The mode is read during divert_Init and has to be set before it. Clearing the records
    // afterwards leaves only what the test itself causes.
    static void Start(bool perLine) {
        if (perLine) configParser_SetConfigInt("ForwardMode", 1);
        divert_Init();
        ClearRecords();
    }
    static std::string Summary(int line, int* result = nullptr) {
        // The text starts out filled, which shows that the summary is appended and that a refused
        // call leaves the caller's text alone.
        ORL_StringHelper::chReferenceStringT<char> text("before\n");
        const int r = fwd_GetFwdInfo(text, line);
        if (result != nullptr) *result = r;
        return static_cast<const char*>(text);
    }
    // The three kinds of a line, as "<enabled>,<target>,<rings>;" each.
    static std::string State(int line) {
        std::string out;
        for (ForwardType kind : {FWD_TYPE_ALWAYS, FWD_TYPE_BUSY, FWD_TYPE_NO_ANSWER}) {
            const FWDElem* elem = fwd_GetFWDElemData(line, kind);
            out += std::to_string(elem->m_iEnabled) + "," + elem->m_strTarget + "," +
                   std::to_string(elem->m_iRingTimes) + ";";
        }
        return out;
    }
};

// The exact text matters, including the order: no answer alone has a Ringtimes line, and it comes
// before State.
TEST_F(FwdSettingsTextTest, SummaryIsExact) {
    Start(false);
    ASSERT_EQ(fwd_SyncForwardData(0, FWD_TYPE_BUSY, 1, "200", 0), 1);
    ASSERT_EQ(fwd_SyncForwardData(0, FWD_TYPE_NO_ANSWER, 0, "300", 4), 1);
    int result = 0;
    // Rings are shown in seconds at 6 seconds a ring, so 4 rings give 24.
    EXPECT_EQ(Summary(0, &result),
              "before\n[Forward_always]\nState=Off\nTarget=8001\n[Forward_busy]\nState=On\n"
              "Target=200\n[Forward_noanswer]\nRingtimes=24\nState=Off\nTarget=300\n");
    EXPECT_EQ(result, 1);
}

TEST_F(FwdSettingsTextTest, SummaryOfAnInvalidLineIsRefused) {
    Start(false);
    // Starts at 1, so the 0 checked below must come from the call.
    int result = 1;
    EXPECT_EQ(Summary(6, &result), "before\n");
    EXPECT_EQ(result, 0);
    EXPECT_EQ(Summary(-1, &result), "before\n");
    EXPECT_TRUE(Logged("Invalid LineId [6], NUM[6]! File:[FwdSettingsText.cpp] Line:["));
}

TEST_F(FwdSettingsTextTest, PerLineBusyOfLineOne) {
    Start(true);
    EXPECT_EQ(fwd_SetPhoneCfg("account=1&Forward_busy_enable=1&Forward_busy_target=8001"), 1);
    EXPECT_TRUE(Logged("FWD: PHONE_MSG_SETPHONE_CFG [account=1&Forward_busy_enable=1&"
                       "Forward_busy_target=8001]\n"));
    EXPECT_EQ(State(1), "0,,-1;1,8001,-1;0,,5;");
    EXPECT_EQ(Ini(1, "BF_Enable"), "1");
    EXPECT_EQ(Ini(1, "BF_Target"), "8001");
    EXPECT_EQ(Ini(1, "AF_Enable"), "<none>") << "always untouched";
    EXPECT_EQ(Ini(1, "Timeout"), "5") << "no answer loaded as changed stays as loaded";
    EXPECT_EQ(State(2), "0,,-1;0,,-1;0,,5;");
    EXPECT_EQ(fwd_IsForwardSync(1, FWD_TYPE_BUSY), 1) << "applied like a server push";
    // A single URL, for the one line that changed.
    EXPECT_EQ(ActionUrls().size(), 1u);
}

struct RingCase {
    const char* seconds;
    int rings;
};

TEST_F(FwdSettingsTextTest, RingTimesInSeconds) {
    Start(false);
    // Seconds become rings by dividing by 6 and rounding up: 7 gives 2, and 1 still gives 1. The
    // result stops at 20, so 121 seconds is accepted and capped, not refused.
    const RingCase cases[] = {{"30", 5}, {"7", 2}, {"1", 1}, {"6", 1}, {"120", 20},
                              {"0", 0},  {"121", 20}, {"100000", 20}};
    for (const RingCase& c : cases) {
        const std::string text = std::string("Forward_noanswer_ringtimes=") + c.seconds;
        EXPECT_EQ(fwd_SetPhoneCfg(text.c_str()), 1) << c.seconds;
        EXPECT_EQ(fwd_GetFWDElemData(0, FWD_TYPE_NO_ANSWER)->m_iRingTimes, c.rings) << c.seconds;
        EXPECT_EQ(configParser_GetConfigInt("NoAnswerForwardDelayTime"), c.rings) << c.seconds;
    }
    EXPECT_TRUE(Logged("iRingTimes:5\n"));
}

// Per line, the account says which line to change, so a missing one is refused just like -1 or 6;
// there is no default line.
TEST_F(FwdSettingsTextTest, PerLineAccountIsRequired) {
    Start(true);
    for (const char* text : {"account=6&Forward_busy_enable=0", "Forward_busy_enable=0",
                             "account=-1&Forward_busy_enable=0"}) {
        EXPECT_EQ(fwd_SetPhoneCfg(text), 0) << text;
    }
    EXPECT_TRUE(Logged("SetPhoneCfg Account info error!\n"));
}

// Phone-wide settings belong to no line, so an account that would be out of range per line is
// ignored.
TEST_F(FwdSettingsTextTest, PhoneWideAccountIsNotTested) {
    Start(false);
    EXPECT_EQ(fwd_SetPhoneCfg("account=6&Forward_always_enable=1"), 1);
    EXPECT_TRUE(fwd_IsForwardOn(0, FWD_TYPE_ALWAYS));
    EXPECT_EQ(configParser_GetConfigInt("AlwaysForwardSwitch"), 1);
    EXPECT_FALSE(Logged("SetPhoneCfg Account info error!\n"));
}

// A field with an empty value is a request to clear the target, unlike an absent field, which
// changes nothing.
TEST_F(FwdSettingsTextTest, EmptyTargetValueEmptiesTheTarget) {
    Start(false);
    EXPECT_EQ(fwd_SetPhoneCfg("Forward_always_target=&Forward_busy_enable=0"), 1);
    EXPECT_EQ(fwd_GetFWDElemData(0, FWD_TYPE_ALWAYS)->m_strTarget, "");
    EXPECT_EQ(configParser_GetConfigString("AlwaysForwardTarget"), "");
}

// Fields not named are filled from the current state: busy gets its target without being switched
// on, and no answer keeps all three of its values.
TEST_F(FwdSettingsTextTest, AbsentKindsStayAsTheyWere) {
    Start(false);
    ASSERT_EQ(fwd_SyncForwardData(0, FWD_TYPE_NO_ANSWER, 1, "300", 3), 1);
    EXPECT_EQ(fwd_SetPhoneCfg("Forward_busy_target=200"), 1);
    EXPECT_EQ(State(0), "0,8001,-1;0,200,-1;1,300,3;");
    EXPECT_EQ(fwd_SetPhoneCfg("nothing=here"), 1) << "nothing asked, nothing refused";
}

// The text is well formed, so it isn't refused as a whole. Busy fails because it has no target,
// always is still applied, and the answer 0 reports the partial failure.
TEST_F(FwdSettingsTextTest, RefusedEnableAnswersFailureAndTheOtherKindsApply) {
    Start(false);
    EXPECT_EQ(fwd_SetPhoneCfg("Forward_busy_enable=1&Forward_always_enable=1"), 0);
    EXPECT_TRUE(Logged("Warning! Try to enable no target forward !\n"));
    // With no delay stored, phone-wide no answer has 0 rings, where a line's section would default
    // to 5.
    EXPECT_EQ(State(0), "1,8001,-1;0,,-1;0,,0;") << "always applied, busy as it was";
}

// Always has a target and could be switched on otherwise, so the refusal comes from the forbidding
// setting alone.
TEST_F(FwdSettingsTextTest, WhileForbiddenNothingIsTaken) {
    configParser_SetConfigInt("ForwardForbidden", 1);
    Start(false);
    EXPECT_EQ(fwd_SetPhoneCfg("Forward_always_enable=1"), 0);
    EXPECT_EQ(configParser_GetConfigString("AlwaysForwardSwitch"), "");
}

TEST_F(FwdSettingsTextTest, NullTextIsRefused) {
    Start(false);
    EXPECT_EQ(fwd_SetPhoneCfg(nullptr), 0);
    EXPECT_TRUE(Logged("Unexpected NULL pointer ! File:[FwdSettingsText.cpp] Line:["));
}

struct HostileText {
    const char* name;
    std::string text;
};

// The length limit also covers fields with unknown keys. Numbers must be whole and fit an int,
// whose usual maximum is 2147483647, and an empty ring time is refused although an empty target is
// not. The escape case is split into two literals because \x would otherwise swallow the digits of
// 200 as well.
const HostileText kHostileTexts[] = {
    {"TargetOneTooLong", "Forward_busy_enable=1&Forward_busy_target=" + std::string(128, '2')},
    {"OtherValueTooLong", "Forward_busy_target=200&x=" + std::string(200, 'x')},
    {"TargetWithLineFeed", "Forward_busy_enable=1&Forward_busy_target=200\nBF_Enable=1"},
    {"TargetWithCarriageReturn", "Forward_busy_target=20\r0"},
    {"TargetWithEscape", "Forward_busy_target=\x1b""200"},
    {"EnableNotANumber", "Forward_busy_target=200&Forward_busy_enable=on"},
    {"EnableTrailingText", "Forward_busy_target=200&Forward_busy_enable=1x"},
    {"EnableOverflow", "Forward_busy_target=200&Forward_busy_enable=99999999999"},
    {"AccountNotANumber", "account=one&Forward_busy_target=200"},
    {"NegativeRingTime", "Forward_busy_target=200&Forward_noanswer_ringtimes=-5"},
    {"RingTimeNotANumber", "Forward_busy_target=200&Forward_noanswer_ringtimes=30s"},
    {"EmptyRingTime", "Forward_busy_target=200&Forward_noanswer_ringtimes="},
    // Each bad field comes after a good one: nothing is applied at all.
    {"BadTargetAfterGoodKind", "Forward_always_enable=1&Forward_busy_target=2\n"},
};

// Built on the text fixture to reuse Start and State with a parameter added.
class FwdSettingsHostileTest : public FwdSettingsTextTest,
                               public ::testing::WithParamInterface<HostileText> {};

TEST_P(FwdSettingsHostileTest, RefusedWholeAndNothingChanges) {
    Start(false);
    // Taken before the call, so the comparison covers all three kinds, including any that a case
    // names only in a good field.
    const std::string before = State(0);
    EXPECT_EQ(fwd_SetPhoneCfg(GetParam().text.c_str()), 0);
    EXPECT_EQ(State(0), before);
    EXPECT_EQ(configParser_GetConfigString("BusyForwardTarget"), "");
    // Matters for the last case, where a valid request for always comes before the bad target.
    EXPECT_EQ(configParser_GetConfigString("AlwaysForwardSwitch"), "");
    EXPECT_TRUE(ActionUrls().empty());
}

INSTANTIATE_TEST_SUITE_P(Texts, FwdSettingsHostileTest, ::testing::ValuesIn(kHostileTexts),
                         [](const ::testing::TestParamInfo<HostileText>& info) {
                             return std::string(info.param.name);
                         });

// Fields are split at '&' and then at the first '=', so a value may itself hold an '='.
TEST_F(FwdSettingsTextTest, KeyNamesInsideValuesSteerNothing) {
    Start(true);
    // The busy target's value holds what looks like other keys: only whole
    // keys of their own fields count.
    EXPECT_EQ(fwd_SetPhoneCfg("xaccount=3&account=2&Forward_busy_target=Forward_always_enable=1"), 1);
    EXPECT_EQ(State(2), "0,,-1;0,Forward_always_enable=1,-1;0,,5;");
    EXPECT_EQ(State(3), "0,,-1;0,,-1;0,,5;");
    // The longer key ends in a known name but isn't that key, so only the 0 counts.
    EXPECT_EQ(fwd_SetPhoneCfg("account=2&my_Forward_busy_enable=1&Forward_busy_enable=0"), 1);
    EXPECT_FALSE(fwd_IsForwardOn(2, FWD_TYPE_BUSY));
    // The first field of a key counts, as before.
    EXPECT_EQ(fwd_SetPhoneCfg("account=2&Forward_busy_target=1&Forward_busy_target=2"), 1);
    EXPECT_EQ(fwd_GetFWDElemData(2, FWD_TYPE_BUSY)->m_strTarget, "1");
}

TEST_F(FwdSettingsTextTest, FailedSaveAnswersFailure) {
    Start(false);
    // The file has to go first, so that a folder can take its name and make the write fail.
    ASSERT_EQ(unlink(m_root.real("/config/.configparser.ini").c_str()), 0);
    ASSERT_TRUE(m_root.writeFile("/config/.configparser.ini/blocker", "x"));
    // The change is applied before it is saved, so a failed write answers 0 but doesn't undo it.
    EXPECT_EQ(fwd_SetPhoneCfg("Forward_busy_target=200"), 0);
    EXPECT_EQ(fwd_GetFWDElemData(0, FWD_TYPE_BUSY)->m_strTarget, "200") << "held in memory";
}

}  // namespace
