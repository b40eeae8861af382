/*
 * Checks the two questions a search asks: whether a key counts as keypad input, and whether a text
 * matches a key under a given match type. Fixed rows pin the answers of the types. Random texts
 * are then compared with naiveContains, a plain second way to the same answer, and the last test
 * takes a long text on which starting over at each position would be costly.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "CommonAPI.h"

namespace {

struct KeyCase {
    std::string key;
    bool keypad;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << ::testing::PrintToString(c.key); }

class SearchByT9 : public ::testing::TestWithParam<KeyCase> {};

TEST_P(SearchByT9, TellsKeypadKeysFromText) {
    EXPECT_EQ(GetParam().keypad, CommonAPI_IsSearchByT9(GetParam().key)) << GetParam().key;
}

// Digits, *, # and a leading + make a keypad key; one other byte refuses it, and so does an empty
// key. The last literal is split because \05 would be read as one octal escape, and its length 3
// keeps the zero byte.
INSTANTIATE_TEST_SUITE_P(Keys, SearchByT9,
                         ::testing::Values(KeyCase{"5", true}, KeyCase{"0123456789", true},
                                           KeyCase{"*#", true}, KeyCase{"+4912", true},
                                           KeyCase{"", false}, KeyCase{"5a", false},
                                           KeyCase{"ab", false}, KeyCase{"An", false},
                                           KeyCase{" 5", false}, KeyCase{"5 ", false},
                                           KeyCase{"\xc3\xa9", false},
                                           KeyCase{std::string("5\0"
                                                               "5",
                                                               3),
                                                   false}));

struct MatchCase {
    std::string text;
    std::string key;
    bool caseSensitive;
    // 1 finds the key anywhere, 0 wants the whole text equal, 2 wants the key at the start; 7 and
    // -1 match nothing.
    int type;
    bool match;
};

void PrintTo(const MatchCase& c, std::ostream* os) {
    *os << ::testing::PrintToString(c.text + " / " + c.key + " " + std::to_string(c.type));
}

class StringMatch : public ::testing::TestWithParam<MatchCase> {};

TEST_P(StringMatch, AnswersByMatchType) {
    const MatchCase& c = GetParam();
    EXPECT_EQ(c.match, CommonAPI_StringMatch(c.text, c.key, c.caseSensitive, c.type))
        << "text [" << c.text << "] key [" << c.key << "] type " << c.type;
}

// In the last row abab matches from 0, then x meets a. Starting over behind those four bytes would
// miss the hit at 2, so the matcher must keep the ab it has already seen.
INSTANTIATE_TEST_SUITE_P(
    Type1, StringMatch,
    ::testing::Values(
        // The searches pass the lower-cased key; names keep their capitals.
        MatchCase{"Alice Smith", "ali", false, 1, true},
        MatchCase{"Alice Smith", "smi", false, 1, true},
        MatchCase{"Alice Smith", "e s", false, 1, true},
        MatchCase{"Alice Smith", "ALI", false, 1, true},
        MatchCase{"Alice Smith", "ali", true, 1, false},
        MatchCase{"Alice Smith", "bob", false, 1, false}, MatchCase{"Ann", "anna", false, 1, false},
        // Keypad digits of a name, and numbers.
        MatchCase{"25423", "542", false, 1, true}, MatchCase{"+4912345", "4912", false, 1, true},
        MatchCase{"5551234", "1235", false, 1, false},
        // The empty key matches every text, the empty text only the empty key.
        MatchCase{"Alice", "", false, 1, true}, MatchCase{"", "", false, 1, true},
        MatchCase{"", "a", false, 1, false},
        // Bytes beyond ASCII compare exactly, never folded.
        MatchCase{"\xc3\x84nne", "\xc3\x84n", false, 1, true},
        MatchCase{"\xc3\x84nne", "\xc3\xa4n", false, 1, false},
        MatchCase{std::string("a\0b", 3), std::string("\0b", 2), false, 1, true},
        // A partial match that must restart inside itself.
        MatchCase{"aabaabaaab", "aaab", false, 1, true},
        MatchCase{"abababx", "ababx", false, 1, true}));

INSTANTIATE_TEST_SUITE_P(OtherTypes, StringMatch,
                         ::testing::Values(MatchCase{"Alice", "alice", false, 0, true},
                                           MatchCase{"Alice", "alic", false, 0, false},
                                           MatchCase{"Alice", "alice", true, 0, false},
                                           MatchCase{"Alice", "al", false, 2, true},
                                           MatchCase{"Alice", "li", false, 2, false},
                                           MatchCase{"Alice", "", false, 2, true},
                                           MatchCase{"Alice", "ali", false, 7, false},
                                           MatchCase{"Alice", "ali", false, -1, false}));

bool naiveContains(const std::string& text, const std::string& key) {
    // Takes the text by value and folds the copy. It folds A to Z alone, as the rows above expect,
    // so the locale plays no part.
    auto lower = [](std::string s) {
        for (char& c : s) {
            if (c >= 'A' && c <= 'Z') {
                c = static_cast<char>(c - 'A' + 'a');
            }
        }
        return s;
    };
    return lower(text).find(lower(key)) != std::string::npos;
}

// Small alphabets make the restarts that a faulty matcher gets wrong.
TEST(StringMatch, AgreesWithAPlainScanOnRandomTexts) {
    // A fixed seed gives the same 3000 rounds in each run, so a failure can be repeated.
    std::mt19937 random(12345);
    // Folded, only a and b are left, which makes near matches frequent.
    const std::string alphabet = "aAbB";
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        std::string key;
        const int textLength = static_cast<int>(random() % 12);
        // 1 to 5 bytes against a text of 0 to 11: the key may be longer than the text, and it has
        // a last byte to drop below.
        const int keyLength = 1 + static_cast<int>(random() % 5);
        for (int i = 0; i < textLength; ++i) {
            text += alphabet[random() % alphabet.size()];
        }
        for (int i = 0; i < keyLength; ++i) {
            key += alphabet[random() % alphabet.size()];
        }
        const bool found = CommonAPI_StringMatch(text, key, false, 1);
        ASSERT_EQ(naiveContains(text, key), found) << text << " / " << key;
        if (found) {
            // Narrowing relies on this: the key less its last byte still matches.
            ASSERT_TRUE(CommonAPI_StringMatch(text, key.substr(0, key.size() - 1), false, 1));
        }
    }
}

TEST(StringMatch, LongRepetitiveTextWithoutTheKey) {
    const std::string text(200000, 'a');
    // The key fails only at its last byte. Comparing afresh at each of the 100000 possible starts
    // would take about ten thousand million steps, where a linear matcher needs a few hundred
    // thousand.
    const std::string key = std::string(100000, 'a') + "b";
    EXPECT_FALSE(CommonAPI_StringMatch(text, key, false, 1));
    // With the b added the key fits exactly at the end, from position 100000 on.
    EXPECT_TRUE(CommonAPI_StringMatch(text + "b", key, false, 1));
}

}  // namespace
