// The free text functions and their edge cases.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "_chString.h"
#include "check_counter.h"

using ORL_StringHelper::chStrinc;
using ORL_StringHelper::chStrlen;
using ORL_StringHelper::chStrncpy;
using ORL_StringHelper::chStrtol;
typedef ORL_StringHelper::uCTextHelper<char, true> Text;

TEST(TextFunctions, Strlen) {
    EXPECT_EQ(chStrlen("abc"), 3);
    EXPECT_EQ(chStrlen(""), 0);
    // The length is counted in elements, not bytes: four 16-bit units before the zero give 4.
    static const unsigned short wide[] = {'a', 'b', 'c', 'd', 0};
    EXPECT_EQ(chStrlen(wide), 4);
    CheckCounter checks;
    // Null is measured as 0 in both widths, but each call also reports one failed check.
    EXPECT_EQ(chStrlen(static_cast<const char*>(nullptr)), 0);
    EXPECT_EQ(chStrlen(static_cast<const unsigned short*>(nullptr)), 0);
    EXPECT_EQ(checks.Failed(), 2);
}

// A copy and the destination it must leave. Comparing all 8 bytes also catches writes beyond the
// intended range.
struct CopyCase {
    const char* pSrc;
    int nCount;
    const char pExpected[8];  // the whole 8-byte destination afterwards
};

class TextStrncpy : public ::testing::TestWithParam<CopyCase> {};

TEST_P(TextStrncpy, WritesCountAndATerminator) {
    char dest[8];
    // The filler makes untouched bytes distinguishable from zeros that the copy wrote.
    memset(dest, 'X', sizeof dest);
    chStrncpy(dest, GetParam().pSrc, GetParam().nCount);
    EXPECT_EQ(memcmp(dest, GetParam().pExpected, sizeof dest), 0);
}

// A count of 0 writes nothing, not even a terminator. Otherwise count + 1 bytes are written: "ab"
// with 4 gives two letters, two padding zeros and the terminator at index 4. The destination
// therefore needs room for one more than the count.
INSTANTIATE_TEST_SUITE_P(
    Counts, TextStrncpy,
    ::testing::Values(CopyCase{"abc", 0, {'X', 'X', 'X', 'X', 'X', 'X', 'X', 'X'}},
                      CopyCase{"abc", 2, {'a', 'b', 0, 'X', 'X', 'X', 'X', 'X'}},
                      CopyCase{"abc", 3, {'a', 'b', 'c', 0, 'X', 'X', 'X', 'X'}},
                      CopyCase{"ab", 4, {'a', 'b', 0, 0, 0, 'X', 'X', 'X'}}));

TEST(TextFunctions, StrncpyOntoItselfAndBadArguments) {
    char buffer[] = "abc";
    // Equal source and destination are left alone. A terminator written at index 2 would have
    // turned the text into "ab".
    chStrncpy(buffer, buffer, 2);
    EXPECT_STREQ(buffer, "abc");
    CheckCounter checks;
    // A null source, a null destination and a negative count each report one failed check and
    // leave the buffer as it was.
    chStrncpy(buffer, static_cast<const char*>(nullptr), 2);
    chStrncpy(static_cast<char*>(nullptr), "x", 2);
    chStrncpy(buffer, "xy", -1);
    EXPECT_EQ(checks.Failed(), 3);
    EXPECT_STREQ(buffer, "abc");
}

TEST(TextFunctions, StrincSteps) {
    const char* empty = "";
    // At the terminator the step is zero, so a loop cannot run past the end of the text.
    EXPECT_EQ(chStrinc(empty), empty);
    const char* ascii = "ab";
    EXPECT_EQ(chStrinc(ascii), ascii + 1);
    // The lead byte and its trail byte are stepped over as one character.
    const char* twoByte = "\xC3\xA9x";
    EXPECT_EQ(chStrinc(twoByte), twoByte + 2);
    // Here the lead byte is followed directly by the terminator. A step of 2 would jump over the
    // end, so it must be 1.
    const char* cutShort = "\xC3";
    EXPECT_EQ(chStrinc(cutShort), cutShort + 1);
    // Only two-byte sequences are known as pairs. '\xE2' does not count as a lead byte, so this
    // text advances one byte at a time.
    const char* threeByte = "\xE2\x82\xAC";
    EXPECT_EQ(chStrinc(threeByte), threeByte + 1);
    CheckCounter checks;
    EXPECT_EQ(chStrinc(static_cast<const char*>(nullptr)), nullptr);
    EXPECT_EQ(checks.Failed(), 1);
}

TEST(TextFunctions, LeadAndTrailBytes) {
    EXPECT_TRUE(ORL_StringHelper::chIsLeadbyte('\xC3'));
    EXPECT_FALSE(ORL_StringHelper::chIsLeadbyte('a'));
    EXPECT_FALSE(ORL_StringHelper::chIsLeadbyte('\xA9'));
    EXPECT_FALSE(ORL_StringHelper::chIsLeadbyte('\xE2'));
    // Whether a byte is a trail byte depends on what stands before it, so the start of the text is
    // passed as well. Only '\xA9' at offset 2 follows a lead byte.
    const char* text = "a\xC3\xA9z";
    EXPECT_FALSE(ORL_StringHelper::chIsTrailbyte(text, text));
    EXPECT_FALSE(ORL_StringHelper::chIsTrailbyte(text, text + 1));
    EXPECT_TRUE(ORL_StringHelper::chIsTrailbyte(text, text + 2));
    EXPECT_FALSE(ORL_StringHelper::chIsTrailbyte(text, text + 3));
}

struct StrtolCase {
    const char* pText;
    int nBase;
    int nValue;
    int nEnd;  // offset of the returned end
};

class TextStrtol : public ::testing::TestWithParam<StrtolCase> {};

TEST_P(TextStrtol, ParsesAndReturnsTheEnd) {
    const StrtolCase& c = GetParam();
    // The starting value differs from every expected one, so the 0 for "xyz" shows that a result
    // is stored even when no digit is read.
    int nValue = -12345;
    const char* pEnd = chStrtol(c.pText, &nValue, c.nBase);
    EXPECT_EQ(nValue, c.nValue);
    EXPECT_EQ(pEnd - c.pText, c.nEnd);
}

// With base 35 the digits run from 0 to 9 and then a to y, so "y" is 34. Values out of range stop
// at INT_MAX or INT_MIN, but the end still lies behind all the digits: 11 characters, or 12 with
// the sign. Without digits the end is the start.
INSTANTIATE_TEST_SUITE_P(Numbers, TextStrtol,
                         ::testing::Values(StrtolCase{"123abc", 10, 123, 3},
                                           StrtolCase{"ff", 16, 255, 2},
                                           StrtolCase{"-42", 10, -42, 3},
                                           StrtolCase{"101", 2, 5, 3}, StrtolCase{"y", 35, 34, 1},
                                           StrtolCase{"xyz", 10, 0, 0},
                                           StrtolCase{"99999999999", 10, INT_MAX, 11},
                                           StrtolCase{"-99999999999", 10, INT_MIN, 12}));

TEST(TextFunctions, StrtolRefusesBadBasesAndNull) {
    int nValue = 7;
    const char* text = "12";
    CheckCounter checks;
    // Bases 1 and 36 are refused: the start of the text is returned and the value stays 7.
    EXPECT_EQ(chStrtol(text, &nValue, 1), text);
    EXPECT_EQ(chStrtol(text, &nValue, 36), text);
    EXPECT_EQ(chStrtol(static_cast<const char*>(nullptr), &nValue, 10), nullptr);
    EXPECT_EQ(checks.Failed(), 3);
    EXPECT_EQ(nValue, 7);
    // A null value pointer is allowed; the call still finds the end of the number.
    EXPECT_EQ(chStrtol(text, nullptr, 10), text + 2);
}

TEST(TextFunctions, Strcmp) {
    const char* a = "a";
    EXPECT_LT(Text::chStrcmp("a", "b"), 0);
    EXPECT_GT(Text::chStrcmp("b", "a"), 0);
    EXPECT_EQ(Text::chStrcmp("abc", "abc"), 0);
    EXPECT_EQ(Text::chStrcmp(a, a), 0);
    CheckCounter checks;
    // Null compares like an empty text here, equal to "" and less than "a", but it reports a
    // failed check.
    EXPECT_EQ(Text::chStrcmp(nullptr, ""), 0);
    EXPECT_GT(Text::chStrcmp("a", nullptr), 0);
    EXPECT_EQ(checks.Failed(), 2);
}

TEST(TextFunctions, Strncmp) {
    // The texts differ at index 2, so a count of 2 finds them equal and a count of 3 does not. A
    // count of 0 compares nothing.
    EXPECT_EQ(Text::chStrncmp("abc", "abd", 2), 0);
    EXPECT_LT(Text::chStrncmp("abc", "abd", 3), 0);
    EXPECT_EQ(Text::chStrncmp("abc", "xyz", 0), 0);
    CheckCounter checks;
    // Unlike chStrcmp, a null text gives 0 even against "a", so a 0 after a failed check does not
    // mean equal texts.
    EXPECT_EQ(Text::chStrncmp(nullptr, "a", 1), 0);
    EXPECT_EQ(Text::chStrncmp("a", "b", -1), 0);
    EXPECT_EQ(checks.Failed(), 2);
}

struct FindCase {
    const char* pText;
    const char* pSub;
    int nOffset;  // -1: not found
};

class TextFind : public ::testing::TestWithParam<FindCase> {};

TEST_P(TextFind, FindsAtCharacterPositions) {
    const FindCase& c = GetParam();
    const char* p = Text::chFind(c.pText, c.pSub);
    if (c.nOffset < 0) {
        EXPECT_EQ(p, nullptr);
    } else {
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p - c.pText, c.nOffset);
    }
}

// Offsets are in bytes, so 'z' after a two-byte character is at 3. The lone "\xA9" is not found
// inside "\xC3\xA9", because a match may not begin in the middle of a character.
INSTANTIATE_TEST_SUITE_P(Texts, TextFind,
                         ::testing::Values(FindCase{"hello", "ll", 2}, FindCase{"hello", "h", 0},
                                           FindCase{"hello", "o", 4}, FindCase{"hello", "x", -1},
                                           FindCase{"hello", "hello!", -1}, FindCase{"", "a", -1},
                                           FindCase{"\xC3\xA9", "\xA9", -1},
                                           FindCase{"a\xC3\xA9z", "z", 3}));

TEST(TextFunctions, FindOfTheTextItselfAndBadArguments) {
    const char* text = "abc";
    EXPECT_EQ(Text::chFind(text, text), text);
    CheckCounter checks;
    // An empty search text is a bad argument, not a match at the start: it returns null and
    // reports a failed check, as null texts do.
    EXPECT_EQ(Text::chFind(text, ""), nullptr);
    EXPECT_EQ(Text::chFind(text, nullptr), nullptr);
    EXPECT_EQ(Text::chFind(nullptr, "a"), nullptr);
    EXPECT_EQ(checks.Failed(), 3);
}

// The destination comes first, and the ranges may overlap either way. Moving "abc" two places up
// must give "ababcf"; a plain front-to-back loop would reread overwritten letters and give
// "ababaf".
TEST(TextFunctions, CopyObjectsIsOverlapSafe) {
    char forward[] = "abcdef";
    ORL_AllocHelper::CopyObjects(forward, forward + 2, 3);
    EXPECT_STREQ(forward, "cdedef");
    char backward[] = "abcdef";
    ORL_AllocHelper::CopyObjects(backward + 2, backward, 3);
    EXPECT_STREQ(backward, "ababcf");
    char same[] = "abc";
    ORL_AllocHelper::CopyObjects(same, same, 3);
    EXPECT_STREQ(same, "abc");
    CheckCounter checks;
    ORL_AllocHelper::CopyObjects(same, static_cast<const char*>(nullptr), 1);
    ORL_AllocHelper::CopyObjects(same, "x", -1);
    EXPECT_EQ(checks.Failed(), 2);
    EXPECT_STREQ(same, "abc");
}
