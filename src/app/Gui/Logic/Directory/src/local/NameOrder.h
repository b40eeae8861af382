// How display names of local contacts and groups compare: ASCII case folding
// of bytes, as strcasecmp does.
#pragma once
#include <strings.h>

#include <cctype>
#include <string>
#include <string_view>

namespace NS_DIRECTORY {

inline int CompareNames(const std::string& a, const std::string& b) {
    return strcasecmp(a.c_str(), b.c_str());
}

// A name as CompareNames sees it: up to its first NUL byte.
inline std::string_view NameView(const std::string& name) { return std::string_view(name.c_str()); }

// Hash and equality of names ignoring case, for sets of names that compare
// equal exactly when CompareNames gives 0.
struct FoldedNameHash {
    size_t operator()(std::string_view name) const {
        size_t hash = 1469598103934665603ull;
        for (char c : name) {
            hash ^= static_cast<unsigned char>(std::tolower(static_cast<unsigned char>(c)));
            hash *= 1099511628211ull;
        }
        return hash;
    }
};
struct FoldedNameEqual {
    bool operator()(std::string_view a, std::string_view b) const {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(a[i])) !=
                std::tolower(static_cast<unsigned char>(b[i])))
                return false;
        return true;
    }
};

}  // namespace NS_DIRECTORY
