// The file-name filter of the folder listing: patterns separated by '|', ';'
// or ','; '*' and '?' wildcards over the whole name, otherwise a name ending;
// ASCII letters compare without regard to case.
#pragma once
#include <string>
#include <vector>

namespace commonapi {

class NameFilter {
public:
    explicit NameFilter(const std::string& filter);
    bool Match(const std::string& name) const;

private:
    std::vector<std::string> m_vPatterns;
    bool m_bAll;
};

// Wildcard match of the whole name ('*' any run, '?' one byte), letters
// compared without regard to case. At most name length x pattern length steps.
bool WildcardMatch(const std::string& pattern, const std::string& name);

}  // namespace commonapi
