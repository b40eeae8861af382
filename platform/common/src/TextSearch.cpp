#include "TextSearch.h"

namespace commonapi {

TextSearcher::TextSearcher(const std::string& key, bool caseSensitive)
    : m_strKey(key), m_bCaseSensitive(caseSensitive), m_vBorder(key.size(), 0) {
    for (size_t i = 1, k = 0; i < m_strKey.size(); ++i) {
        while (k > 0 && !SameByte(m_strKey[i], m_strKey[k], m_bCaseSensitive)) {
            k = m_vBorder[k - 1];
        }
        if (SameByte(m_strKey[i], m_strKey[k], m_bCaseSensitive)) {
            ++k;
        }
        m_vBorder[i] = k;
    }
}

size_t TextSearcher::Find(const std::string& text, size_t from) const {
    const size_t m = m_strKey.size();
    if (from > text.size()) {
        return std::string::npos;
    }
    if (m == 0) {
        return from;
    }
    for (size_t i = from, k = 0; i < text.size(); ++i) {
        while (k > 0 && !SameByte(text[i], m_strKey[k], m_bCaseSensitive)) {
            k = m_vBorder[k - 1];
        }
        if (SameByte(text[i], m_strKey[k], m_bCaseSensitive)) {
            ++k;
        }
        if (k == m) {
            return i + 1 - m;
        }
    }
    return std::string::npos;
}

}  // namespace commonapi
