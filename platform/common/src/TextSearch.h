// Linear-time substring search (Knuth-Morris-Pratt), optionally ignoring the
// case of ASCII letters. Shared by the matcher and the replacer.
#pragma once
#include <string>
#include <vector>

namespace commonapi {

// Byte equality, ASCII letters folded unless caseSensitive.
inline bool SameByte(char a, char b, bool caseSensitive) {
    if (a == b) {
        return true;
    }
    if (caseSensitive) {
        return false;
    }
    auto lower = [](char c) {
        return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    };
    return lower(a) == lower(b);
}

// The failure table of key[0, m) into border[0, m), and the search with it.
void BuildBorder(const char* key, size_t m, bool caseSensitive, size_t* border);
size_t FindWithBorder(const std::string& text, size_t from, const char* key, size_t m,
                      bool caseSensitive, const size_t* border);

class TextSearcher {
public:
    TextSearcher(const std::string& key, bool caseSensitive);
    // First position >= from where the key occurs, or npos; the empty key
    // occurs at from (when from <= text size).
    size_t Find(const std::string& text, size_t from) const;

private:
    std::string m_strKey;
    bool m_bCaseSensitive;
    std::vector<size_t> m_vBorder;
};

}  // namespace commonapi
