/*
 * Checks the text helpers of CommonAPI against fixed examples, from trimming and case change to
 * splitting and percent-encoding. Trimming, splitting and percent-encoding run from tables: a row
 * reaches its TEST_P body through GetParam, so a new case needs just a new row. The other tests
 * keep their values in the body. No test leaves anything behind for another, but steps inside one
 * test may build on each other.
 */
#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

#include "CommonAPI.h"

namespace {

struct TrimCase {
    std::string text;
    std::string chars;
    // The ends to cut: 1 the front, 2 the back, 3 both. The rows with 0 and 4 expect the text back
    // as it was.
    int type;
    std::string result;
};

// GoogleTest finds this by argument-dependent lookup and names a failing case with it, instead of
// dumping the struct's bytes.
void PrintTo(const TrimCase& c, std::ostream* os) {
    *os << ::testing::PrintToString(c.text + " [" + c.chars + "] " + std::to_string(c.type));
}

class TrimString : public ::testing::TestWithParam<TrimCase> {};

TEST_P(TrimString, CutsTheGivenBytesAtTheChosenEnds) {
    const TrimCase& c = GetParam();
    EXPECT_EQ(c.result, CommonAPI_TrimString(c.text, c.chars, c.type));
}

// Cutting stops at the first byte not given, so in " \tBob\n " the tab and the line break stay.
// The literal with \xff is split before the a because a hex escape takes every hex digit that
// follows, and a is one.
INSTANTIATE_TEST_SUITE_P(
    Types, TrimString,
    ::testing::Values(TrimCase{"+4912", "+", 1, "4912"},  // a plus in front of a number
                      TrimCase{"++49+", "+", 1, "49+"},
                      TrimCase{",ann,lee,", ",", 3, "ann,lee"},  // commas around a name
                      TrimCase{"  Bob Lee  ", " ", 3, "Bob Lee"},
                      TrimCase{" \tBob\n ", " ", 3, "\tBob\n"},  // only the space is cut
                      TrimCase{"  Bob  ", " ", 1, "Bob  "}, TrimCase{"  Bob  ", " ", 2, "  Bob"},
                      TrimCase{" \t 0171 \r\n", "", 3, "0171"},  // empty set: white space
                      TrimCase{"", " ", 3, ""}, TrimCase{"     ", " ", 3, ""},
                      TrimCase{"xx", "x", 1, ""},
                      TrimCase{"\xff\xff"
                               "a\xff",
                               "\xff", 3, "a"},
                      TrimCase{"  Bob  ", " ", 0, "  Bob  "},  // unknown types change nothing
                      TrimCase{"  Bob  ", " ", 4, "  Bob  "}));

TEST(StringConvert, ChangesTheCaseOfAsciiLettersOnly) {
    EXPECT_EQ("http://xsi/personal?v=1", CommonAPI_StringConvert("HTTP://XSI/Personal?V=1", 1));
    EXPECT_EQ("ANN LEE 12", CommonAPI_StringConvert("Ann Lee 12", 2));
    // C3 84 is a capital A with umlaut in UTF-8; it must stay while NN becomes nn.
    EXPECT_EQ("\xc3\x84nn", CommonAPI_StringConvert("\xc3\x84NN", 1));
    EXPECT_EQ("MiXed", CommonAPI_StringConvert("MiXed", 0));
    EXPECT_EQ("", CommonAPI_StringConvert("", 1));
}

TEST(FormatString, PrintsIntoAStringOfAnyLength) {
    EXPECT_EQ("42", CommonAPI_FormatString("%d", 42));
    EXPECT_EQ("a-3-b", CommonAPI_FormatString("%s-%d-%c", "a", 3, 'b'));
    const std::string longText(5000, 'q');
    EXPECT_EQ(longText + "!", CommonAPI_FormatString("%s!", longText.c_str()));
    // A null format is expected to give an empty string; printf itself has no defined result for
    // it.
    EXPECT_EQ("", CommonAPI_FormatString(nullptr));
    EXPECT_EQ("", CommonAPI_FormatString("%s", ""));
}

TEST(TranslateString, ReplacesAFolderByItsPrefixAndBack) {
    std::string path = "/data/userdata/sound/Ring7.wav";
    EXPECT_EQ("Config:Ring7.wav",
              CommonAPI_TranslateString(path, "/data/userdata/sound/", "Config:"));
    EXPECT_EQ("Config:Ring7.wav", path) << "the caller's text changes too";
    // Works on the path the call above has changed, so the order of the two matters.
    EXPECT_EQ("/data/userdata/sound/Ring7.wav",
              CommonAPI_TranslateString(path, "Config:", "/data/userdata/sound/"));
    EXPECT_EQ("/data/userdata/sound/Ring7.wav", path);
}

TEST(TranslateString, ReplacesEveryMacroInOnePass) {
    const std::string url = "http://pb/?ip=#IP&again=#IP&mac=#MAC";
    EXPECT_EQ("http://pb/?ip=10.0.0.2&again=10.0.0.2&mac=#MAC",
              CommonAPI_TranslateString(url, "#IP", "10.0.0.2"));
    EXPECT_EQ("http://pb/?ip=#IP&again=#IP&mac=#MAC", url) << "a constant text is not changed";
    // A value that holds the macro is not replaced again.
    EXPECT_EQ("q=#SEARCH#SEARCH",
              CommonAPI_TranslateString(std::string("q=#SEARCH"), "#SEARCH", "#SEARCH#SEARCH"));
    // Matches are taken from the left and do not overlap: aa at 0 becomes b, the scan goes on at
    // 2, and the single a left there stays.
    EXPECT_EQ("ba", CommonAPI_TranslateString(std::string("aaa"), "aa", "b"));
    // An empty search text would fit at every position, so it must change nothing.
    EXPECT_EQ("keep", CommonAPI_TranslateString(std::string("keep"), "", "x"));
    EXPECT_EQ("", CommonAPI_TranslateString(std::string("#IP"), "#IP", ""));
}

struct SplitCase {
    std::string text;
    bool ok;
    std::vector<std::string> parts;
};

void PrintTo(const SplitCase& c, std::ostream* os) { *os << ::testing::PrintToString(c.text); }

class ParseStringBySeparator : public ::testing::TestWithParam<SplitCase> {};

TEST_P(ParseStringBySeparator, KeepsEveryFieldInOrder) {
    const SplitCase& c = GetParam();
    // Filled beforehand to show that the old content goes: the fields replace it, and a refused
    // empty text must leave the list empty too.
    std::list<std::string> parts = {"left", "over"};
    EXPECT_EQ(c.ok, CommonAPI_ParseStringBySeparator(c.text, ',', parts));
    EXPECT_EQ(c.parts, std::vector<std::string>(parts.begin(), parts.end())) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Fields, ParseStringBySeparator,
    ::testing::Values(SplitCase{"110,119,120,999", true, {"110", "119", "120", "999"}},
                      SplitCase{"Sales,,Support", true, {"Sales", "", "Support"}},
                      SplitCase{"a,", true, {"a", ""}}, SplitCase{",a", true, {"", "a"}},
                      SplitCase{",", true, {"", ""}}, SplitCase{"one", true, {"one"}},
                      SplitCase{" a , b ", true, {" a ", " b "}}, SplitCase{"", false, {}}));

TEST(ParseStringBySeparator, UsesTheGivenSeparator) {
    std::list<std::string> parts;
    EXPECT_TRUE(CommonAPI_ParseStringBySeparator("a;b,c", ';', parts));
    EXPECT_EQ((std::list<std::string>{"a", "b,c"}), parts);
}

}  // namespace

struct PercentCase {
    const char* text;
    // Bytes left as they are besides letters, digits and -._~; null counts the same as an empty
    // text.
    const char* kept;
    const char* encoded;
};

class PercentEncode : public ::testing::TestWithParam<PercentCase> {};

TEST_P(PercentEncode, EscapesEveryByteButTheUnreservedAndTheKept) {
    const PercentCase& c = GetParam();
    EXPECT_EQ(c.encoded, CommonAPI_PercentEncode(c.text, c.kept));
}

// Each byte gets its own escape, so C3 A9 gives %C3%A9; a negative char widened to int would print
// as FFFFFFC3 instead.
INSTANTIATE_TEST_SUITE_P(
    Texts, PercentEncode,
    ::testing::Values(PercentCase{"", "", ""}, PercentCase{"aZ09-._~", "", "aZ09-._~"},
                      PercentCase{"a b/c?d#e%f&g=h+i", "", "a%20b%2Fc%3Fd%23e%25f%26g%3Dh%2Bi"},
                      PercentCase{"u+1@x.test:8", COMMONAPI_URL_SEGMENT_KEPT, "u+1@x.test:8"},
                      PercentCase{"a/b?c", COMMONAPI_URL_SEGMENT_KEPT, "a%2Fb%3Fc"},
                      PercentCase{"\xC3\xA9\x01\x7F", "", "%C3%A9%01%7F"},
                      PercentCase{"a@b", nullptr, "a%40b"}));
namespace {

TEST(RemoveInvalidChar, KeepsOnlyWhatAUriUserPartTakes) {
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {"*85 12#", "*8512#"},
        {"+49.30-1_2", "+49.30-1_2"},
        {"600@evil.example;transport=tcp", "600evil.exampletransporttcp"},
        {std::string("6\0\r\n0\xC3\xA4", 7), "60"},
        {"", ""},
    };
    // The function edits its argument in place, so each case works on a copy. The row with a zero
    // byte states its length, 7, because a plain literal would end at that byte.
    for (const auto& c : cases) {
        std::string text = c.in;
        RemoveInvalidChar(text);
        EXPECT_EQ(text, c.out);
    }
}

}  // namespace
