/*
 * Splits a "key=value&..." text into an ordered list of pairs in the constructor; the lookups then
 * search that list and never return to the text. Number lookup builds on string lookup and adds a
 * strict check of the digits.
 */
#include "FwdCfgText.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace NS_DIVERT {

CFwdCfgText::CFwdCfgText(const char* text) {
    if (text == nullptr) return;
    const char* field = text;
    while (true) {
        const char* end = strchr(field, '&');
        const size_t length = end == nullptr ? strlen(field) : static_cast<size_t>(end - field);
        const char* equals = static_cast<const char*>(memchr(field, '=', length));
        if (equals != nullptr) {
            // The cut is at the first '=' of the field, so "a=1&b=x=y&c" gives a with "1" and b
            // with "x=y", while c has no '=' and is skipped.
            m_pairs.emplace_back(std::string(field, equals),
                                 std::string(equals + 1, field + length));
        }
        if (end == nullptr) break;
        field = end + 1;
    }
}

int CFwdCfgText::GetStringValue(const char* key, std::string& out) const {
    if (key == nullptr || key[0] == '\0') return 0;
    for (const auto& pair : m_pairs) {
        if (pair.first == key) {
            out = pair.second;
            return 1;
        }
    }
    return 0;
}

int CFwdCfgText::GetIntValue(const char* key, int& value) const {
    std::string text;
    if (GetStringValue(key, text) == 0) return 0;
    // Optional sign and digits only, within the int range.
    const size_t start = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    // Eleven characters hold a sign and ten digits, as in "-2147483648"; an empty value or a lone
    // sign is refused.
    if (text.size() == start || text.size() > 11) return -1;
    for (size_t i = start; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return -1;
    }
    errno = 0;
    const long number = strtol(text.c_str(), nullptr, 10);
    // Where long is 32 bits only errno reveals an overflow; where it is wider the range comparison
    // catches values such as 9999999999.
    if (errno != 0 || number < INT_MIN || number > INT_MAX) return -1;
    value = static_cast<int>(number);
    return 1;
}

bool CFwdCfgText::HasOverLongValue(std::string& key) const {
    for (const auto& pair : m_pairs) {
        if (pair.second.size() > kMaxCfgValueLength) {
            key = pair.first;
            return true;
        }
    }
    return false;
}

}  // namespace NS_DIVERT
