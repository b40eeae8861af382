// Emergency numbers and the callers that ring through DND.
#include "ServiceFixture.h"
#include "SundryEmergency.h"

namespace {

using NS_SUNDRY::CEmergencyManager;

class EmergencyTest : public ServiceFixture {
protected:
    // The manager goes first, while the fixture's services still exist, and the next test then
    // starts without the list loaded here.
    void TearDown() override {
        CEmergencyManager::ReleaseInstance();
        ServiceFixture::TearDown();
    }
    // Fetches the instance on each call, so it keeps working after a test has released the
    // manager.
    static bool IsEmergency(const std::string& number, bool prefix) {
        return CEmergencyManager::GetInstance()->IsEmergencyNumber(number, prefix);
    }
};

// With prefix set, the number matches when it begins with a list entry, not the other way round:
// 1190 matches entry 119, but 11 does not.
struct NumberCase {
    const char* list;  // "EmergencyNumberList"
    const char* number;
    bool prefix;
    bool expected;
};

// Without this overload GoogleTest would print the struct as raw bytes. It has to stay in the
// struct's namespace to be found.
void PrintTo(const NumberCase& c, std::ostream* os) {
    *os << ::testing::PrintToString(std::string(c.list) + " / " + c.number +
                                    (c.prefix ? " prefix" : ""));
}

class EmergencyNumberTest : public EmergencyTest,
                            public ::testing::WithParamInterface<NumberCase> {};

TEST_P(EmergencyNumberTest, MatchesExactlyOrByPrefix) {
    const NumberCase& c = GetParam();
    ASSERT_TRUE(configParser_SetConfigString("EmergencyNumberList", c.list));
    EXPECT_EQ(IsEmergency(c.number, c.prefix), c.expected) << c.list << " / " << c.number;
}

INSTANTIATE_TEST_SUITE_P(Lists, EmergencyNumberTest,
                         ::testing::Values(
                             // The default list when the key is empty.
                             NumberCase{"", "119", false, true}, NumberCase{"", "999", false, true},
                             NumberCase{"", "1190", false, false},
                             NumberCase{"", "1190", true, true}, NumberCase{"", "11", true, false},
                             NumberCase{"", "112", false, false}, NumberCase{"", "", true, false},
                             // A configured list replaces the default.
                             NumberCase{"112,911", "112", false, true},
                             NumberCase{"112,911", "119", false, false},
                             NumberCase{"112,911", "9110", true, true},
                             // Empty entries never match, not even as a prefix of everything.
                             NumberCase{"112,,911,", "555", true, false},
                             NumberCase{",", "1", true, false},
                             NumberCase{"112,,911,", "911", false, true}));

// Setting the key does not reload at once; the next question does. The log count tells the two
// apart: 119 and 110 share the first load, and the change to 555 causes exactly one more.
TEST_F(EmergencyTest, AChangedListCountsAtTheNextQuestionWithOneReload) {
    EXPECT_TRUE(IsEmergency("119", false));
    EXPECT_EQ(LoggedCount("[Emergency] Reload emergency number list.\n"), 1);
    EXPECT_TRUE(IsEmergency("110", false));
    EXPECT_EQ(LoggedCount("[Emergency] Reload emergency number list.\n"), 1);
    ASSERT_TRUE(configParser_SetConfigString("EmergencyNumberList", "555"));
    EXPECT_FALSE(IsEmergency("119", false));
    EXPECT_TRUE(IsEmergency("555", false));
    EXPECT_EQ(LoggedCount("[Emergency] Reload emergency number list.\n"), 2);
}

TEST_F(EmergencyTest, ARecreatedManagerLoadsTheListAgain) {
    ASSERT_TRUE(configParser_SetConfigString("EmergencyNumberList", "555"));
    EXPECT_TRUE(IsEmergency("555", false));
    // Releasing drops the loaded list, so the new instance must read the unchanged key again
    // instead of falling back to the default numbers.
    CEmergencyManager::ReleaseInstance();
    EXPECT_TRUE(IsEmergency("555", false));
    EXPECT_FALSE(IsEmergency("119", false));
}

// The switch decides before the list does: 200 is refused with it off and accepted with it on.
// Matching is exact, so neither the shorter 20 nor the longer 2000 rings through. All the
// questions together cost one load.
TEST_F(EmergencyTest, DndListRingsThroughOnlyWhileItsSwitchIsOn) {
    ASSERT_TRUE(configParser_SetConfigString("DNDEmergencyNumberList", "100,200"));
    ASSERT_TRUE(configParser_SetConfigInt("DNDEmergencySwitch", 0));
    EXPECT_FALSE(Sundry_IsIncomingEmergency("200"));
    ASSERT_TRUE(configParser_SetConfigInt("DNDEmergencySwitch", 1));
    EXPECT_TRUE(Sundry_IsIncomingEmergency("200"));
    EXPECT_TRUE(Sundry_IsIncomingEmergency("100"));
    EXPECT_FALSE(Sundry_IsIncomingEmergency("20"));
    EXPECT_FALSE(Sundry_IsIncomingEmergency("2000"));
    EXPECT_FALSE(Sundry_IsIncomingEmergency(""));
    EXPECT_EQ(LoggedCount("[Emergency] Reload DND emergency number list.\n"), 1);
}

// Unlike the general list, an empty DND list has no built-in numbers, so 119 is refused. No reload
// is logged while the key is still empty. The trailing commas in "300,," add no entries, and 3
// does not match as the beginning of 300.
TEST_F(EmergencyTest, EmptyDndListHasNoNumberAndNoDefault) {
    ASSERT_TRUE(configParser_SetConfigInt("DNDEmergencySwitch", 1));
    EXPECT_FALSE(Sundry_IsIncomingEmergency("119"));
    EXPECT_FALSE(Sundry_IsIncomingEmergency(","));
    EXPECT_EQ(LoggedCount("[Emergency] Reload DND emergency number list.\n"), 0);
    ASSERT_TRUE(configParser_SetConfigString("DNDEmergencyNumberList", "300,,"));
    EXPECT_TRUE(Sundry_IsIncomingEmergency("300"));
    EXPECT_FALSE(CEmergencyManager::GetInstance()->IsEmergencyImcomingCall("3"));
}

}  // namespace
