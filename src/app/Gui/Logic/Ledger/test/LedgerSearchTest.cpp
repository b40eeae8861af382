// Search of the history by digits or by name, and the most-dialled lists.
#include <random>

#include "CommonAPI.h"
#include "LedgerTestBase.h"

namespace {

// Checks the history search and the most-dialled lists, partly against rows written out by hand
// and partly against Reference, a plain second search. Tests fill a fresh model through addNamed,
// query it through the Ledger_ functions and compare what the page holds; rows turns a search page
// into "name|number" strings. Ticks are part of the test data, because they set the newest-first
// list order that decides equal call counts and where unnamed results land.
class LedgerSearchTest : public LedgerTestBase {
protected:
    // With begin and count both 0 the page asks for the whole result, as key "5" in the table
    // below shows with its five rows. The total is written only after an accepted search.
    std::vector<std::string> rows(const std::string& key, int begin = 0, int count = 0,
                                  int* total = nullptr) {
        LedgerSearchListData page;
        page.m_nIndexFrom = begin;
        page.m_nCountToGet = count;
        std::vector<std::string> out;
        // The marker row keeps a refusal apart from a search that matched nothing, which is
        // accepted and gives an empty vector.
        if (Ledger_Search(&page, key) != 1) return {"<refused>"};
        for (const LedgerSearchData& row : page.m_listData)
            out.push_back(row.m_strName + "|" + row.m_strNumber);
        if (total) *total = page.m_nTotalCount;
        return out;
    }
    void addNamed(int type, int64_t tick, const std::string& number, const std::string& name) {
        ASSERT_EQ(add(Call(type, tick, number, name)), 0);
    }
};

struct SearchCase {
    // Becomes the suffix of the test's name, so it must be unique within the table and hold only
    // letters, digits or underscores.
    const char* name;
    const char* key;
    std::vector<std::string> rows;
};

class LedgerSearchTable : public LedgerSearchTest,
                          public ::testing::WithParamInterface<SearchCase> {};

// For key "5", Bob and Bobby match by number, both Alices by 25423 and Jack by 5225, while Service
// has a 5 in neither *72 nor 7378423. Bob's two calls share name and number and give one row; the
// Alices differ in number and stay two.
TEST_P(LedgerSearchTable, RowsInOrderWithoutDuplicates) {
    addNamed(LEDGER_TYPE_RECEIVED, 1, "5551", "Bob");     // 262
    addNamed(LEDGER_TYPE_PLACED, 2, "5551", "Bob");       // the same result
    addNamed(LEDGER_TYPE_MISSED, 3, "123", "Alice");      // 25423
    addNamed(LEDGER_TYPE_RECEIVED, 4, "*72", "Service");  // 7378423
    addNamed(LEDGER_TYPE_RECEIVED, 5, "#31", "Jack");     // 5225
    addNamed(LEDGER_TYPE_PLACED, 6, "999", "Alice");      // another Alice
    addNamed(LEDGER_TYPE_RECEIVED, 7, "4455", "Bobby");   // 26229
    EXPECT_EQ(rows(GetParam().key), GetParam().rows);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, LedgerSearchTable,
    ::testing::Values(SearchCase{"DigitMatchesNumber", "555", {"Bob|5551"}},
                      SearchCase{"DigitMatchesNameDigits", "262", {"Bob|5551", "Bobby|4455"}},
                      SearchCase{"DigitMatchesBoth",
                                 "5",
                                 {"Alice|123", "Alice|999", "Bob|5551", "Bobby|4455", "Jack|#31"}},
                      SearchCase{"StarSearchesByNumber", "*7", {"Service|*72"}},
                      SearchCase{"HashSearchesByNumber", "#3", {"Jack|#31"}},
                      SearchCase{"TextMatchesNameOnly", "b", {"Bob|5551", "Bobby|4455"}},
                      SearchCase{"TextIgnoresCase", "ALI", {"Alice|123", "Alice|999"}},
                      SearchCase{"TextNeverMatchesNumbers", "a5", {}},
                      SearchCase{"NoMatch", "xyz", {}}),
    [](const ::testing::TestParamInfo<SearchCase>& info) { return std::string(info.param.name); });

TEST_F(LedgerSearchTest, EmptyKeyNullPageAndRefusedWindowGiveZero) {
    addNamed(LEDGER_TYPE_RECEIVED, 1, "5551", "Bob");
    EXPECT_EQ(Ledger_Search(nullptr, "5"), 0);
    LedgerSearchListData page;
    EXPECT_EQ(Ledger_Search(&page, ""), 0);
    page.m_nIndexFrom = -1;
    EXPECT_EQ(Ledger_Search(&page, "5"), 0);
    EXPECT_TRUE(page.m_listData.empty());
}

// Numbers 7010 to 7021 all contain "70". The names N10 to N21 are equally long, so text order is
// number order: index 10 leaves N20 and N21, fewer than the 5 asked for, while the total still
// counts all 12.
TEST_F(LedgerSearchTest, PageAndTotal) {
    for (int i = 0; i < 12; ++i)
        addNamed(LEDGER_TYPE_RECEIVED, i, "70" + std::to_string(10 + i),
                 "N" + std::to_string(10 + i));
    int total = 0;
    EXPECT_EQ(rows("70", 10, 5, &total), (std::vector<std::string>{"N20|7020", "N21|7021"}));
    EXPECT_EQ(total, 12);
}

// The comparison depends on which entry is already in the results: an unnamed result is compared
// by number, a named one by name even against an unnamed newcomer. List order therefore changes
// the outcome; with the three ticks reversed the rows would be Amy, 15, Zed.
TEST_F(LedgerSearchTest, ResultWithoutNameIsPlacedByItsNumberAlone) {
    addNamed(LEDGER_TYPE_RECEIVED, 1, "19", "Zed");
    addNamed(LEDGER_TYPE_RECEIVED, 2, "15", "");
    addNamed(LEDGER_TYPE_RECEIVED, 3, "11", "Amy");
    // In list order (11, 15, 19): the unnamed 15 goes in front of Amy, whose
    // name is greater than none; Zed|19 passes 15 by number and Amy by name.
    EXPECT_EQ(rows("1"), (std::vector<std::string>{"15|15", "Amy|11", "Zed|19"}));
}

TEST_F(LedgerSearchTest, ChangeOfTheHistoryIsSeenByTheNextSearch) {
    addNamed(LEDGER_TYPE_RECEIVED, 1, "5551", "Bob");
    EXPECT_EQ(rows("5"), (std::vector<std::string>{"Bob|5551"}));
    addNamed(LEDGER_TYPE_RECEIVED, 2, "5552", "Al");
    EXPECT_EQ(rows("5"), (std::vector<std::string>{"Al|5552", "Bob|5551"}));
    // Index 1 is the second row of the newest-first list, so this removes 5551. The next key
    // extends "5", so a search that merely narrowed the earlier rows would still show Bob.
    ASSERT_TRUE(model()->RemoveLog(kAll(), 1));
    EXPECT_EQ(rows("55"), (std::vector<std::string>{"Al|5552"}));
    LedgerUpdateData rename("5552", "", "", "Zoe");
    Ledger_UpdateLog(&rename);
    EXPECT_EQ(rows("z"), (std::vector<std::string>{"Zoe|5552"}));
}

// The results as defined: every entry tested in list order, each match put
// in front of the first result that compares greater, equal ones dropped.
std::vector<std::string> Reference(const NS_LEDGER::CLedgerModel::ItemList& items,
                                   const std::string& rawKey) {
    const std::string key = CommonAPI_StringConvert(rawKey, 1);
    const bool digits = (key[0] >= '0' && key[0] <= '9') || key[0] == '*' || key[0] == '#';
    std::vector<const NS_LEDGER::CLedgerModel::ItemData*> results;
    for (const auto& item : items) {
        bool match = digits ? CommonAPI_StringMatch(item->m_strRemoteSipName, key, false, 1) ||
                                  CommonAPI_StringMatch(item->m_strSearchKey, key, false, 1)
                            : CommonAPI_StringMatch(item->m_strRemoteDisplayName, key, false, 1);
        if (!match) continue;
        auto at = results.begin();
        bool same = false;
        for (; at != results.end(); ++at) {
            int c = 0;
            // An unnamed result skips the name and compares by number alone. With an unnamed 5551
            // in the results, a later Bob|5551 is dropped as equal; in the opposite order the
            // unnamed one goes in front of Bob.
            if (!(*at)->m_strRemoteDisplayName.empty())
                c = (*at)->m_strRemoteDisplayName.compare(item->m_strRemoteDisplayName);
            if (c == 0) c = (*at)->m_strRemoteSipName.compare(item->m_strRemoteSipName);
            if (c == 0) {
                same = true;
                break;
            }
            if (c > 0) break;
        }
        if (!same) results.insert(at, item.get());
    }
    std::vector<std::string> out;
    for (const auto* item : results)
        out.push_back((item->m_strRemoteDisplayName.empty() ? item->m_strRemoteSipName
                                                            : item->m_strRemoteDisplayName) +
                      "|" + item->m_strRemoteSipName);
    return out;
}

// Keystrokes that extend, shorten and replace the key, over histories with
// and without unnamed entries and with renamed ones (whose digit form of the
// name is the old one): every answer equals the one defined above.
TEST_F(LedgerSearchTest, KeystrokesAnswerAsAFullSearchDoes) {
    std::mt19937 random(7);
    const char* names[] = {"Ann", "ann", "Bob", "Bo", "", "Carl", "Ann Lee", "Dora", ""};
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 150; ++i) {
            std::string number = std::to_string(100 + random() % 60);
            std::string name = names[random() % (round == 0 ? 4 : 9)];
            add(Call(1 + random() % 4, random() % 1000, number, name));
        }
        if (round == 2) {
            LedgerUpdateData rename("120", "121", "", "Zara");
            Ledger_UpdateLog(&rename);
        }
        // The sequence matters: "1", "12", "123" extend the key, the second "12" shortens it and
        // "2" replaces it. "266" is Ann in keypad digits and cannot occur in a number from 100 to
        // 159, so it matches by name only.
        const char* keys[] = {"1",  "12", "123", "12",  "2", "26", "266", "a", "an", "ann",
                              "an", "b",  "bo",  "bob", "o", "5",  "53",  "#", "1"};
        for (const char* key : keys)
            EXPECT_EQ(rows(key), Reference(model()->GetItemList(), key))
                << "round " << round << " key " << key;
    }
}

// Number 100 leads with three placed calls and is named after tick 5. 400 and 200 have one call
// each, so tick 6 goes before tick 2. The received call to 300 is not counted, and 400 shows its
// number for want of a name.
TEST_F(LedgerSearchTest, MostDialledNumbersComeFirstNamedAfterTheirNewestCall) {
    addNamed(LEDGER_TYPE_PLACED, 1, "100", "Old name");
    addNamed(LEDGER_TYPE_PLACED, 2, "200", "Bea");
    addNamed(LEDGER_TYPE_PLACED, 3, "100", "");
    addNamed(LEDGER_TYPE_RECEIVED, 4, "300", "Not placed");
    addNamed(LEDGER_TYPE_PLACED, 5, "100", "New name");
    addNamed(LEDGER_TYPE_PLACED, 6, "400", "");
    LedgerSearchListData page;
    ASSERT_EQ(Ledger_SearchRecentOutCall(&page), 1);
    std::vector<std::string> got;
    for (const LedgerSearchData& row : page.m_listData)
        got.push_back(row.m_strName + "|" + row.m_strNumber);
    // Equal counts keep the order of their newest call.
    EXPECT_EQ(got, (std::vector<std::string>{"New name|100", "400|400", "Bea|200"}));
    EXPECT_EQ(page.m_nTotalCount, 3);
    EXPECT_EQ(Ledger_SearchRecentOutCall(nullptr), 0);
    LedgerSearchListData refused;
    refused.m_nCountToGet = -1;
    EXPECT_EQ(Ledger_SearchRecentOutCall(&refused), 0);
}

// Number 500 + i gets i + 1 placed calls, so 511 has twelve and 502, the tenth, has three; 501 and
// 500 drop out. Starting at index 8 leaves two rows, because the limit of ten applies before the
// window.
TEST_F(LedgerSearchTest, GlobalSearchListHasAtMostTenRowsWhateverTheCount) {
    for (int i = 0; i < 12; ++i)
        for (int n = 0; n <= i; ++n)
            addNamed(LEDGER_TYPE_PLACED, i * 100 + n, std::to_string(500 + i), "");
    SuperSearchListData page;
    page.m_nCountToGet = 3;
    ASSERT_EQ(Ledger_SuperSearchRecentOutCall(&page), 1);
    EXPECT_EQ(page.m_listData.size(), 10u);
    EXPECT_EQ(page.m_nTotalCount, 10);
    EXPECT_EQ(page.m_listData.front().m_strNumber, "511");
    EXPECT_EQ(page.m_listData.back().m_strNumber, "502");
    SuperSearchListData later;
    later.m_nIndexFrom = 8;
    ASSERT_EQ(Ledger_SuperSearchRecentOutCall(&later), 1);
    EXPECT_EQ(later.m_listData.size(), 2u);
    EXPECT_EQ(Ledger_SuperSearchRecentOutCall(nullptr), 0);
}

TEST_F(LedgerSearchTest, GlobalSearchListOfFewGroups) {
    addNamed(LEDGER_TYPE_PLACED, 1, "100", "Ann");
    SuperSearchListData page;
    ASSERT_EQ(Ledger_SuperSearchRecentOutCall(&page), 1);
    ASSERT_EQ(page.m_listData.size(), 1u);
    EXPECT_EQ(page.m_listData.front().m_strName, "Ann");
    EXPECT_EQ(page.m_nTotalCount, 1);
}

}  // namespace
