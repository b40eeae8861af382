// Appending, comparing, indexing, replacing and removing.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "_chString.h"
#include "check_counter.h"

using ORL_StringHelper::chStringA;

// Covers the calls that change, compare or read a string in place, with most weight on arguments
// that point into the string's own text and on growth past the capacity. Appending, replacing and
// removing run from tables: a row holds the start text, the arguments and the expected result, and
// one test body applies it and checks text, length and tail. Bad arguments are counted by a
// CheckCounter, which shows that they are reported and leave the text as it was.
struct AppendCase {
    const char* pStart;
    const char* pAppend;
    // Upper limit on the bytes taken from pAppend. -1 means the whole text, and a limit beyond its
    // end stops at the terminator.
    int nCount;
    const char* pExpected;
};

class StringAppend : public ::testing::TestWithParam<AppendCase> {};

TEST_P(StringAppend, AppendsUpToTheCount) {
    const AppendCase& c = GetParam();
    chStringA s(c.pStart);
    s.AppendTextFrom(c.pAppend, c.nCount);
    EXPECT_STREQ(s, c.pExpected);
    EXPECT_EQ(s.GetLength(), static_cast<int>(strlen(c.pExpected)));
    EXPECT_TRUE(ZeroTail(s));
}

// With a count of 2 only "cd" of "cdef" is taken, while a count of 10 on "cd" still adds two
// characters. A null text and a count of 0 both leave "ab".
INSTANTIATE_TEST_SUITE_P(
    Texts, StringAppend,
    ::testing::Values(AppendCase{"ab", "cd", -1, "abcd"}, AppendCase{"ab", "cdef", 2, "abcd"},
                      AppendCase{"ab", nullptr, -1, "ab"}, AppendCase{"ab", "", -1, "ab"},
                      AppendCase{"", "xy", -1, "xy"}, AppendCase{"ab", "cd", 0, "ab"},
                      AppendCase{"ab", "cd", 10, "abcd"}));

TEST(StringEdit, AppendingAStringToItselfLeavesItUnchanged) {
    chStringA s("abc");
    // The same object on both sides is left as it is. This differs from a + a, which gives the
    // text twice.
    s += s;
    EXPECT_STREQ(s, "abc");
    EXPECT_EQ(s.GetLength(), 3);
}

TEST(StringEdit, AppendingACopyThatSharesTheBlockDoublesTheText) {
    chStringA s("abc");
    chStringA copy(s);
    // The two objects share a block but are not the same object, so this append does happen. s
    // moves to a block of its own and copy keeps the old text.
    s += copy;
    EXPECT_STREQ(s, "abcabc");
    EXPECT_STREQ(copy, "abc");
}

TEST(StringEdit, AppendingPartOfTheOwnTextSurvivesGrowth) {
    chStringA s("0123456789abcdef");
    ASSERT_EQ(Capacity(s), 16);
    // The source lies inside the block that must grow: 16 characters fill the capacity and 6 more
    // make 22. The tail "abcdef" has to be kept readable until it has been copied.
    s += static_cast<const char*>(s) + 10;
    EXPECT_STREQ(s, "0123456789abcdefabcdef");
    EXPECT_TRUE(ZeroTail(s));
}

// The character is a reference into the block that growing frees.
TEST(StringEdit, AppendingACharacterOfTheOwnTextSurvivesGrowth) {
    // Tries each position of the text as the source, with a fresh, exactly full string every time,
    // so each append has to grow.
    for (int i = 0; i < 16; ++i) {
        chStringA s("0123456789abcdef");
        ASSERT_EQ(Capacity(s), 16);
        // A block right behind keeps the text's block from growing in place.
        std::unique_ptr<char[]> pBehind(new char[24]);
        const char* pText = s;
        s += pText[i];
        EXPECT_EQ(std::string(s), std::string("0123456789abcdef") + "0123456789abcdef"[i]) << i;
        EXPECT_TRUE(ZeroTail(s));
    }
}

TEST(StringEdit, AssigningPartOfTheOwnText) {
    chStringA s("hello");
    // Source and target overlap in one block, with the source starting two bytes further on. The
    // text moves to the front and the length drops from 5 to 3.
    s = static_cast<const char*>(s) + 2;
    EXPECT_STREQ(s, "llo");
    EXPECT_EQ(s.GetLength(), 3);
    EXPECT_TRUE(ZeroTail(s));
    s = static_cast<const char*>(s);
    EXPECT_STREQ(s, "llo");
}

TEST(StringEdit, AppendingTheZeroCharacterDoesNothing) {
    chStringA s("ab");
    // A stored zero would end the text early while the length counted it, so it is dropped. On an
    // object without a block not even a block is made.
    s += '\0';
    EXPECT_STREQ(s, "ab");
    EXPECT_EQ(s.GetLength(), 2);
    chStringA empty;
    empty += '\0';
    EXPECT_EQ(empty.getStringData(), nullptr);
}

TEST(StringEdit, AppendingCharactersAcrossTheCapacityKeepsTheTerminator) {
    chStringA s;
    std::string expected;
    for (int i = 0; i < 40; ++i) {
        char c = static_cast<char>('a' + i % 26);
        s += c;
        expected += c;
        ASSERT_EQ(std::string(s), expected);
        ASSERT_TRUE(ZeroTail(s));
    }
    // Capacity goes in steps of 16 characters: 40 is rounded up to 48, where doubling from 16
    // would have ended at 64.
    EXPECT_EQ(Capacity(s), 48);
}

TEST(StringEdit, AppendingToAnEmptyObjectIsNothing) {
    chStringA s("ab");
    chStringA empty;
    s += empty;
    EXPECT_STREQ(s, "ab");
}

TEST(StringEdit, PlusGivesANewString) {
    chStringA a("ab");
    chStringA b("cd");
    chStringA c = a + b;
    chStringA d = a + "xy";
    chStringA e = a + a;
    EXPECT_STREQ(c, "abcd");
    EXPECT_STREQ(d, "abxy");
    EXPECT_STREQ(e, "abab");
    EXPECT_STREQ(a, "ab");
    // None of the three results holds on to the block of a.
    EXPECT_EQ(RefCount(a), 1);
}

TEST(StringEdit, EqualityIsExactAndCaseSensitive) {
    chStringA a("Abc");
    chStringA b("Abc");
    chStringA c("abc");
    chStringA empty;
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a == c);
    EXPECT_TRUE(a == "Abc");
    EXPECT_TRUE("Abc" == a);
    EXPECT_FALSE(a == "Ab");
    EXPECT_TRUE(empty == "");
    EXPECT_TRUE(empty == chStringA(""));
    EXPECT_TRUE(a != c);
    // Order goes by character code: 'A' is 65, 'B' is 66 and 'a' is 97, so "Abc" comes before "B"
    // and "abc" after it. Ignoring case would put both before it.
    EXPECT_LT(a.Compare("B"), 0);
    EXPECT_GT(c.Compare("B"), 0);
}

TEST(StringEdit, CompareWithNullIsReported) {
    CheckCounter checks;
    chStringA empty;
    chStringA a("a");
    // Null compares as equal to an empty string and as different from any text, but each such call
    // is reported.
    EXPECT_EQ(empty.Compare(nullptr), 0);
    EXPECT_NE(a.Compare(nullptr), 0);
    EXPECT_EQ(checks.Failed(), 2);
}

TEST(StringEdit, IndexReadsWithinTheLength) {
    chStringA s("abc");
    EXPECT_EQ(s[0], 'a');
    EXPECT_EQ(s[2], 'c');
}

TEST(StringEdit, IndexOutsideTheTextIsReportedAndReadsZero) {
    chStringA s("abc");
    chStringA empty;
    CheckCounter checks;
    // Index 3 is where the terminator stands. It equals the length and is already outside, just
    // like -1 and any index into an empty object.
    EXPECT_EQ(s[3], 0);
    EXPECT_EQ(s[-1], 0);
    EXPECT_EQ(empty[0], 0);
    EXPECT_EQ(checks.Failed(), 3);
}

struct ReplaceCase {
    const char* pText;
    const char* pOld;
    const char* pNew;
    const char* pExpected;
    // Number of replacements made, which is what Replace returns.
    int nReplaced;
};

class StringReplace : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(StringReplace, ReplacesLeftToRight) {
    const ReplaceCase& c = GetParam();
    chStringA s(c.pText);
    EXPECT_EQ(s.Replace(c.pOld, c.pNew), c.nReplaced);
    EXPECT_STREQ(s, c.pExpected);
    EXPECT_EQ(s.GetLength(), static_cast<int>(strlen(c.pExpected)));
    EXPECT_TRUE(ZeroTail(s));
}

// Inserted text is not searched again: "a" to "aa" in "aa" stops after two hits with "aaaa". The
// rows also cover shrinking, from "abcabc" to "aa", and growing, from 5 to 7 characters in
// "a::b::c".
INSTANTIATE_TEST_SUITE_P(Texts, StringReplace,
                         ::testing::Values(ReplaceCase{"aa", "a", "aa", "aaaa", 2},
                                           ReplaceCase{"abcabc", "bc", "", "aa", 2},
                                           ReplaceCase{"abc", "x", "y", "abc", 0},
                                           ReplaceCase{"abc", "abc", "z", "z", 1},
                                           ReplaceCase{"", "a", "b", "", 0},
                                           ReplaceCase{"a.b.c", ".", "::", "a::b::c", 2}));

TEST(StringEdit, ReplaceWithOwnTextAsTheOldText) {
    chStringA s("abc");
    // The old text is the string's own block, so it has to stay readable while the result is
    // built.
    EXPECT_EQ(s.Replace(s, "z"), 1);
    EXPECT_STREQ(s, "z");
}

TEST(StringEdit, ReplaceRefusesNullAndEmptyOldText) {
    chStringA s("abc");
    CheckCounter checks;
    EXPECT_EQ(s.Replace(nullptr, "x"), 0);
    EXPECT_EQ(s.Replace("a", nullptr), 0);
    // An empty search text would match everywhere without moving forward, so it is refused like
    // null.
    EXPECT_EQ(s.Replace("", "x"), 0);
    EXPECT_EQ(checks.Failed(), 3);
    EXPECT_STREQ(s, "abc");
}

// Lets RemoveAt and DeleteLetters, which take the same arguments, run through one test body.
typedef void (chStringA::*RemoveFunc)(int, int);

struct RemoveCase {
    RemoveFunc remove;
    const char* pText;
    int iIndex;
    int nCount;
    const char* pExpected;
    // Failed checks the call should cause. 0 also demands that a harmless call stays silent.
    int nFailedChecks;
};

class StringRemove : public ::testing::TestWithParam<RemoveCase> {};

TEST_P(StringRemove, RemovesFromTheIndex) {
    const RemoveCase& c = GetParam();
    chStringA s(c.pText);
    CheckCounter checks;
    (s.*c.remove)(c.iIndex, c.nCount);
    EXPECT_STREQ(s, c.pExpected);
    EXPECT_EQ(s.GetLength(), static_cast<int>(strlen(c.pExpected)));
    EXPECT_EQ(checks.Failed(), c.nFailedChecks);
    EXPECT_TRUE(ZeroTail(s));
}

// RemoveAt counts bytes. An index equal to the length is accepted and removes nothing, while 7 or
// -1 on six characters is reported. A count of 100 is cut at the end of the text. In the last row
// byte 2 is the second half of a two-byte character: it is removed, leaving "\xC3" alone, and the
// call is reported.
INSTANTIATE_TEST_SUITE_P(
    RemoveAt, StringRemove,
    ::testing::Values(RemoveCase{&chStringA::RemoveAt, "abcdef", 2, 2, "abef", 0},
                      RemoveCase{&chStringA::RemoveAt, "abcdef", 0, 1, "bcdef", 0},
                      RemoveCase{&chStringA::RemoveAt, "abcdef", 5, 1, "abcde", 0},
                      RemoveCase{&chStringA::RemoveAt, "abcdef", 3, 100, "abc", 0},
                      RemoveCase{&chStringA::RemoveAt, "abcdef", 2, 0, "abcdef", 0},
                      RemoveCase{&chStringA::RemoveAt, "abcdef", 6, 1, "abcdef", 0},
                      RemoveCase{&chStringA::RemoveAt, "abcdef", 7, 1, "abcdef", 1},
                      RemoveCase{&chStringA::RemoveAt, "abcdef", -1, 1, "abcdef", 1},
                      RemoveCase{&chStringA::RemoveAt, "", 0, 1, "", 0},
                      // starts inside a two-byte character
                      RemoveCase{&chStringA::RemoveAt, "a\xC3\xA9z", 2, 1, "a\xC3z", 1}));

// Here a count of 0 or less removes everything from the index on, where RemoveAt with 0 removes
// nothing. The count is in letters, not bytes: one letter at index 1 of "a\xC3\xA9z" takes two
// bytes and leaves "az", and two letters at the start of the last row take four.
INSTANTIATE_TEST_SUITE_P(
    DeleteLetters, StringRemove,
    ::testing::Values(RemoveCase{&chStringA::DeleteLetters, "abcdef", 2, 0, "ab", 0},
                      RemoveCase{&chStringA::DeleteLetters, "abcdef", 2, -1, "ab", 0},
                      RemoveCase{&chStringA::DeleteLetters, "abcdef", 1, 2, "adef", 0},
                      RemoveCase{&chStringA::DeleteLetters, "abcdef", 4, 10, "abcd", 0},
                      RemoveCase{&chStringA::DeleteLetters, "abcdef", 6, 1, "abcdef", 0},
                      RemoveCase{&chStringA::DeleteLetters, "abcdef", 9, 1, "abcdef", 1},
                      RemoveCase{&chStringA::DeleteLetters, "", 0, 1, "", 0},
                      RemoveCase{&chStringA::DeleteLetters, "a\xC3\xA9z", 1, 1, "az", 0},
                      RemoveCase{&chStringA::DeleteLetters, "\xC3\xA9\xC3\xB6x", 0, 2, "x", 0}));

TEST(StringEdit, StringRepeatFillWritesNBytes) {
    char buffer[] = "xxxxx";
    // Writes just the three bytes and no terminator, otherwise the text would read "aaa". A count
    // of 0 or below writes nothing.
    chStringA::StringRepeatFill(buffer, 'a', 3);
    EXPECT_STREQ(buffer, "aaaxx");
    chStringA::StringRepeatFill(buffer, 'b', 0);
    chStringA::StringRepeatFill(buffer, 'b', -2);
    EXPECT_STREQ(buffer, "aaaxx");
}
