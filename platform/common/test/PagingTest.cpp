#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "CommonAPI.h"

namespace {

struct WindowCase {
    int begin;
    int count;
    int total;
    bool ok;
    int from;
    int to;
};

void PrintTo(const WindowCase& c, std::ostream* os) {
    *os << ::testing::PrintToString(std::to_string(c.begin) + "," + std::to_string(c.count) + "," +
                                    std::to_string(c.total));
}

class PagingWindow : public ::testing::TestWithParam<WindowCase> {};

TEST_P(PagingWindow, GivesTheHalfOpenWindowOrRefuses) {
    const WindowCase& c = GetParam();
    int from = -77;
    int to = -77;
    EXPECT_EQ(c.ok, CommonAPI_GetFromAndToIndex(&from, &to, c.begin, c.count, c.total));
    if (c.ok) {
        EXPECT_EQ(c.from, from);
        EXPECT_EQ(c.to, to);
    } else {
        EXPECT_EQ(-77, from) << "a refusal leaves the outputs alone";
        EXPECT_EQ(-77, to);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Windows, PagingWindow,
    ::testing::Values(WindowCase{0, 10, 25, true, 0, 10},    // first page
                      WindowCase{10, 10, 25, true, 10, 20},  // a middle page
                      WindowCase{20, 10, 25, true, 20, 25},  // last page, cut at the end
                      WindowCase{0, 100, 5, true, 0, 5},     // a large count on a short list
                      WindowCase{0, 0, 5, true, 0, 5},       // count 0: every row from begin
                      WindowCase{3, 0, 5, true, 3, 5},       // count 0 from a later row
                      WindowCase{5, 3, 5, true, 5, 5},       // begin at the end: empty window
                      WindowCase{9, 3, 5, true, 5, 5},       // begin beyond the end: empty window
                      WindowCase{0, 5, 0, true, 0, 0},       // nothing there
                      WindowCase{0, 0, 0, true, 0, 0},       // nothing there, every row asked for
                      WindowCase{4, 1, 5, true, 4, 5},       // one row, the last
                      WindowCase{0, 10, 100, true, 0, 10},   // the call log's fixed total
                      WindowCase{0, 10, 16777215, true, 0, 10},  // the remote search's ceiling
                      WindowCase{INT_MAX - 1, INT_MAX, INT_MAX, true, INT_MAX - 1,
                                 INT_MAX},                   // no overflow
                      WindowCase{-1, 10, 25, false, 0, 0},   // negative begin
                      WindowCase{0, -1, 25, false, 0, 0},    // negative count
                      WindowCase{0, 10, -1, false, 0, 0}));  // negative total

TEST(Paging, RefusesNullOutputs) {
    int value = 3;
    EXPECT_FALSE(CommonAPI_GetFromAndToIndex(nullptr, &value, 0, 1, 5));
    EXPECT_FALSE(CommonAPI_GetFromAndToIndex(&value, nullptr, 0, 1, 5));
    EXPECT_EQ(3, value);
}

TEST(Paging, ReferenceFormFillsTheSameWindow) {
    int from = 0;
    int to = 0;
    ASSERT_TRUE(CommonAPI_GetFromAndToIndex(from, to, 2, 2, 5));
    EXPECT_EQ(2, from);
    EXPECT_EQ(4, to);
}

// A list walk the way every caller pages: positions in [from, to) delivered.
TEST(Paging, WalkDeliversEachRowOnceAcrossPages) {
    const int total = 23;
    std::vector<int> seen;
    for (int begin = 0; begin < total + 10; begin += 5) {
        int from = 0;
        int to = 0;
        ASSERT_TRUE(CommonAPI_GetFromAndToIndex(&from, &to, begin, 5, total));
        for (int p = 0; p < total && p < to; ++p) {
            if (p >= from) {
                seen.push_back(p);
            }
        }
    }
    ASSERT_EQ(static_cast<size_t>(total), seen.size());
    for (int p = 0; p < total; ++p) {
        EXPECT_EQ(p, seen[static_cast<size_t>(p)]);
    }
}

}  // namespace
