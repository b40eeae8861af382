// New missed and forwarded calls: seen by viewing their lists, by number,
// or all at once; the notification lists group them by caller.
#include "LedgerTestBase.h"

namespace {

// Follows the new mark of missed and forwarded calls from the moment they are added until they are
// seen. SetUp leaves two new calls of each kind beside a placed and a received one, and the two
// expect helpers compare the status, the light and the count, which must always agree. The marks
// are then cleared by reading a list, by a reset or by number, and each test checks that the other
// kind keeps its own. The notification lists are built from calls that are still new, so they are
// read before anything marks those calls as seen.
class LedgerNoticeTest : public LedgerTestBase {
protected:
    // Two new missed calls and two new forwarded ones, and a placed and a
    // received call.
    void SetUp() override {
        LedgerTestBase::SetUp();
        add(Call(LEDGER_TYPE_MISSED, 1, "100", "Ann"));
        add(Call(LEDGER_TYPE_MISSED, 2, "101", "Bob"));
        LedgerAddItemData first = Forwarded(3, "200", "300", "Boss");
        first.m_strRemoteDisplayName = "Cy";
        add(first);
        LedgerAddItemData second = Forwarded(4, "201", "301", "");
        second.m_strRemoteDisplayName = "Di";
        add(second);
        add(Call(LEDGER_TYPE_PLACED, 5, "400"));
        add(Call(LEDGER_TYPE_RECEIVED, 6, "500"));
        ASSERT_EQ(Status(LEDGER_STATUS_MISSED), "2");
        ASSERT_EQ(Status(LEDGER_STATUS_FORWARDED), "2");
    }
    // Works only for all or nothing: shown expects both calls of the fixture to be new still,
    // otherwise none. A test that clears one of them has to check the status itself.
    void expectMissedShown(bool shown) {
        EXPECT_EQ(Status(LEDGER_STATUS_MISSED), shown ? "2" : "<none>");
        EXPECT_EQ(Light(BACK_LIGHT_MISSCALL), shown);
        EXPECT_EQ(model()->GetLogCountByClickAction(kMissed()), shown ? 2 : 0);
    }
    void expectForwardedShown(bool shown) {
        EXPECT_EQ(Status(LEDGER_STATUS_FORWARDED), shown ? "2" : "<none>");
        EXPECT_EQ(Light(BACK_LIGHT_FORWARDCALL), shown);
        EXPECT_EQ(model()->GetLogCountByClickAction(kForwarded()), shown ? 2 : 0);
    }
};

// One row of the table below: the list that is read, and which of the two kinds must still be new
// afterwards.
struct ViewCase {
    const char* name;
    const char* action;
    bool missedStays;
    bool forwardedStays;
};

class LedgerViewTable : public LedgerNoticeTest, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(LedgerViewTable, ViewingAListMarksItsCallsSeen) {
    const ViewCase& c = GetParam();
    // Reading the rows is the action under test, so it has to come before the checks.
    const std::vector<std::string> rows = numbers(c.action);
    EXPECT_FALSE(rows.empty());
    expectMissedShown(c.missedStays);
    expectForwardedShown(c.forwardedStays);
    // The entries stay; only their new flag went.
    EXPECT_EQ(model()->GetItemList().size(), 6u);
}

// Reading all calls clears both kinds, the missed and forwarded lists clear only their own, and
// placed and received clear neither. The names become part of the test names, so they have to be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Lists, LedgerViewTable,
    ::testing::Values(ViewCase{"AllCalls", "OpenSubPage(call_log_1)", false, false},
                      ViewCase{"Missed", "OpenSubPage(call_log_2)", false, true},
                      ViewCase{"Placed", "OpenSubPage(call_log_3)", true, true},
                      ViewCase{"Received", "OpenSubPage(call_log_4)", true, true},
                      ViewCase{"Forwarded", "OpenSubPage(call_log_5)", true, false}),
    [](const ::testing::TestParamInfo<ViewCase>& info) { return std::string(info.param.name); });

TEST_F(LedgerNoticeTest, ViewingLeavesTheFileAlone) {
    // Saving first clears the dirty mark. The new flag is not written to the file, so a change to
    // it needs no save.
    ASSERT_TRUE(model()->SaveToFile());
    numbers(kAll());
    EXPECT_FALSE(model()->IsDirty());
}

TEST_F(LedgerNoticeTest, ResetMissedCallMarksOnlyMissedCallsSeen) {
    model()->ResetMissedCall();
    expectMissedShown(false);
    expectForwardedShown(true);
}

// Without this the UI's reset of forwarded calls left their status shown.
TEST_F(LedgerNoticeTest, ResetForwardedCallMarksEveryForwardedCallSeen) {
    model()->ResetForwardedCall();
    expectForwardedShown(false);
    expectMissedShown(true);
}

TEST_F(LedgerNoticeTest, SeenByNumberLowersTheCountOfThatNumberOnly) {
    RemoveMissedDirtyByNumber("100");
    EXPECT_EQ(Status(LEDGER_STATUS_MISSED), "1");
    EXPECT_EQ(model()->GetNewMissedCount(), 1);
    // A second pass over the same number finds no new call there, so the count stays at 1 instead
    // of dropping again.
    RemoveMissedDirtyByNumber("100");
    EXPECT_EQ(model()->GetNewMissedCount(), 1);
    // A null number is ignored; 101 is still new and is cleared by the next call.
    RemoveMissedDirtyByNumber(nullptr);
    RemoveMissedDirtyByNumber("101");
    EXPECT_EQ(Status(LEDGER_STATUS_MISSED), "<none>");
    EXPECT_FALSE(Light(BACK_LIGHT_MISSCALL));
    // The number matched is the caller's, 201, not the 301 the call was forwarded to.
    RemoveForwardDirtyByNumber("201");
    EXPECT_EQ(Status(LEDGER_STATUS_FORWARDED), "1");
    EXPECT_FALSE(model()->GetItemList().empty());
}

TEST_F(LedgerNoticeTest, MissedNotifyListGroupsByNameInOrderOfTheNewest) {
    // Ann now has calls at times 1 and 10 and Bob has one at 2. Her newest decides the order, so
    // she comes first although her other call is the oldest.
    add(Call(LEDGER_TYPE_MISSED, 10, "100", "Ann"));
    MissedNotifyListData list;
    ASSERT_TRUE(model()->GetMissedNotifyList(&list));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list.front().m_strName, "Ann");
    EXPECT_EQ(list.front().m_strNumber, "100");
    // The row of a caller counts that caller's new calls: three calls make two rows, with 2 and 1.
    EXPECT_EQ(list.front().m_nCount, 2);
    EXPECT_EQ(list.back().m_strName, "Bob");
    EXPECT_EQ(list.back().m_nCount, 1);
    EXPECT_FALSE(model()->GetMissedNotifyList(nullptr));
    // The logged number is the count of rows, 2, not of the three new calls.
    EXPECT_TRUE(Logged("Call log: get missed count is 2\n"));
}

TEST_F(LedgerNoticeTest, ForwardedNotifyListShowsTheTargetNumberWithoutItsName) {
    ForwardedNotifyList list;
    ASSERT_TRUE(model()->GetForwardedNotifyList(&list));
    ASSERT_EQ(list.size(), 2u);
    // Newest first: 201 forwarded to 301 without a name.
    EXPECT_EQ(list.front().m_strNumber, "201");
    // The target's name is preferred, as with Boss below; without one the row falls back to the
    // number.
    EXPECT_EQ(list.front().m_strForward, "301");
    EXPECT_EQ(list.back().m_strForward, "Boss");
}

TEST_F(LedgerNoticeTest, ForwardedNotifyListHoldsAtMostTwentyOneCallers) {
    for (int i = 0; i < 30; ++i) {
        LedgerAddItemData call = Forwarded(100 + i, "9" + std::to_string(i), "300", "Boss");
        // Rows are grouped by caller, so each call needs a name of its own to make a row.
        call.m_strRemoteDisplayName = "Caller " + std::to_string(i);
        add(call);
    }
    ForwardedNotifyList list;
    ASSERT_TRUE(model()->GetForwardedNotifyList(&list));
    // With the two callers of the fixture there are 32, and the list stops at 21.
    EXPECT_EQ(list.size(), 21u);
    EXPECT_EQ(list.front().m_strName, "Caller 29");
}

}  // namespace
