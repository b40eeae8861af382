/*
 * Turns text into the keypad digits that stand for its letters. MyInit fills the map with upper
 * and lower case letters, three umlauts and the space, and ToMapped looks up each decoded
 * character in it. Sundry_ToKeyString is the way in and returns the text unchanged when there is
 * no map.
 */
#include "CharMap.h"

#include "SundryCharMap.h"
#include "orl_misc.h"

namespace NS_SUNDRY {

bool CCharMap::MyInit() {
    static const struct {
        char digit;
        const wchar_t* chars;
    } kKeys[] = {
        {'2', L"ABCabc\u00e4\u00c4"},
        {'3', L"DEFdef"},
        {'4', L"GHIghi"},
        {'5', L"JKLjkl"},
        {'6', L"MNOmno\u00f6\u00d6"},
        {'7', L"PQRSpqrs"},
        {'8', L"TUVtuv\u00fc\u00dc"},
        {'9', L"WXYZwxyz"},
        {'0', L" "},
    };
    for (const auto& key : kKeys) {
        for (const wchar_t* c = key.chars; *c != L'\0'; ++c) {
            m_mapChar[*c] = key.digit;
        }
    }
    return true;
}

bool CCharMap::MyFinal() {
    m_mapChar.clear();
    return true;
}

// The pointer leads into the map and is valid until MyFinal clears it.
const char* CCharMap::MyFind(wchar_t c) const {
    const auto it = m_mapChar.find(c);
    return it == m_mapChar.end() ? nullptr : &it->second;
}

std::string CCharMap::ToMapped(const std::string& text) const {
    std::string result;
    result.reserve(text.size());
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end) {
        const char* const start = p;
        const unsigned int code = ORL_StringHelper::chUTF8Word::Decode(p, end);
        if (p <= start || p > end) {
            // A decoder that did not move on would loop for ever.
            p = start + 1;
        }
        const char* digit = MyFind(static_cast<wchar_t>(code));
        // "Bär 1" becomes "22701": the space maps to 0, and the 1 has no entry and stays itself.
        // An unmapped character above 0xFF loses its high bits, so U+20AC gives the byte 0xAC.
        result.push_back(digit != nullptr ? *digit : static_cast<char>(code & 0xFFu));
    }
    return result;
}

}  // namespace NS_SUNDRY

std::string Sundry_ToKeyString(const std::string& text) {
    const NS_SUNDRY::CCharMap* map = NS_SUNDRY::CCharMap::GetInstance();
    return map != nullptr ? map->ToMapped(text) : text;
}
