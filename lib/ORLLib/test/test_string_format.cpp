// The length estimate of a format and formatting into a string.
#include <gtest/gtest.h>

#include <cstdarg>
#include <string>

#include "_chString.h"
#include "check_counter.h"

using ORL_StringHelper::chStringA;

namespace {

int Estimate(const char* lpszFormat, ...) {
    va_list args;
    va_start(args, lpszFormat);
    int n = ORL_StringHelper::chGetFormattedLength(lpszFormat, args);
    va_end(args);
    return n;
}

// Formats through a pointer so the compiler does not check the odd formats
// these tests use on purpose.
const char* Fmt(const char* p) { return p; }

}  // namespace

TEST(FormatEstimate, PlainTextAndDoubledPercent) {
    EXPECT_EQ(Estimate("abc"), 3);
    EXPECT_EQ(Estimate("%%"), 1);
    EXPECT_EQ(Estimate("a%%b"), 3);
    EXPECT_EQ(Estimate("\xC3\xA9"), 2);
}

TEST(FormatEstimate, StringConversions) {
    const char* pNull = nullptr;
    EXPECT_EQ(Estimate("%5s", "ab"), 5);
    EXPECT_EQ(Estimate("%.1s", "abc"), 1);
    EXPECT_EQ(Estimate("%s", pNull), 6);
    EXPECT_EQ(Estimate("%s", ""), 1);
    EXPECT_EQ(Estimate("%-5s", "abcdefg"), 7);
    EXPECT_EQ(Estimate("%hs", "abcd"), 4);
    static const unsigned short wide[] = {'a', 'b', 0};
    EXPECT_EQ(Estimate(Fmt("%ls"), wide), 4);
    EXPECT_EQ(Estimate(Fmt("%S"), wide), 4);
    EXPECT_EQ(Estimate(Fmt("%ls"), pNull), 6);
}

TEST(FormatEstimate, PrecisionBoundsTheScanOfTheText) {
    const char unterminated[3] = {'a', 'b', 'c'};
    EXPECT_EQ(Estimate("%.3s", unterminated), 3);
    EXPECT_EQ(Estimate("%.2s", unterminated), 2);
}

// A precision given as an argument bounds the scan as a written one does: the
// text need not end within it.
TEST(FormatEstimate, PrecisionArgumentBoundsTheScanOfTheText) {
    const char unterminated[3] = {'a', 'b', 'c'};
    EXPECT_EQ(Estimate("%.*s", 3, unterminated), 3);
    EXPECT_EQ(Estimate("%.*s", 2, unterminated), 2);
    EXPECT_EQ(Estimate("%.*s", 0, unterminated), 0);
    EXPECT_EQ(Estimate("%.*s", -1, "abcd"), 4);  // negative: no precision
    chStringA s;
    EXPECT_TRUE(s.Format("[%.*s]", 2, unterminated));
    EXPECT_STREQ(s, "[ab]");
}

TEST(FormatEstimate, WidthArgumentWidensTheItem) {
    EXPECT_EQ(Estimate("%*d", 100, 7), 100);
    EXPECT_EQ(Estimate("%*d", -100, 7), 100);
    EXPECT_EQ(Estimate("%*s", 9, "ab"), 9);
    EXPECT_EQ(Estimate("%*.*s", 9, 1, "ab"), 9);
}

TEST(FormatEstimate, NumbersAndPointers) {
    int n = 0;
    EXPECT_EQ(Estimate("%d", 1), 32);
    EXPECT_EQ(Estimate("%40d", 1), 40);
    EXPECT_EQ(Estimate("%10.5d", 1), 32);
    EXPECT_EQ(Estimate("%30.5x", 1u), 35);
    EXPECT_EQ(Estimate("%#x", 1u), 34);
    EXPECT_EQ(Estimate("%c", 'x'), 2);
    EXPECT_EQ(Estimate("%f", 1.0), 312);
    EXPECT_EQ(Estimate("%.20f", 1.0), 332);
    EXPECT_EQ(Estimate("%e", 1.0), 128);
    EXPECT_EQ(Estimate("%200g", 1.0), 200);
    EXPECT_EQ(Estimate("%p", &n), 32);
    EXPECT_EQ(Estimate(Fmt("%n"), &n), 0);
}

TEST(FormatEstimate, ArgumentsAreConsumedAsTheConversionsDo) {
    EXPECT_EQ(Estimate("%*d%s", 5, 7, "abcdefg"), 32 + 7);
    EXPECT_EQ(Estimate("%.*s%s", 2, "abc", "hello"), 2 + 5);
    EXPECT_EQ(Estimate("%lld%s", 1LL, "abc"), 32 + 3);
    EXPECT_EQ(Estimate("%ld%s", 1L, "abc"), 32 + 3);
    EXPECT_EQ(Estimate("%zu%s", sizeof(int), "abc"), 32 + 3);
    EXPECT_EQ(Estimate("%Lf%s", 1.0L, "ab"), 312 + 2);
    EXPECT_EQ(Estimate("%f%s", 1.0, "ab"), 312 + 2);
}

// Arguments past the registers sit one after the other in memory, where a
// type read at the wrong width shifts every later one: each row puts a text
// behind such arguments, and the estimate counts that text only when every
// argument before it was read at its own width.
TEST(FormatEstimate, ArgumentsPastTheRegistersAreReadAtTheirWidth) {
    const char* pText = "twenty-three characters";
    // Five ints fill the integer registers: the long double and the text go
    // to memory.
    EXPECT_EQ(Estimate("%d%d%d%d%d%Lf%s", 1, 2, 3, 4, 5, 1.5L, pText), 5 * 32 + 312 + 23);
    // Eight doubles fill the floating registers: the ninth goes to memory.
    EXPECT_EQ(Estimate("%f%f%f%f%f%f%f%f%f%d%d%d%d%d%s", 1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0,
                       9.0, 1, 2, 3, 4, 5, pText),
              9 * 312 + 5 * 32 + 23);
    // 64-bit integers and pointers mixed with doubles and long doubles, all in
    // memory after the first few.
    int n = 0;
    EXPECT_EQ(Estimate("%lld%ld%zu%p%d%Lf%f%lld%Lf%s", 1LL, 2L, sizeof(n), &n, 5, 1.5L, 2.5, 3LL,
                       4.5L, pText),
              4 * 32 + 32 + 312 + 312 + 32 + 312 + 23);
    chStringA s;
    EXPECT_TRUE(s.Format("%d%d%d%d%d%.1Lf|%s", 1, 2, 3, 4, 5, 1.5L, pText));
    EXPECT_STREQ(s, "123451.5|twenty-three characters");
}

TEST(FormatEstimate, UnknownConversionAndI64AreReported) {
    CheckCounter checks;
    EXPECT_EQ(Estimate(Fmt("%k")), 0);
    EXPECT_EQ(checks.Failed(), 1);
    EXPECT_EQ(Estimate(Fmt("%I64d%s"), 1LL, "ab"), 32 + 2);
    EXPECT_EQ(checks.Failed(), 2);
    EXPECT_EQ(Estimate(Fmt("ab%")), 2);
    EXPECT_EQ(checks.Failed(), 3);
}

TEST(FormatEstimate, NullFormatIsReported) {
    CheckCounter checks;
    EXPECT_EQ(Estimate(nullptr), 0);
    EXPECT_EQ(checks.Failed(), 1);
}

TEST(StringFormat, FormatsIntoTheString) {
    chStringA s;
    EXPECT_TRUE(s.Format("%d-%s", 42, "x"));
    EXPECT_STREQ(s, "42-x");
    EXPECT_EQ(s.GetLength(), 4);
    EXPECT_EQ(Capacity(s), 48);  // estimate 34
    EXPECT_TRUE(ZeroTail(s));
}

TEST(StringFormat, FormatReplacesEarlierText) {
    chStringA s(std::string(50, 'z').c_str());
    EXPECT_TRUE(s.Format("%d", 5));
    EXPECT_STREQ(s, "5");
    EXPECT_EQ(s.GetLength(), 1);
    EXPECT_TRUE(ZeroTail(s));
}

TEST(StringFormat, OwnTextAsAnArgument) {
    chStringA s("abc");
    EXPECT_TRUE(s.Format("%s%s", static_cast<const char*>(s), static_cast<const char*>(s)));
    EXPECT_STREQ(s, "abcabc");
}

TEST(StringFormat, ShortEstimateIsReportedAndTheResultStillWhole) {
    chStringA s;
    CheckCounter checks;
    // A floating item longer than its precision, which the estimate takes.
    EXPECT_TRUE(s.Format("%.300e", 1.0));
    EXPECT_EQ(checks.Failed(), 1);
    EXPECT_EQ(s.GetLength(), 306);
    EXPECT_EQ(std::string(s), "1." + std::string(300, '0') + "e+00");
    EXPECT_TRUE(ZeroTail(s));
}

TEST(StringFormat, NullFormatIsReported) {
    chStringA s("keep");
    CheckCounter checks;
    EXPECT_FALSE(s.Format(nullptr));
    EXPECT_EQ(checks.Failed(), 1);
    EXPECT_STREQ(s, "keep");
}

TEST(StringFormat, FmtStringGivesANewString) {
    chStringA s = ORL_StringHelper::fmtString("%s=%d", "a", 1);
    EXPECT_STREQ(s, "a=1");
    EXPECT_EQ(s.GetLength(), 3);
}
