/*
 * Checks how UTF-8 text turns into phone keypad digits, once through the conversion function and
 * once through the singleton map. Mapped characters give a digit, while unmapped ones pass through
 * as their low byte.
 */
#include <string>

#include "MediaTestRoot.h"
#include "SundryCharMap.h"
#include "src/CharMap.h"

namespace sundry_media_test {
namespace {

using SundryCharMapTest = MediaRootTest;

struct KeyCase {
    const char* text;
    std::string digits;
};

// "Anna Ök" traces as 2-6-6-2, 0 for the space, then 6-5. The literals split after \x80 and \xFD
// because a hex escape would otherwise swallow the following b or 2.
const KeyCase kKeyCases[] = {
    {"Anna \xC3\x96k", "2662065"},
    {"0171-22", "0171-22"},
    {"", ""},
    {"\xC3\xBC", "8"},
    {"\xC3\xA9", "\xE9"},
    {"abcdefghijklmnopqrstuvwxyz", "22233344455566677778889999"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "22233344455566677778889999"},
    {"\xC3\xA4\xC3\x84\xC3\xB6\xC3\x96\xC3\xBC\xC3\x9C", "226688"},
    {"*#+ 9", "*#+09"},
    // A character above U+00FF contributes its low byte: U+20AC (euro) -> 0xAC.
    {"\xE2\x82\xAC", "\xAC"},
    // A stray continuation byte decodes as U+FFFD.
    {"a\x80"
     "b",
     "2\xFD"
     "2"},
};

TEST_F(SundryCharMapTest, NamesBecomeKeypadDigits) {
    for (const KeyCase& row : kKeyCases) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(Sundry_ToKeyString(row.text), row.digits);
    }
}

TEST_F(SundryCharMapTest, TheMapHoldsExactlyTheKeypadLetters) {
    const NS_SUNDRY::CCharMap* map = NS_SUNDRY::CCharMap::GetInstance();
    ASSERT_NE(map, nullptr);
    int entries = 0;
    for (wchar_t c = 0; c < 0x300; ++c) {
        if (map->MyFind(c) != nullptr) {
            ++entries;
        }
    }
    // 52 ASCII letters, six German umlauts and the space make 59.
    EXPECT_EQ(entries, 59);
    ASSERT_NE(map->MyFind(L'\u00dc'), nullptr);
    EXPECT_EQ(*map->MyFind(L'\u00dc'), '8');
    EXPECT_EQ(*map->MyFind(L' '), '0');
    EXPECT_EQ(map->MyFind(L'1'), nullptr);
    EXPECT_EQ(map->MyFind(L'\u00e9'), nullptr);
}

// The explicit length 3 keeps the text from ending at the NUL; the split literal stops \02 being
// read as one octal escape.
TEST_F(SundryCharMapTest, AnEmbeddedNulIsOneCharacterLikeAnyOther) {
    const std::string text("a\0b", 3);
    EXPECT_EQ(Sundry_ToKeyString(text), std::string("2\0"
                                                    "2",
                                                    3));
}

}  // namespace
}  // namespace sundry_media_test
