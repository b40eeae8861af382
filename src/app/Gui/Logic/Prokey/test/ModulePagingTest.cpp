// Page sizes, pages of keys, floating and locked keys.
#include "ProkeyTestBase.h"

namespace {

const char* const kLineKeys = "/config/data/linekey.xml";

// Load comes before SetPerPageCount in these tests, because the page size can depend on which keys
// are configured.
class ModulePaging : public ProkeyTestBase {
protected:
    // count items; the 1-based positions in configured are speed dials, the
    // rest N/A; lock gives line keys with that lock type at 1-based positions.
    void Load(CProkeyModule& module, int count, std::vector<int> configured,
              std::vector<std::pair<int, int>> locks = {}) {
        std::vector<std::string> items;
        // Positions count from 1 here while the module's queries count keys from 0, so position 12
        // is key 11.
        for (int p = 1; p <= count; ++p) {
            std::string item = "<item type=\"0\"/>";
            for (int c : configured)
                if (c == p) item = "<item type=\"13\"><itemdata value=\"1\"/></item>";
            // Runs after the speed dials, so a position named in both lists ends as a line key.
            for (auto& l : locks)
                if (l.first == p)
                    item = "<item type=\"15\"><itemdata value=\"" + std::to_string(l.second) +
                           "\"/></item>";
            items.push_back(item);
        }
        WriteKeys(kLineKeys, items);
        module.LoadFromFile(kLineKeys);
    }
};

// Position 12 is key 11, outside the first ten keys, so a page of ten shrinks to nine.
TEST_F(ModulePaging, AConfiguredKeyBeyondTheFirstPageTakesOnePlaceForThePageSwitch) {
    CProkeyModule module(PMT_LINE_KEY, -1);
    Load(module, 25, {1, 12});
    module.SetPerPageCount(10);
    EXPECT_EQ(module.GetPerPageCount(), 9);
    // With nine keys a page, key 9 is on page 9 / 9 + 1 = 2, key 8 is still on page 1 and key 24
    // is on page 24 / 9 + 1 = 3.
    EXPECT_EQ(module.QueryProkeyLocalPage(9, nullptr), 2);
    EXPECT_EQ(module.QueryProkeyLocalPage(8, nullptr), 1);
    EXPECT_EQ(module.QueryProkeyLocalPage(24, nullptr), 3);
    module.Clear();
}

// The edge case of the rule above: keys 0 to 9 fill the page exactly, none lies beyond it, and all
// ten places stay keys.
TEST_F(ModulePaging, KeysOnTheFirstPageOnlyKeepThePageSize) {
    CProkeyModule module(PMT_LINE_KEY, -1);
    Load(module, 25, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    module.SetPerPageCount(10);
    EXPECT_EQ(module.GetPerPageCount(), 10);
    EXPECT_EQ(module.QueryProkeyLocalPage(9, nullptr), 1);
    EXPECT_EQ(module.QueryProkeyLocalPage(10, nullptr), 2);
    module.Clear();
}

TEST_F(ModulePaging, OnlyTheLineKeyModuleCorrectsItsPageSize) {
    CProkeyModule module(PMT_EXP_38, 0);
    Load(module, 25, {12});
    module.SetPerPageCount(10);
    EXPECT_EQ(module.GetPerPageCount(), 10);
    // A size of -1 puts all the records on one page, here 25.
    module.SetPerPageCount(-1);
    EXPECT_EQ(module.GetPerPageCount(), 25);
    module.Clear();
}

TEST_F(ModulePaging, PageQueriesOutsideTheRecords) {
    CProkeyModule module(PMT_LINE_KEY, -1);
    Load(module, 5, {1});
    EXPECT_EQ(module.QueryProkeyLocalPage(0, nullptr), -1) << "no page size yet";
    module.SetPerPageCount(10);
    // An arbitrary start value that shows whether the out-parameter was written. A refused query
    // leaves it alone, while a valid one stores the key's lock type, 0 for an N/A key.
    int lock = -7;
    EXPECT_EQ(module.QueryProkeyLocalPage(-1, &lock), -1);
    EXPECT_EQ(module.QueryProkeyLocalPage(5, &lock), -1);
    EXPECT_EQ(lock, -7);
    EXPECT_EQ(module.QueryProkeyLocalPage(4, &lock), 1);
    EXPECT_EQ(lock, 0);
    module.Clear();
}

// A lock type of 1 makes a key floating, and the result is its page counted from 1. Positions 2
// and 11 are keys 1 and 10. Key 2 is a line key with lock type 0, so it gives -1 and leaves the
// out-parameter as it was.
TEST_F(ModulePaging, FloatingKeys) {
    CProkeyModule module(PMT_LINE_KEY, -1);
    Load(module, 12, {}, {{2, 1}, {11, 1}, {3, 0}});
    module.SetPerPageCount(5);
    int lock = -1;
    EXPECT_EQ(module.QueryIsFloatProkey(1, &lock), 1);
    EXPECT_EQ(lock, 1);
    EXPECT_EQ(module.QueryIsFloatProkey(10, nullptr), 3);
    lock = -1;
    EXPECT_EQ(module.QueryIsFloatProkey(2, &lock), -1);
    EXPECT_EQ(lock, -1);
    EXPECT_EQ(module.QueryIsFloatProkey(40, &lock), -1);
    module.Clear();
}

struct LockCase {
    const char* name;
    // Counts from 0, unlike the positions in locks.
    int key;
    std::vector<std::pair<int, int>> locks;  // 1-based position, lock type
    int expected;
    // The lock type of the queried key itself, not of the locked key that was found. It stays at
    // -1 when the key is out of range.
    int lockOut;
};
void PrintTo(const LockCase& c, std::ostream* os) { *os << c.name; }

class LockTable : public ModulePaging, public ::testing::WithParamInterface<LockCase> {};

// With five keys a page, key 6 shares its column with keys 1 and 11. A lock at position 3 is key
// 2, in the next column, so that row finds nothing.
TEST_P(LockTable, LockedKeyOfTheColumn) {
    const LockCase& c = GetParam();
    CProkeyModule module(PMT_EXP_38, 0);  // no page-size correction
    Load(module, 15, {}, c.locks);
    module.SetPerPageCount(5);
    int lock = -1;
    EXPECT_EQ(module.QueryLockProkey(c.key, &lock), c.expected);
    EXPECT_EQ(lock, c.lockOut);
    module.Clear();
}

// Rows without a locked key; an expansion module keeps its page size as set.
INSTANTIATE_TEST_SUITE_P(Columns, LockTable,
                         ::testing::Values(LockCase{"NoneInTheColumn", 6, {{3, 1}}, -1, 0},
                                           LockCase{"OutOfRange", 40, {}, -1, -1},
                                           LockCase{"NegativeKey", -1, {}, -1, -1}),
                         [](const ::testing::TestParamInfo<LockCase>& info) {
                             return std::string(info.param.name);
                         });

// The column is the key index modulo the page size: 6, 11 and 1 all give 1, the place of the
// locked key, and 7 gives 2.
TEST_F(ModulePaging, LockedLineKeyInTheSameColumn) {
    CProkeyModule module(PMT_LINE_KEY, -1);
    // Position 1 (key 1) locked; key 6 is in its column with five per page.
    Load(module, 15, {}, {{2, 2}});
    module.SetPerPageCount(5);
    EXPECT_EQ(module.GetPerPageCount(), 5);
    int lock = -1;
    EXPECT_EQ(module.QueryLockProkey(6, &lock), 1);
    // Key 6 is not locked itself, so 0 comes back although the locked key 1 was found.
    EXPECT_EQ(lock, 0);
    EXPECT_EQ(module.QueryLockProkey(11, nullptr), 1);
    EXPECT_EQ(module.QueryLockProkey(1, &lock), 1);
    EXPECT_EQ(lock, 2);
    EXPECT_EQ(module.QueryLockProkey(7, nullptr), -1) << "another column";
    module.Clear();
}

TEST_F(ModulePaging, LockedKeyAfterInTheColumn) {
    CProkeyModule module(PMT_LINE_KEY, -1);
    // Key 3 locked and configured beyond a first page of three, so two keys
    // fit a page: key 1's column holds 1, 3, 5 ...
    Load(module, 9, {}, {{4, 2}});
    module.SetPerPageCount(3);
    EXPECT_EQ(module.GetPerPageCount(), 2);
    // The search goes both ways along the column: key 1 finds the locked key behind it, key 7 the
    // same key before it. Key 0 is in the other column.
    EXPECT_EQ(module.QueryLockProkey(1, nullptr), 3);
    EXPECT_EQ(module.QueryLockProkey(7, nullptr), 3);
    EXPECT_EQ(module.QueryLockProkey(0, nullptr), -1);
    module.Clear();
}

TEST_F(ModulePaging, RecordRanges) {
    CProkeyModule module(PMT_LINE_KEY, -1);
    Load(module, 5, {2});
    std::vector<ProkeyLogicData> list(1);
    EXPECT_FALSE(module.GetProkeyAttrib(5, 2, list));
    EXPECT_EQ(list.size(), 1u) << "an index out of range leaves the list";
    // Ten records are asked for from index 3, but only indexes 3 and 4 exist. The count is cut to
    // fit, and the old content of the list is replaced.
    EXPECT_TRUE(module.GetProkeyAttrib(3, 10, list));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].iKeyIndex, 3);
    EXPECT_EQ(list[1].iKeyIndex, 4);
    // A count of 0 also returns false but empties the list, so false alone does not tell a caller
    // whether the list was kept.
    EXPECT_FALSE(module.GetProkeyAttrib(1, 0, list));
    EXPECT_TRUE(list.empty());
    ProkeyLogicData record;
    EXPECT_FALSE(module.GetProkeyAttrib(-1, record));
    EXPECT_TRUE(module.GetProkeyAttrib(1, record));
    EXPECT_EQ(record.eType, PT_SPEED_DIAL);
    // Both indexes are out of range, and both get the same answer.
    EXPECT_EQ(module.findProkeyData(9), module.findProkeyData(-1));
    module.Clear();
}

}  // namespace
