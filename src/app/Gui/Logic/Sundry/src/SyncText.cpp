/*
 * Converts element text to a boolean or an int without throwing on malformed input.
 */
#include "SyncText.h"

#include <cctype>
#include <climits>
#include <cstdlib>

namespace NS_SUNDRY {

bool ParseCstaBoolean(const std::string& text, bool* value) {
    std::string lower;
    lower.reserve(text.size());
    // The unsigned char matters: tolower is undefined for negative values other than EOF.
    for (unsigned char c : text) lower += static_cast<char>(std::tolower(c));
    if (lower == "true") {
        *value = true;
        return true;
    }
    if (lower == "false") {
        *value = false;
        return true;
    }
    return false;
}

int ParseLeadingInt(const std::string& text) {
    long value = std::strtol(text.c_str(), nullptr, 10);
    // Where long is wider than int, "3000000000" arrives here whole and becomes 2147483647.
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace NS_SUNDRY
