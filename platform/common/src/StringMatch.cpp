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
            return key.size() <= text.size() &&
                   commonapi::TextSearcher(key, caseSensitive).Find(text, 0) != std::string::npos;
        case COMMONAPI_MATCH_PREFIX:
            return startsWith(text, key, caseSensitive);
        default:
            return false;
    }
}
