/*
 * Searches for a key without ever stepping back in the text. BuildBorder prepares a table from the
 * key, and FindWithBorder uses it to decide how much of a partial match survives a mismatch. Both
 * must get the same key and case setting, which TextSearcher ensures by holding all three together
 * for repeated searches.
 */
#include "TextSearch.h"

namespace commonapi {

// border[i] is the length of the longest proper prefix of the key that also ends at i: "abab"
// gives 0, 0, 1, 2.
void BuildBorder(const char* key, size_t m, bool caseSensitive, size_t* border) {
    if (m == 0) {
        return;
    }
    border[0] = 0;
    for (size_t i = 1, k = 0; i < m; ++i) {
        while (k > 0 && !SameByte(key[i], key[k], caseSensitive)) {
            k = border[k - 1];
        }
        if (SameByte(key[i], key[k], caseSensitive)) {
            ++k;
        }
        border[i] = k;
    }
}

size_t FindWithBorder(const std::string& text, size_t from, const char* key, size_t m,
                      bool caseSensitive, const size_t* border) {
    if (from > text.size()) {
        return std::string::npos;
    }
    if (m == 0) {
        return from;
    }
    for (size_t i = from, k = 0; i < text.size(); ++i) {
        while (k > 0 && !SameByte(text[i], key[k], caseSensitive)) {
            // Falls back to the next shorter prefix that still ends here; i stays put.
            k = border[k - 1];
        }
        if (SameByte(text[i], key[k], caseSensitive)) {
            ++k;
        }
        if (k == m) {
            // i is at the last byte of the hit: "ab" in "xab" ends at 2 and starts at 2 + 1 - 2 =
            // 1.
            return i + 1 - m;
        }
    }
    return std::string::npos;
}

TextSearcher::TextSearcher(const std::string& key, bool caseSensitive)
    : m_strKey(key), m_bCaseSensitive(caseSensitive), m_vBorder(key.size(), 0) {
    BuildBorder(m_strKey.data(), m_strKey.size(), m_bCaseSensitive, m_vBorder.data());
}

size_t TextSearcher::Find(const std::string& text, size_t from) const {
    return FindWithBorder(text, from, m_strKey.data(), m_strKey.size(), m_bCaseSensitive,
                          m_vBorder.data());
}

}  // namespace commonapi
