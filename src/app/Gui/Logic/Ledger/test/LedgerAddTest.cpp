// Adding calls: the order by start time, the limit of 100 calls per type,
// and which missed calls are recorded and counted.
#include "LedgerTestBase.h"

namespace {

// One row of the table: the calls are added in the order given, results holds the answer to each,
// 0 for recorded and -1 for refused, and the rest describes the model after the last one.
struct AddCase {
    const char* name;
    // Accounts: user "1001" keeps missed calls, "1002" does not.
    std::vector<LedgerAddItemData> calls;
    std::vector<int> results;
    std::vector<std::string> entries;  // "type:number:tick", newest first
    int newMissed;
    int newForwarded;
};

// Types are 1 placed, 2 received, 3 missed and 4 forwarded. The default user keeps missed calls,
// so a case names another user only when the account matters.
LedgerAddItemData C(int type, int64_t tick, const std::string& number,
                    const std::string& user = "1001") {
    LedgerAddItemData call;
    call.m_iType = type;
    call.m_tBornTick = tick;
    call.m_strRemoteSipName = number;
    call.m_strLocalSipName = user;
    call.m_strLocalSipServer = "sip.example.test";
    return call;
}

std::vector<AddCase> Cases() {
    std::vector<AddCase> cases;
    cases.push_back({"NewestFirst",
                     {C(1, 10, "a"), C(2, 30, "b"), C(3, 20, "c")},
                     {0, 0, 0},
                     {"2:b:30", "3:c:20", "1:a:10"},
                     1,
                     0});
    // Calls of the same time go behind those already there, so a, b and c stay in arrival order
    // below the newer d.
    cases.push_back({"EqualTimesKeepTheirArrivalOrder",
                     {C(2, 10, "a"), C(1, 10, "b"), C(3, 10, "c"), C(2, 11, "d")},
                     {0, 0, 0, 0},
                     {"2:d:11", "2:a:10", "1:b:10", "3:c:10"},
                     1,
                     0});
    cases.push_back({"TypesOutsideOneToFourAreRefused",
                     {C(0, 1, "a"), C(5, 2, "b"), C(-1, 3, "c"), C(4, 4, "d")},
                     {-1, -1, -1, 0},
                     {"4:d:4"},
                     0,
                     1});
    // Only the missed call of 1002 is refused; its received call is recorded. The account's
    // setting does not touch other types.
    cases.push_back({"MissedCallOfAnAccountKeepingNoneIsRefused",
                     {C(3, 1, "a", "1002"), C(2, 2, "b", "1002"), C(3, 3, "c", "1001")},
                     {-1, 0, 0},
                     {"3:c:3", "2:b:2"},
                     1,
                     0});
    // User 9999 is not set up by the test. A missed call is refused only for a known account that
    // keeps none.
    cases.push_back(
        {"MissedCallOfAnUnknownAccountIsRecorded", {C(3, 1, "a", "9999")}, {0}, {"3:a:1"}, 1, 0});
    // 100 missed calls at times 1..100, then one older than all of them: the
    // oldest kept one (time 1) goes, the new one takes the end.
    {
        // The ticks run from 101 to 200 and the late call has 5. m1 is dropped although it is
        // newer than the call that replaces it: room is made before the new call is placed.
        AddCase limit{"HundredthOfATypeGivesWayEvenToAnOlderCall", {}, {}, {}, 100, 0};
        for (int i = 1; i <= 100; ++i) {
            limit.calls.push_back(C(3, 100 + i, "m" + std::to_string(i)));
            limit.results.push_back(0);
        }
        limit.calls.push_back(C(3, 5, "old"));
        limit.results.push_back(0);
        // m100 down to m2 are 99 entries, and the late call makes 100. The new-missed count stays
        // at 100 as well.
        for (int i = 100; i >= 2; --i)
            limit.entries.push_back("3:m" + std::to_string(i) + ":" + std::to_string(100 + i));
        limit.entries.push_back("3:old:5");
        cases.push_back(limit);
    }
    // The limit counts one type only: other types stay.
    {
        // Each received call is older than the one before: r1 has tick 100, r100 has 1 and r101
        // has 0. The list ends with 101 entries, 100 received and the placed one.
        AddCase other{"LimitLeavesOtherTypesAlone", {C(1, 1000, "placed")}, {0}, {}, 0, 0};
        other.entries.push_back("1:placed:1000");
        for (int i = 1; i <= 101; ++i) {
            other.calls.push_back(C(2, 101 - i, "r" + std::to_string(i)));
            other.results.push_back(0);
            // r100 is left out because it is the oldest when r101 arrives.
            if (i <= 99)
                other.entries.push_back("2:r" + std::to_string(i) + ":" + std::to_string(101 - i));
        }
        // The 101st (time 0) arrives when 100 are kept: the 100th (time 1)
        // goes and the new one is the last.
        other.entries.push_back("2:r101:0");
        cases.push_back(other);
    }
    return cases;
}

class LedgerAddTable : public LedgerTestBase, public ::testing::WithParamInterface<AddCase> {};

// Sets up both accounts for each case, adds the calls and compares the answers, the list and the
// counters. An account that a case does not use has no effect on it.
TEST_P(LedgerAddTable, OrderLimitAndMissedAccount) {
    acctest::AccountSetup keeps;
    keeps.id = 0;
    keeps.user = "1001";
    acctest::addAccount(keeps);
    acctest::AccountSetup keepsNone;
    keepsNone.id = 1;
    keepsNone.user = "1002";
    keepsNone.saveMissLedger = false;
    acctest::addAccount(keepsNone);

    const AddCase& c = GetParam();
    std::vector<int> results;
    for (const LedgerAddItemData& call : c.calls) results.push_back(add(call));
    EXPECT_EQ(results, c.results);
    EXPECT_EQ(entries(), c.entries);
    EXPECT_EQ(model()->GetNewMissedCount(), c.newMissed);
    EXPECT_EQ(model()->GetNewForwardedCount(), c.newForwarded);
    // The count asked for by action has to agree with the model's own counter.
    EXPECT_EQ(model()->GetLogCountByClickAction(kMissed()), c.newMissed);
    EXPECT_EQ(model()->GetLogCountByClickAction(kForwarded()), c.newForwarded);
}

// The case names become test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Calls, LedgerAddTable, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<AddCase>& info) {
                             return std::string(info.param.name);
                         });

class LedgerAddTest : public LedgerTestBase {};

// A refused call must leave no trace: no entry, no status, and no change that would need saving.
TEST_F(LedgerAddTest, SaveSwitchOffRefusesEveryCall) {
    configParser_SetConfigInt("SaveLedgerSwitch", 0);
    EXPECT_EQ(add(Call(LEDGER_TYPE_MISSED, 1, "100")), -1);
    EXPECT_TRUE(entries().empty());
    EXPECT_FALSE(model()->IsDirty());
    EXPECT_EQ(Status(LEDGER_STATUS_MISSED), "<none>");
}

// The second call updates the same status, whose text is the running count, not a notice for each
// call.
TEST_F(LedgerAddTest, MissedCallRaisesStatusWithItsCountAndTheBacklight) {
    EXPECT_EQ(add(Call(LEDGER_TYPE_MISSED, 1, "100")), 0);
    EXPECT_EQ(add(Call(LEDGER_TYPE_MISSED, 2, "101")), 0);
    EXPECT_EQ(Status(LEDGER_STATUS_MISSED), "2");
    EXPECT_TRUE(Light(BACK_LIGHT_MISSCALL));
    EXPECT_EQ(Status(LEDGER_STATUS_FORWARDED), "<none>");
    EXPECT_FALSE(Light(BACK_LIGHT_FORWARDCALL));
    EXPECT_TRUE(Logged("Current missed call count: 2\n"));
}

TEST_F(LedgerAddTest, ForwardedCallRaisesItsOwnStatus) {
    EXPECT_EQ(add(Forwarded(1, "100", "200", "Boss")), 0);
    EXPECT_EQ(Status(LEDGER_STATUS_FORWARDED), "1");
    EXPECT_TRUE(Light(BACK_LIGHT_FORWARDCALL));
    EXPECT_EQ(Status(LEDGER_STATUS_MISSED), "<none>");
    EXPECT_TRUE(Logged("Call log: forwarder name is Boss\n"));
}

TEST_F(LedgerAddTest, PlacedAndReceivedCallsRaiseNothing) {
    add(Call(LEDGER_TYPE_PLACED, 1, "100"));
    add(Call(LEDGER_TYPE_RECEIVED, 2, "101"));
    EXPECT_EQ(Status(LEDGER_STATUS_MISSED), "<none>");
    EXPECT_FALSE(Light(BACK_LIGHT_MISSCALL));
}

// The ticks are 1000 to 1099, so the call at 5000 pushes out the one at 1000, which was still
// counted as new.
TEST_F(LedgerAddTest, MissedCallsDroppedByTheLimitLeaveTheCount) {
    for (int i = 0; i < 100; ++i) add(Call(LEDGER_TYPE_MISSED, 1000 + i, std::to_string(i)));
    EXPECT_EQ(model()->GetNewMissedCount(), 100);
    add(Call(LEDGER_TYPE_MISSED, 5000, "new"));
    // One dropped, one added: the count of new calls equals the new entries.
    EXPECT_EQ(model()->GetNewMissedCount(), 100);
    EXPECT_EQ(model()->GetItemList().size(), 100u);
}

// No contact is added here, so the name given with the call is used. Its search key spells the
// name on the keypad: C and a are 2, both l are 5, e is 3 and r is 7.
TEST_F(LedgerAddTest, NameComesFromTheContactsOrElseTheCall) {
    add(Call(LEDGER_TYPE_RECEIVED, 1, "100", "Caller"));
    EXPECT_EQ(nameOf("100"), "Caller");
    EXPECT_EQ(model()->GetItemList().front()->m_strSearchKey, "225537");
}

}  // namespace
