// Copies share one block; a change copies a shared block first.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "StringBlockCounts.h"
#include "_chString.h"
#include "check_counter.h"

using ORL_StringHelper::chStringA;
using ORL_StringHelper::dynamicAlloc;

// Follows a reference-counted text block through copying, changing and releasing. Copying or
// assigning a string takes over the same block and raises its count. A change made while the count
// is above one first moves that string to a block of its own, so the other holders keep their
// text. The tests see this by comparing text pointers, reference counts and capacities. Live
// blocks and reallocations are compared with a value read beforehand, so strings held elsewhere do
// not matter.
TEST(StringSharing, CopyConstructorSharesTheBlock) {
    chStringA a("abc");
    {
        chStringA b(a);
        EXPECT_EQ(static_cast<const char*>(b), static_cast<const char*>(a));
        EXPECT_EQ(RefCount(a), 2);
    }
    EXPECT_EQ(RefCount(a), 1);
}

TEST(StringSharing, AssignmentSharesAndReleasesTheOldBlock) {
    long nBlocks = phonetest::StringBlocksLive();
    chStringA a("abc");
    chStringA b("xyz");
    b = a;
    EXPECT_EQ(static_cast<const char*>(b), static_cast<const char*>(a));
    EXPECT_EQ(RefCount(a), 2);
    // Of the two blocks made above only the one with "abc" is left, since b was the sole holder of
    // "xyz".
    EXPECT_EQ(phonetest::StringBlocksLive(), nBlocks + 1);
}

TEST(StringSharing, SelfAssignmentChangesNothing) {
    chStringA a("abc");
    chStringA& alias = a;
    // The count is 1 here, so giving up the old block before taking the new one would free the
    // text being assigned.
    a = alias;
    EXPECT_STREQ(a, "abc");
    EXPECT_EQ(RefCount(a), 1);
    chStringA b(a);
    b = a;  // already sharing
    // Assigning a block the string already holds must not count it again, so this is 2 and not 3.
    EXPECT_EQ(RefCount(a), 2);
}

TEST(StringSharing, AppendingToTheSecondLeavesTheFirstAlone) {
    chStringA first("abc");
    chStringA second;
    second = first;
    second += 'd';
    EXPECT_STREQ(first, "abc");
    EXPECT_STREQ(second, "abcd");
    EXPECT_NE(second.getStringData(), first.getStringData());
    EXPECT_EQ(RefCount(second), 1);
    EXPECT_EQ(RefCount(first), 1);
    EXPECT_TRUE(ZeroTail(first));
    EXPECT_TRUE(ZeroTail(second));
}

TEST(StringSharing, CopiesNeverCopyTextAndAChangeCopiesOnce) {
    chStringA a("some text");
    long nCalls = phonetest::StringBlockReallocCalls();
    chStringA b;
    for (int i = 0; i < 100; ++i) {
        chStringA c(a);
        b = c;
    }
    EXPECT_EQ(phonetest::StringBlockReallocCalls(), nCalls);
    // b still shares with a, so this append needs a block of its own, one call. The next character
    // makes 11, which fits the capacity of 16, so no further call follows.
    b += 'x';
    EXPECT_EQ(phonetest::StringBlockReallocCalls(), nCalls + 1);
    b += 'y';
    EXPECT_EQ(phonetest::StringBlockReallocCalls(), nCalls + 1);
    EXPECT_STREQ(a, "some text");
    EXPECT_STREQ(b, "some textxy");
}

struct ChangeCase {
    const char* pName;
    std::function<void(chStringA&)> change;
    const char* pExpected;
};

class StringCopyOnWrite : public ::testing::TestWithParam<ChangeCase> {};

// Applies one change to a copy that shares its block and checks both sides: the original keeps its
// 11 characters and is the only holder again, and the copy no longer points at the same text.
TEST_P(StringCopyOnWrite, ChangeOfACopyLeavesTheOriginal) {
    chStringA original("hello world");
    chStringA copy(original);
    GetParam().change(copy);
    EXPECT_STREQ(original, "hello world");
    EXPECT_EQ(original.GetLength(), 11);
    EXPECT_EQ(RefCount(original), 1);
    EXPECT_STREQ(copy, GetParam().pExpected);
    EXPECT_NE(static_cast<const char*>(copy), static_cast<const char*>(original));
    // Clear leaves the copy without a block, so there is no count to read in that case.
    if (copy.getStringData() != nullptr) {
        EXPECT_EQ(RefCount(copy), 1);
    }
    EXPECT_TRUE(ZeroTail(original));
    EXPECT_TRUE(ZeroTail(copy));
}

// RemoveAt drops the six bytes of "hello " and DeleteLetters with count 0 drops all from index 5.
// PrepareTextBuffer(-1) alters no text at all, yet must still separate the copy from the original.
INSTANTIATE_TEST_SUITE_P(
    Changes, StringCopyOnWrite,
    ::testing::Values(
        ChangeCase{"AppendText", [](chStringA& s) { s += "!"; }, "hello world!"},
        ChangeCase{"AppendChar", [](chStringA& s) { s += '!'; }, "hello world!"},
        ChangeCase{"CopyText", [](chStringA& s) { s = "bye"; }, "bye"},
        ChangeCase{"RemoveAt", [](chStringA& s) { s.RemoveAt(0, 6); }, "world"},
        ChangeCase{"DeleteLetters", [](chStringA& s) { s.DeleteLetters(5, 0); }, "hello"},
        ChangeCase{"Replace", [](chStringA& s) { s.Replace("o", "0"); }, "hell0 w0rld"},
        ChangeCase{"Format", [](chStringA& s) { s.Format("%d", 7); }, "7"},
        ChangeCase{"Clear", [](chStringA& s) { s.Clear(); }, ""},
        ChangeCase{"MakePrivate", [](chStringA& s) { s.PrepareTextBuffer(-1); }, "hello world"}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.pName); });

TEST(StringSharing, ClearOfASharedStringDropsTheBlock) {
    chStringA a("abc");
    chStringA b(a);
    // Gives up the reference instead of emptying the text, which a still uses.
    b.Clear();
    EXPECT_EQ(b.getStringData(), nullptr);
    EXPECT_STREQ(a, "abc");
    EXPECT_EQ(RefCount(a), 1);
}

TEST(StringSharing, MakingPrivateWithKnownLengthSizesByTheLength) {
    chStringA a;
    a.CopyTextFrom("abc", 100);
    // 100 is rounded up to 112, seven steps of 16. The private copy of b below needs room for 3
    // characters only and gets 16.
    ASSERT_EQ(Capacity(a), 112);
    chStringA b(a);
    ASSERT_NE(b.PrepareTextBuffer(-1), nullptr);
    EXPECT_EQ(Capacity(b), 16);
    EXPECT_EQ(b.GetLength(), 3);
    EXPECT_STREQ(b, "abc");
    EXPECT_EQ(Capacity(a), 112);
    EXPECT_TRUE(ZeroTail(b));
}

TEST(StringSharing, MakingPrivateWithUnknownLengthKeepsTheCapacity) {
    chStringA a;
    a.CopyTextFrom("abc", 100);
    // -1 marks the length as unknown. It is set before b is made, so both share the marked block.
    // Without a length to size by, the private copy keeps 112 and the mark, and GetLength still
    // finds 3.
    a.getStringData()->m_nLength = -1;
    chStringA b(a);
    ASSERT_NE(b.PrepareTextBuffer(-1), nullptr);
    EXPECT_EQ(Capacity(b), 112);
    EXPECT_EQ(b.getStringData()->m_nLength, -1);
    EXPECT_EQ(b.GetLength(), 3);
    EXPECT_STREQ(b, "abc");
}

TEST(StringSharing, SharedBlockGrowsIntoANewLargerOne) {
    chStringA a("abc");
    chStringA b(a);
    ASSERT_NE(b.PrepareTextBuffer(40), nullptr);
    EXPECT_EQ(Capacity(b), 48);
    EXPECT_EQ(b.GetLength(), 3);
    EXPECT_STREQ(b, "abc");
    EXPECT_TRUE(ZeroTail(b));
    EXPECT_EQ(Capacity(a), 16);
}

TEST(StringSharing, SharedBlockCopiedIntoSmallerCapacityIsCutLikeAPrivateOne) {
    std::string text(40, 'q');
    chStringA a(text.c_str());
    chStringA b(a);
    // Asking for 5 gives a capacity of 16 after rounding, but the text is cut at the 5 asked for,
    // not at 16. a keeps all 40 characters.
    ASSERT_NE(b.PrepareTextBuffer(5), nullptr);
    EXPECT_EQ(Capacity(b), 16);
    EXPECT_EQ(b.GetLength(), 5);
    EXPECT_EQ(std::string(b), std::string(5, 'q'));
    EXPECT_TRUE(ZeroTail(b));
    EXPECT_EQ(a.GetLength(), 40);
}

TEST(StringSharing, SharedBlockPreparedForZeroGetsCapacity16) {
    chStringA a("abc");
    chStringA b(a);
    // Zero still yields the smallest block of 16, with the text cut to nothing.
    ASSERT_NE(b.PrepareTextBuffer(0), nullptr);
    EXPECT_EQ(Capacity(b), 16);
    EXPECT_STREQ(b, "");
    EXPECT_STREQ(a, "abc");
}

TEST(StringSharing, ShorterTextAssignedToASharedStringLeavesNoOldBytes) {
    chStringA a("hello world");
    chStringA b(a);
    b = "bye";
    EXPECT_TRUE(ZeroTail(b));
    // Appending right after the shorter text shows that nothing of "hello world" follows "bye".
    b += '!';
    EXPECT_STREQ(b, "bye!");
    EXPECT_STREQ(a, "hello world");
}

TEST(StringSharing, ReleaseOfAnUnreferencedBlockIsReportedAndKeepsIt) {
    chStringA a("abc");
    CheckCounter checks;
    chStringA::StringData* pBlock = a.getStringData();
    // Sets up by hand a block that nobody counts as held. Releasing it must neither free it nor
    // push the count below zero.
    pBlock->m_nReferenceCount = 0;
    chStringA::ReleaseStringData(pBlock);
    EXPECT_EQ(checks.Failed(), 1);
    // Restores the one reference that a really holds, so its destructor can release the block in
    // the normal way.
    pBlock->m_nReferenceCount = 1;
    EXPECT_STREQ(a, "abc");
}
