// The length estimate of a format and formatting into a string.
#include <gtest/gtest.h>

#include <cstdarg>
#include <string>

#include "_chString.h"
#include "check_counter.h"

using ORL_StringHelper::chStringA;

namespace {

int Estimate(const char* lpszFormat, ...)
{
    va_list args;
    va_start(args, lpszFormat);
    int n = ORL_StringHelper::chGetFormattedLength(lpszFormat, args);
    va_end(args);
    return n;
}

// Formats through a pointer so the compiler does not check the odd formats
// these tests use on purpose.
const char* Fmt(const char* p)
{
    return p;
}

}  // namespace

TEST(FormatEstimate, PlainTextAndDoubledPercent)
{
    EXPECT_EQ(Estimate("abc"), 3);
    EXPECT_EQ(Estimate("%%"), 1);
    EXPECT_EQ(Estimate("a%%b"), 3);
    EXPECT_EQ(Estimate("\xC3\xA9"), 2);
}

TEST(FormatEstimate, StringConversions)
{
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

TEST(FormatEstimate, PrecisionBoundsTheScanOfTheText)
{
    const char unterminated[3] = {'a', 'b', 'c'};
    EXPECT_EQ(Estimate("%.3s", unterminated), 3);
    EXPECT_EQ(Estimate("%.2s", unterminated), 2);
}

TEST(FormatEstimate, NumbersAndPointers)
{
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

TEST(FormatEstimate, ArgumentsAreConsumedAsTheConversionsDo)
{
    EXPECT_EQ(Estimate("%*d%s", 5, 7, "abcdefg"), 32 + 7);
    EXPECT_EQ(Estimate("%.*s%s", 2, "abc", "hello"), 3 + 5);
    EXPECT_EQ(Estimate("%lld%s", 1LL, "abc"), 32 + 3);
    EXPECT_EQ(Estimate("%ld%s", 1L, "abc"), 32 + 3);
    EXPECT_EQ(Estimate("%zu%s", sizeof(int), "abc"), 32 + 3);
    EXPECT_EQ(Estimate("%Lf%s", 1.0L, "ab"), 312 + 2);
    EXPECT_EQ(Estimate("%f%s", 1.0, "ab"), 312 + 2);
}

TEST(FormatEstimate, UnknownConversionAndI64AreReported)
{
    CheckCounter checks;
    EXPECT_EQ(Estimate(Fmt("%k")), 0);
    EXPECT_EQ(checks.Failed(), 1);
    EXPECT_EQ(Estimate(Fmt("%I64d%s"), 1LL, "ab"), 32 + 2);
    EXPECT_EQ(checks.Failed(), 2);
    EXPECT_EQ(Estimate(Fmt("ab%")), 2);
    EXPECT_EQ(checks.Failed(), 3);
}

TEST(FormatEstimate, NullFormatIsReported)
{
    CheckCounter checks;
    EXPECT_EQ(Estimate(nullptr), 0);
    EXPECT_EQ(checks.Failed(), 1);
}

TEST(StringFormat, FormatsIntoTheString)
{
    chStringA s;
    EXPECT_TRUE(s.Format("%d-%s", 42, "x"));
    EXPECT_STREQ(s, "42-x");
    EXPECT_EQ(s.GetLength(), 4);
    EXPECT_EQ(Capacity(s), 48);  // estimate 34
    EXPECT_TRUE(ZeroTail(s));
}

TEST(StringFormat, FormatReplacesEarlierText)
{
    chStringA s(std::string(50, 'z').c_str());
    EXPECT_TRUE(s.Format("%d", 5));
    EXPECT_STREQ(s, "5");
    EXPECT_EQ(s.GetLength(), 1);
    EXPECT_TRUE(ZeroTail(s));
}

TEST(StringFormat, OwnTextAsAnArgument)
{
    chStringA s("abc");
    EXPECT_TRUE(s.Format("%s%s", static_cast<const char*>(s), static_cast<const char*>(s)));
    EXPECT_STREQ(s, "abcabc");
}

TEST(StringFormat, ShortEstimateIsReportedAndTheResultStillWhole)
{
    chStringA s;
    CheckCounter checks;
    EXPECT_TRUE(s.Format("%*d", 100, 7));
    EXPECT_EQ(checks.Failed(), 1);
    EXPECT_EQ(s.GetLength(), 100);
    EXPECT_EQ(std::string(s), std::string(99, ' ') + "7");
    EXPECT_TRUE(ZeroTail(s));
}

TEST(StringFormat, NullFormatIsReported)
{
    chStringA s("keep");
    CheckCounter checks;
    EXPECT_FALSE(s.Format(nullptr));
    EXPECT_EQ(checks.Failed(), 1);
    EXPECT_STREQ(s, "keep");
}

TEST(StringFormat, FmtStringGivesANewString)
{
    chStringA s = ORL_StringHelper::fmtString("%s=%d", "a", 1);
    EXPECT_STREQ(s, "a=1");
    EXPECT_EQ(s.GetLength(), 3);
}
