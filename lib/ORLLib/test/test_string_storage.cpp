// Blocks, capacities, growth, truncation and the unknown length.
#include <gtest/gtest.h>

#include <string>

#include "StringBlockCounts.h"
#include "_chString.h"
#include "check_counter.h"

using ORL_StringHelper::chStringA;
using ORL_StringHelper::dynamicAlloc;

// Both counters are read before the scope and compared after it, so blocks held elsewhere do not
// disturb the result. Equal values show that constructing, reading and destroying an empty string
// never touches a block, which is why getStringData() is null while the text still reads as "".
TEST(StringStorage, DefaultStringHasNoBlockAndReadsEmpty) {
    long nBlocks = phonetest::StringBlocksLive();
    long nCalls = phonetest::StringBlockReallocCalls();
    {
        chStringA s;
        const char* p = s;
        ASSERT_NE(p, nullptr);
        EXPECT_STREQ(p, "");
        EXPECT_EQ(s.GetLength(), 0);
        EXPECT_TRUE(s.IsEmpty());
        EXPECT_EQ(s.getStringData(), nullptr);
    }
    EXPECT_EQ(phonetest::StringBlocksLive(), nBlocks);
    EXPECT_EQ(phonetest::StringBlockReallocCalls(), nCalls);
}

TEST(StringStorage, BlockSitsTwelveBytesBeforeTheText) {
    chStringA s("abc");
    ASSERT_NE(s.getStringData(), nullptr);
    // The text pointer and the block pointer differ by a fixed 12-byte header, so one can be
    // computed from the other.
    EXPECT_EQ(reinterpret_cast<const char*>(s.getStringData()) + 12, static_cast<const char*>(s));
    // A capacity leaves out the terminator: 12 header bytes, 16 characters and a zero make 29
    // bytes, which fit in 32. For 48 characters the sum is 61, which fits in 64.
    EXPECT_EQ(chStringA::StringData::BlockBytes(16), 32u);
    EXPECT_EQ(chStringA::StringData::BlockBytes(48), 64u);
}

TEST(StringStorage, PrepareZeroOnEmptyStringGivesCapacity16) {
    chStringA s;
    ASSERT_NE(s.PrepareTextBuffer(0), nullptr);
    EXPECT_EQ(Capacity(s), 16);
    EXPECT_EQ(RefCount(s), 1);
    EXPECT_EQ(s.getStringData()->m_nLength, 0);
    // The bound is inclusive because index 16 is the terminator's place just past the 16 usable
    // characters.
    for (int i = 0; i <= 16; ++i) {
        EXPECT_EQ(static_cast<const char*>(s)[i], 0) << i;
    }
}

// A requested length and the capacity the new block must get, both in characters without the
// terminator.
struct CapacityCase {
    int nLength;
    int nCapacity;
};

class StringCapacity : public ::testing::TestWithParam<CapacityCase> {};

TEST_P(StringCapacity, NewBlockRoundsUpTo16) {
    chStringA s;
    ASSERT_NE(s.PrepareTextBuffer(GetParam().nLength), nullptr);
    EXPECT_EQ(Capacity(s), GetParam().nCapacity);
    // Asking for room does not create text: the length stays 0 even after a request for 100
    // characters.
    EXPECT_EQ(s.GetLength(), 0);
    EXPECT_TRUE(ZeroTail(s));
}

// Capacities are multiples of 16 with a minimum of 16, so -1 and 0 still yield a block. 16 fits
// exactly, 17 moves on to 32, and 100 becomes 112, which is 7 times 16.
INSTANTIATE_TEST_SUITE_P(Sizes, StringCapacity,
                         ::testing::Values(CapacityCase{-1, 16}, CapacityCase{0, 16},
                                           CapacityCase{1, 16}, CapacityCase{15, 16},
                                           CapacityCase{16, 16}, CapacityCase{17, 32},
                                           CapacityCase{100, 112}));

TEST(StringStorage, RoundingTo16) {
    // The plain rounding leaves 0 at 0, so the minimum capacity of 16 for an empty request does
    // not come from this function.
    EXPECT_EQ(ORL_StringHelper::chRound16(0), 0);
    EXPECT_EQ(ORL_StringHelper::chRound16(1), 16);
    EXPECT_EQ(ORL_StringHelper::chRound16(16), 16);
    EXPECT_EQ(ORL_StringHelper::chRound16(17), 32);
}

// A count of -1 takes the whole text. bBlock says whether the string should own a block
// afterwards; empty results are expected to have none.
struct ConstructCase {
    const char* pText;
    int nCount;
    const char* pExpected;
    bool bBlock;
};

class StringConstruct : public ::testing::TestWithParam<ConstructCase> {};

TEST_P(StringConstruct, CopiesTheGivenCharacters) {
    const ConstructCase& c = GetParam();
    chStringA s(c.pText, c.nCount);
    EXPECT_STREQ(s, c.pExpected);
    // The length follows the characters really copied, not the count: "hi" with a count of 10
    // gives 2, and "hello" with a count of 3 gives 3.
    EXPECT_EQ(s.GetLength(), static_cast<int>(strlen(c.pExpected)));
    EXPECT_EQ(s.getStringData() != nullptr, c.bBlock);
    EXPECT_TRUE(ZeroTail(s));
}

INSTANTIATE_TEST_SUITE_P(Texts, StringConstruct,
                         ::testing::Values(ConstructCase{"hello", -1, "hello", true},
                                           ConstructCase{"hello", 3, "hel", true},
                                           ConstructCase{"hello", 0, "", false},
                                           ConstructCase{"", -1, "", false},
                                           ConstructCase{nullptr, -1, "", false},
                                           ConstructCase{"hi", 10, "hi", true}));

TEST(StringStorage, CopyTextFromSizesTheBlockByTheCount) {
    chStringA s;
    // The block is sized from the count before the text's own end matters: 40 rounds up to 48,
    // although only one character is stored.
    s.CopyTextFrom("x", 40);
    EXPECT_TRUE(Holds(s, "x", 48));
}

// A zero count, an empty text and a null pointer all empty the string. It is refilled with "abc"
// between the steps, so each of them has something to clear.
TEST(StringStorage, CountZeroAndEmptyTextClear) {
    chStringA s("abc");
    s.CopyTextFrom("xyz", 0);
    EXPECT_STREQ(s, "");
    EXPECT_EQ(s.GetLength(), 0);
    s = "abc";
    s = "";
    EXPECT_STREQ(s, "");
    EXPECT_EQ(s.GetLength(), 0);
    s = "abc";
    // The cast picks the assignment from a character pointer; a bare nullptr has a type of its
    // own.
    s = static_cast<const char*>(nullptr);
    EXPECT_TRUE(s.IsEmpty());
}

TEST(StringStorage, ClearOnPrivateBlockKeepsItsCapacity) {
    chStringA s(std::string(40, 'a').c_str());
    ASSERT_EQ(Capacity(s), 48);
    // The block's address is kept to show that Clear() empties an unshared block in place, so
    // later text of up to 48 characters needs no new one.
    chStringA::StringData* pBlock = s.getStringData();
    s.Clear();
    EXPECT_EQ(s.getStringData(), pBlock);
    EXPECT_EQ(Capacity(s), 48);
    EXPECT_EQ(s.GetLength(), 0);
    EXPECT_TRUE(ZeroTail(s));
}

TEST(StringStorage, ClearWithUnknownLengthZeroesTheWholeText) {
    chStringA s("abcdefghijkl");
    // A stored length of -1 marks the length as unknown. Clear() then cannot rely on the field to
    // tell how much text there is, yet all 12 characters must go, and the field must end at 0.
    s.getStringData()->m_nLength = -1;
    s.Clear();
    EXPECT_EQ(s.getStringData()->m_nLength, 0);
    for (int i = 0; i <= Capacity(s); ++i) {
        EXPECT_EQ(static_cast<const char*>(s)[i], 0) << i;
    }
}

TEST(StringStorage, ClearWithoutBlockDoesNothing) {
    chStringA s;
    s.Clear();
    EXPECT_EQ(s.getStringData(), nullptr);
}

TEST(StringStorage, UnknownLengthIsRecountedAndStored) {
    chStringA s("hello");
    // Reading the length counts the characters up to the zero and writes the result back, so the
    // field holds 5 again and not -1.
    s.getStringData()->m_nLength = -1;
    EXPECT_EQ(s.GetLength(), 5);
    EXPECT_EQ(s.getStringData()->m_nLength, 5);
}

TEST(StringStorage, GrowthKeepsTheZeroTailAndTheText) {
    chStringA s("a");
    ASSERT_EQ(Capacity(s), 16);
    long nBlocks = phonetest::StringBlocksLive();
    // One character plus 30 makes 31, which no longer fits in 16 and rounds up to a capacity of
    // 32.
    s += std::string(30, 'b').c_str();
    EXPECT_EQ(Capacity(s), 32);
    EXPECT_EQ(s.GetLength(), 31);
    EXPECT_EQ(std::string(s), "a" + std::string(30, 'b'));
    EXPECT_TRUE(ZeroTail(s));
    // An unchanged count of live blocks means that growth left no old block behind.
    EXPECT_EQ(phonetest::StringBlocksLive(), nBlocks);
}

TEST(StringStorage, GrowthOfPrivateBlockKeepsItsLength) {
    chStringA s("abc");
    // Growing changes the capacity only: 100 rounds up to 112, while the length stays 3 and the
    // text survives the move.
    ASSERT_NE(s.PrepareTextBuffer(100), nullptr);
    EXPECT_EQ(Capacity(s), 112);
    EXPECT_EQ(s.GetLength(), 3);
    EXPECT_STREQ(s, "abc");
    EXPECT_TRUE(ZeroTail(s));
}

TEST(StringStorage, TruncationCutsTheTextAndZeroesTheTail) {
    chStringA s("abcdefghij");
    // A request shorter than the current length cuts the text there. The capacity stays 16, since
    // the block is never shrunk for it.
    ASSERT_NE(s.PrepareTextBuffer(3), nullptr);
    EXPECT_TRUE(Holds(s, "abc", 16));
}

TEST(StringStorage, TruncationWithUnknownLengthZeroesToTheCapacity) {
    chStringA s("abcdefghij");
    s.getStringData()->m_nLength = -1;
    ASSERT_NE(s.PrepareTextBuffer(4), nullptr);
    // The field is read directly before GetLength() is called, because GetLength() would recount
    // and replace the -1. Truncation thus keeps an unknown length unknown, and the recount finds 4
    // from the new terminator.
    EXPECT_EQ(s.getStringData()->m_nLength, -1);
    EXPECT_EQ(s.GetLength(), 4);
    EXPECT_STREQ(s, "abcd");
    EXPECT_TRUE(ZeroTail(s));
}

TEST(StringStorage, PrepareWithinLengthOrNegativeLeavesPrivateBlockAlone) {
    chStringA s("abc");
    chStringA::StringData* pBlock = s.getStringData();
    // 10 is more than the length of 3 but within the capacity of 16, so there is nothing to cut or
    // grow. -1 asks for no particular length and returns the same block.
    EXPECT_EQ(s.PrepareTextBuffer(10), pBlock);
    EXPECT_EQ(s.PrepareTextBuffer(-1), pBlock);
    EXPECT_STREQ(s, "abc");
    EXPECT_EQ(s.GetLength(), 3);
}

// A block grows when the length reaches 1, 17, 33 and so on up to 145, which is 10 times for 160
// characters. The first allocation counts too, as the string starts without a block.
TEST(StringStorage, RepeatedAppendsReallocateOncePer16Characters) {
    chStringA s;
    long nCalls = phonetest::StringBlockReallocCalls();
    for (int i = 0; i < 160; ++i) {
        s += 'x';
    }
    EXPECT_EQ(s.GetLength(), 160);
    EXPECT_EQ(phonetest::StringBlockReallocCalls() - nCalls, 10);
    EXPECT_TRUE(ZeroTail(s));
}

TEST(StringStorage, DestroyingTheLastCopyFreesTheBlock) {
    long nBlocks = phonetest::StringBlocksLive();
    {
        chStringA a("abc");
        chStringA b(a);
        chStringA c;
        c = b;
        // Copy construction and assignment both share the block, so three strings add one block.
        // It has to live until the last of them is destroyed.
        EXPECT_EQ(phonetest::StringBlocksLive(), nBlocks + 1);
    }
    EXPECT_EQ(phonetest::StringBlocksLive(), nBlocks);
}

TEST(StringStorage, OverlongRequestIsRefused) {
    // The counter is set up before the refused call so that it can record the failed check. One
    // character over the limit gives null, and the string keeps its old text.
    CheckCounter checks;
    chStringA s("abc");
    EXPECT_EQ(s.PrepareTextBuffer(chStringA::kMaxLength + 1), nullptr);
    EXPECT_EQ(checks.Failed(), 1);
    EXPECT_STREQ(s, "abc");
}
