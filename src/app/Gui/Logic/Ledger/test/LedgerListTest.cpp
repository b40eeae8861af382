// The lists of the UI: click actions, pages, details, removal, the last
// calls and redialling.
#include "LedgerTestBase.h"

namespace {

// Checks how a click action string selects a list and what can then be done with it: paging,
// details, counts, removal and redialling. Most tests start from the same six calls, where a row
// index counts within the chosen list from its newest entry. Reading the rows of a list also marks
// its missed or forwarded calls as seen, so tests that check a status do so before they read rows
// or account for that effect. Strings that name no list are refused, with false, 0 or -1 depending
// on the function.
class LedgerListTest : public LedgerTestBase {
protected:
    // Newest first: placed 100, missed 200, received 300, placed 101,
    // forwarded 400, missed 201.
    void addSix() {
        // Added oldest first with rising times, so the list order is the reverse of these lines.
        add(Call(LEDGER_TYPE_MISSED, 1, "201"));
        add(Forwarded(2, "400", "500", "Boss"));
        add(Call(LEDGER_TYPE_PLACED, 3, "101"));
        add(Call(LEDGER_TYPE_RECEIVED, 4, "300"));
        add(Call(LEDGER_TYPE_MISSED, 5, "200"));
        add(Call(LEDGER_TYPE_PLACED, 6, "100"));
    }
};

TEST_F(LedgerListTest, ClickActionsNameTheLists) {
    // The digit in the action is a page number and not the call type: page 2 gives type 3
    // (missed), page 3 gives type 1 (placed). 0 stands for all calls and -1 for a string that
    // names no list.
    const std::vector<std::pair<std::string, int>> cases = {
        {"OpenSubPage(call_log_1)", 0},         {"OpenSubPage(call_log_2)", 3},
        {"OpenSubPage(call_log_3)", 1},         {"OpenSubPage(call_log_4)", 2},
        {"OpenSubPage(call_log_5)", 4},         {"OpenSubPage(call_log_7)", 6},
        {"OpenLedgerPage(local_contact_1)", 0}, {"OpenSubPage(call_log_0)", -1},
        {"OpenMenu(call_log.xml)", -1},         {"", -1}};
    for (const auto& c : cases)
        EXPECT_EQ(model()->GetCallTypeByClickActon(c.first), c.second) << c.first;
}

TEST_F(LedgerListTest, EachListHoldsItsTypeInOrder) {
    addSix();
    EXPECT_EQ(numbers(kAll()),
              (std::vector<std::string>{"100", "200", "300", "101", "400", "201"}));
    EXPECT_EQ(numbers(kMissed()), (std::vector<std::string>{"200", "201"}));
    EXPECT_EQ(numbers(kPlaced()), (std::vector<std::string>{"100", "101"}));
    EXPECT_EQ(numbers(kReceived()), (std::vector<std::string>{"300"}));
    EXPECT_EQ(numbers(kForwarded()), (std::vector<std::string>{"400"}));
    // Page 7 maps to the value 6, which is not -1, yet it has no rows and the page request below
    // is refused.
    EXPECT_TRUE(numbers("OpenSubPage(call_log_7)").empty());
    LedgerSimpleListData page;
    EXPECT_FALSE(model()->GetLogListByClickAction(nullptr, kAll()));
    EXPECT_FALSE(model()->GetLogListByClickAction(&page, "OpenSubPage(call_log_7)"));
    EXPECT_FALSE(model()->GetLogListByClickAction(&page, "OpenMenu(x)"));
}

TEST_F(LedgerListTest, PageRowsAndTotal) {
    addSix();
    LedgerSimpleListData page;
    // Indexes start at 0, so from 1 with a count of 2 skips 100 and returns 200 and 300.
    page.m_nIndexFrom = 1;
    page.m_nCountToGet = 2;
    ASSERT_TRUE(model()->GetLogListByClickAction(&page, kAll()));
    // The total is the size of the whole list, not the two rows returned, so the UI can tell how
    // many rows remain.
    EXPECT_EQ(page.m_nTotalCount, 6);
    ASSERT_EQ(page.m_listData.size(), 2u);
    EXPECT_EQ(page.m_listData.front().m_strNumber, "200");
    EXPECT_EQ(page.m_listData.front().m_strName, "200");  // no name: the number
    EXPECT_EQ(page.m_listData.front().m_iType, LEDGER_TYPE_MISSED);
    EXPECT_EQ(page.m_listData.front().m_tBornTick, 5);
    EXPECT_EQ(page.m_listData.back().m_strNumber, "300");
    // A negative start is refused rather than moved up to 0.
    page.m_nIndexFrom = -1;
    EXPECT_FALSE(model()->GetLogListByClickAction(&page, kAll()));
}

// With a total of 100 the paging routine cut the all-calls list (up to 400
// entries) at its 100th row; the list's own size reaches every row.
TEST_F(LedgerListTest, AllCallsPagesReachEveryRowInsteadOfStoppingAtAHundred) {
    // Each type gets exactly its limit of 100 entries, so none is pushed out. The times run from
    // 1000 for 1-0 up to 4099 for 4-99, which makes 1-0 the oldest of all.
    for (int type = 1; type <= 4; ++type)
        for (int i = 0; i < 100; ++i)
            add(Call(type, type * 1000 + i, std::to_string(type) + "-" + std::to_string(i)));
    ASSERT_EQ(model()->GetItemList().size(), 400u);
    // Rows 390 to 399 are left, so a request for 20 is cut to 10 instead of failing.
    EXPECT_EQ(numbers(kAll(), 390, 20).size(), 10u);
    EXPECT_EQ(numbers(kAll(), 399, 1), (std::vector<std::string>{"1-0"}));
    // A count of 0 asks for every row from the start index on.
    EXPECT_EQ(numbers(kAll(), 0, 0).size(), 400u);
    // The missed list has 100 rows of its own; from row 95 there are 5.
    EXPECT_EQ(numbers(kMissed(), 95, 10).size(), 5u);
}

TEST_F(LedgerListTest, DetailOfAnEntry) {
    LedgerAddItemData call = Call(LEDGER_TYPE_RECEIVED, 77, "300", "Cy");
    // 3725 seconds are 1 * 3600 + 2 * 60 + 5, shown as 01:02:05.
    call.m_iDuration = 3725;
    add(call);
    LedgerAddItemData negative = Call(LEDGER_TYPE_PLACED, 70, "301");
    // A negative duration gives an empty text, not a time with a minus sign.
    negative.m_iDuration = -1;
    add(negative);
    LedgerDetailData detail;
    // These two fields are filled beforehand to prove that the lookup leaves them as the caller
    // set them.
    detail.m_strCountryCode = "49";
    detail.m_strTime = "kept?";
    ASSERT_TRUE(model()->GetLogDetailByClickAction(&detail, kAll(), 0));
    EXPECT_EQ(detail.m_strName, "Cy");
    EXPECT_EQ(detail.m_strNumber, "300");
    EXPECT_EQ(detail.m_strServer, "far.example.test");
    EXPECT_EQ(detail.m_strLocalAccount, "1001");
    EXPECT_EQ(detail.m_strLocalServer, "sip.example.test");
    EXPECT_EQ(detail.m_tBornTick, 77);
    EXPECT_EQ(detail.m_strDuration, "01:02:05");
    EXPECT_EQ(detail.m_iType, LEDGER_TYPE_RECEIVED);
    EXPECT_EQ(detail.m_strCountryCode, "49");
    EXPECT_EQ(detail.m_strTime, "kept?");
    // The same object is used again, so the empty duration also proves that the earlier 01:02:05
    // was overwritten.
    ASSERT_TRUE(model()->GetLogDetailByClickAction(&detail, kPlaced(), 0));
    EXPECT_EQ(detail.m_strDuration, "");
    // Only one placed call exists, so index 1 is just past the end, although the list of all calls
    // has a row 1.
    EXPECT_FALSE(model()->GetLogDetailByClickAction(&detail, kPlaced(), 1));
    EXPECT_FALSE(model()->GetLogDetailByClickAction(&detail, kPlaced(), -1));
    EXPECT_FALSE(model()->GetLogDetailByClickAction(nullptr, kPlaced(), 0));
    EXPECT_FALSE(model()->GetLogDetailByClickAction(&detail, "OpenMenu(x)", 0));
}

TEST_F(LedgerListTest, DetailResetKeepsTimeAndCountryCode) {
    LedgerDetailData detail;
    detail.m_tBornTick = 5;
    detail.m_strCountryCode = "49";
    detail.m_strName = "x";
    detail.m_iType = 3;
    detail.Reset();
    // The start time survives a reset too, along with the country code; the name and the type go
    // back to empty and 0.
    EXPECT_EQ(detail.m_tBornTick, 5);
    EXPECT_EQ(detail.m_strCountryCode, "49");
    EXPECT_EQ(detail.m_strName, "");
    EXPECT_EQ(detail.m_iType, 0);
}

TEST_F(LedgerListTest, CountsOfTheLists) {
    addSix();
    EXPECT_EQ(model()->GetLogCountByClickAction(kAll()), 6);
    EXPECT_EQ(model()->GetLogCountByClickAction(kPlaced()), 2);
    EXPECT_EQ(model()->GetLogCountByClickAction(kReceived()), 1);
    // For missed and forwarded calls the count covers only the new ones. It is still 2 here, so
    // counting all calls above did not mark them seen, unlike reading their rows.
    EXPECT_EQ(model()->GetLogCountByClickAction(kMissed()), 2);
    EXPECT_EQ(model()->GetLogCountByClickAction(kForwarded()), 1);
    EXPECT_EQ(model()->GetLogCountByClickAction("OpenMenu(x)"), 0);
}

TEST_F(LedgerListTest, RemovingANewMissedCallLowersItsCount) {
    addSix();
    // Saving clears the dirty mark, so finding it set further down is due to the removal alone.
    ASSERT_TRUE(model()->SaveToFile());
    EXPECT_TRUE(model()->RemoveLog(kMissed(), 0));
    EXPECT_EQ(numbers(kMissed()), (std::vector<std::string>{"201"}));
    EXPECT_TRUE(model()->IsDirty());
    // One missed call is left, so index 5 matches no row and the removal reports false.
    EXPECT_FALSE(model()->RemoveLog(kMissed(), 5));
    EXPECT_FALSE(model()->RemoveLog("OpenMenu(x)", 0));
}

TEST_F(LedgerListTest, RemovingByIndexCountsWithinTheList) {
    addSix();
    // Index 1 of the placed list is 101, which is row 3 of all calls; taken as a row of all calls
    // it would have removed 200.
    EXPECT_TRUE(model()->RemoveLog(kPlaced(), 1));
    EXPECT_EQ(numbers(kAll()), (std::vector<std::string>{"100", "200", "300", "400", "201"}));
    EXPECT_EQ(Status(LEDGER_STATUS_MISSED), "<none>");  // viewing all calls saw them
}

TEST_F(LedgerListTest, RemovingSeveralEntries) {
    addSix();
    // The indexes refer to the list as it was before the call: 4, 0 and 2 are 400, 100 and 300.
    // Their order does not matter and 17, past the end, is skipped. Removing one by one without
    // allowing for the shift would hit the wrong rows.
    EXPECT_TRUE(model()->RemoveLogList(kAll(), {4, 0, 2, 17}));
    EXPECT_EQ(numbers(kAll()), (std::vector<std::string>{"200", "101", "201"}));
    // An empty set of indexes counts as success; only an unknown list fails.
    EXPECT_TRUE(model()->RemoveLogList(kAll(), {}));
    EXPECT_FALSE(model()->RemoveLogList("OpenMenu(x)", {0}));
}

TEST_F(LedgerListTest, RemovingSeveralMissedCallsUpdatesTheStatus) {
    addSix();
    ASSERT_EQ(Status(LEDGER_STATUS_MISSED), "2");
    // Index 1 is 201. Removing it unseen must take it out of the new count as well, so the status
    // falls from 2 to 1.
    EXPECT_TRUE(model()->RemoveLogList(kMissed(), {1}));
    EXPECT_EQ(Status(LEDGER_STATUS_MISSED), "1");
    EXPECT_EQ(model()->GetNewMissedCount(), 1);
}

TEST_F(LedgerListTest, RemovingAListOfOneTypeKeepsTheOthers) {
    addSix();
    // The type decides what goes, so the two missed calls vanish from among the others, whose
    // order stays.
    EXPECT_TRUE(model()->RemoveAllLogsByClickAction(kMissed()));
    EXPECT_EQ(numbers(kAll()), (std::vector<std::string>{"100", "300", "101", "400"}));
    EXPECT_EQ(Status(LEDGER_STATUS_MISSED), "<none>");
    EXPECT_FALSE(model()->RemoveAllLogsByClickAction("OpenMenu(x)"));
}

TEST_F(LedgerListTest, RemovingAllCallsClearsBothStatuses) {
    addSix();
    ASSERT_EQ(Status(LEDGER_STATUS_FORWARDED), "1");
    // Removing through the list of all calls has to reset missed and forwarded together, statuses
    // as well as lights.
    EXPECT_TRUE(model()->RemoveAllLogsByClickAction(kAll()));
    EXPECT_TRUE(model()->GetItemList().empty());
    EXPECT_EQ(Status(LEDGER_STATUS_MISSED), "<none>");
    EXPECT_EQ(Status(LEDGER_STATUS_FORWARDED), "<none>");
    EXPECT_FALSE(Light(BACK_LIGHT_MISSCALL));
    EXPECT_FALSE(Light(BACK_LIGHT_FORWARDCALL));
    orl::advanceClock(LEDGER_SAVE_DELAY_MS);
    EXPECT_EQ(readPhoneFile("/config/data/call_data.xml"),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root_call_log />\n");
}

TEST_F(LedgerListTest, LastCalls) {
    // With no calls the numbers are empty and the account is -1, which callers must be ready for.
    EXPECT_EQ(model()->GetLastOutCall(), "");
    EXPECT_EQ(model()->GetLastNewInCall(), "");
    EXPECT_EQ(model()->GetLastOutCallAccounId(), -1);
    addSix();
    EXPECT_EQ(model()->GetLastOutCall(), "100");
    // The newest entry, 100 at time 6, was placed and does not count; the next one, 200 at time 5,
    // does.
    EXPECT_EQ(model()->GetLastNewInCall(), "200");
    EXPECT_EQ(Ledger_GetLastOutCall(), "100");
    EXPECT_EQ(Ledger_GetLastNewInCall(), "200");
}

TEST_F(LedgerListTest, LastOutCallAccountSkipsUnusableAccounts) {
    acctest::AccountSetup down;
    down.id = 2;
    down.user = "2002";
    // This account exists but cannot place a call, so a match on its user name must not be enough.
    down.state = LS_REGISTER_FAILED;
    acctest::addAccount(down);
    acctest::AccountSetup up;
    up.id = 3;
    up.user = "3003";
    acctest::addAccount(up);
    LedgerAddItemData older = Call(LEDGER_TYPE_PLACED, 1, "100");
    older.m_strLocalSipName = "3003";
    add(older);
    LedgerAddItemData newer = Call(LEDGER_TYPE_PLACED, 2, "101");
    newer.m_strLocalSipName = "2002";
    add(newer);
    LedgerAddItemData unknown = Call(LEDGER_TYPE_PLACED, 3, "102");
    unknown.m_strLocalSipName = "nobody";
    add(unknown);
    // The search goes from the newest call back: 102 used a name no account has, 101 used account
    // 2, which failed to register, and 100 used account 3, which is returned.
    EXPECT_EQ(model()->GetLastOutCallAccounId(), 3);
    EXPECT_EQ(Ledger_GetLastOutCallAccountID(), 3);
}

TEST_F(LedgerListTest, RedialCallsTheLastPlacedNumberFromThePlacedPageOnly) {
    acctest::AccountSetup up;
    up.id = 1;
    up.user = "1001";
    acctest::addAccount(up);
    addSix();
    // Redial is tied to the placed page; from all calls it does nothing, even though the newest
    // row there is a placed call.
    model()->RedialNumberByClickAction(kAll());
    EXPECT_TRUE(talktest::callOuts().empty());
    model()->RedialNumberByClickAction("OpenSubPage(call_log_3)");
    ASSERT_EQ(talktest::callOuts().size(), 1u);
    EXPECT_EQ(talktest::callOuts()[0].number, "100");
    // The call was stored without a name, so the number stands in for it.
    EXPECT_EQ(talktest::callOuts()[0].name, "100");
    EXPECT_EQ(talktest::callOuts()[0].account, 1);
}

TEST_F(LedgerListTest, RedialWithoutPlacedCallsDoesNothing) {
    add(Call(LEDGER_TYPE_RECEIVED, 1, "300"));
    model()->RedialNumberByClickAction("OpenSubPage(call_log_3)");
    EXPECT_TRUE(talktest::callOuts().empty());
}

TEST_F(LedgerListTest, CallOutAndDialScreen) {
    model()->CallOut("123", "Ann");
    ASSERT_EQ(talktest::callOuts().size(), 1u);
    // No account is given for the call, which is passed on as -1.
    EXPECT_EQ(talktest::callOuts()[0].account, -1);
    EXPECT_EQ(talktest::callOuts()[0].name, "Ann");
    model()->EnterTalkUI("456");
    // This opens the dial screen with the number filled in and starts no call.
    EXPECT_EQ(talktest::calls(), (std::vector<std::string>{"talkLogic_EnterDialUI(456,-1,0)"}));
}

}  // namespace
