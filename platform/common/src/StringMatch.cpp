// Search-key tests: keypad keys and the text matcher.
#include "CommonAPI.h"
#include "TextSearch.h"

namespace {

bool startsWith(const std::string& text, const std::string& key, bool caseSensitive) {
    if (key.size() > text.size()) {
        return false;
    }
    for (size_t i = 0; i < key.size(); ++i) {
        if (!commonapi::SameByte(text[i], key[i], caseSensitive)) {
            return false;
        }
    }
    return true;
}

// Search keys are typed by hand and short: their failure table lives on the
// stack, so a match allocates nothing (searches call this per field per row).
bool contains(const std::string& text, const std::string& key, bool caseSensitive) {
    constexpr size_t kShortKey = 64;
    if (key.size() > text.size()) {
        return false;
    }
    if (key.size() > kShortKey) {
        return commonapi::TextSearcher(key, caseSensitive).Find(text, 0) != std::string::npos;
    }
    size_t border[kShortKey];
    commonapi::BuildBorder(key.data(), key.size(), caseSensitive, border);
    return commonapi::FindWithBorder(text, 0, key.data(), key.size(), caseSensitive, border) !=
           std::string::npos;
}

}  // namespace

bool CommonAPI_IsSearchByT9(const std::string& key) {
    if (key.empty()) {
        return false;
    }
    for (char c : key) {
        const bool keypad = (c >= '0' && c <= '9') || c == '*' || c == '#' || c == '+';
        if (!keypad) {
            return false;
        }
    }
    return true;
}

bool CommonAPI_StringMatch(const std::string& text, const std::string& key, bool caseSensitive,
                           int matchType) {
    switch (matchType) {
        case COMMONAPI_MATCH_EXACT:
            return text.size() == key.size() && startsWith(text, key, caseSensitive);
        case COMMONAPI_MATCH_CONTAIN:
            return contains(text, key, caseSensitive);
        case COMMONAPI_MATCH_PREFIX:
            return startsWith(text, key, caseSensitive);
        default:
            return false;
    }
}
