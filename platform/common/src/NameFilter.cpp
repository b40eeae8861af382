/*
 * Turns a filter text into patterns once, then tests names against them. The constructor leaves
 * either a list of trimmed, non-empty patterns or a flag that accepts everything, and Match looks
 * at the flag before the list. A pattern with a wildcard goes to WildcardMatch and must cover the
 * whole name, while a plain one is compared with the tail of the name. One matching pattern is
 * enough.
 */
#include "NameFilter.h"

#include "CommonAPI.h"
#include "TextSearch.h"

namespace commonapi {

NameFilter::NameFilter(const std::string& filter) : m_bAll(false) {
    std::string current;
    auto flush = [this, &current]() {
        const std::string pattern = CommonAPI_TrimString(current, "", COMMONAPI_TRIM_BOTH);
        if (pattern == "*") {
            m_bAll = true;
        } else if (!pattern.empty()) {
            m_vPatterns.push_back(pattern);
        }
        current.clear();
    };
    for (char c : filter) {
        if (c == '|' || c == ';' || c == ',') {
            flush();
        } else {
            current += c;
        }
    }
    // The last pattern has no separator behind it, so it is stored here: for ".wav; .mp3" this
    // call adds ".mp3".
    flush();
    // A filter without a usable pattern, such as "" or " ; ", accepts every name instead of none.
    if (m_vPatterns.empty()) {
        m_bAll = true;
    }
}

bool NameFilter::Match(const std::string& name) const {
    if (m_bAll) {
        return true;
    }
    for (const std::string& pattern : m_vPatterns) {
        if (pattern.find_first_of("*?") != std::string::npos) {
            if (WildcardMatch(pattern, name)) {
                return true;
            }
        } else if (pattern.size() <= name.size()) {
            bool same = true;
            // The size check above keeps this subtraction from wrapping. For "wav" and "Ring1.wav"
            // the comparison starts at 9 - 3 = 6.
            const size_t offset = name.size() - pattern.size();
            for (size_t i = 0; i < pattern.size() && same; ++i) {
                same = SameByte(name[offset + i], pattern[i], false);
            }
            if (same) {
                return true;
            }
        }
    }
    return false;
}

bool WildcardMatch(const std::string& pattern, const std::string& name) {
    size_t p = 0;
    size_t n = 0;
    size_t starAt = std::string::npos;
    size_t resumeName = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            // The star first takes no bytes; only the latest star is kept as the point to return
            // to, since an earlier one need not be widened once its part has matched.
            starAt = p++;
            resumeName = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == '?' || SameByte(pattern[p], name[n], false))) {
            ++p;
            ++n;
        } else if (starAt != std::string::npos) {
            // Let the last star take one more byte and try again from there.
            p = starAt + 1;
            n = ++resumeName;
        } else {
            return false;
        }
    }
    // The name is used up, so the rest of the pattern may only be stars, which can match nothing.
    while (p < pattern.size() && pattern[p] == '*') {
        ++p;
    }
    return p == pattern.size();
}

}  // namespace commonapi
