// Converts media paths between their real folder and the short prefix that
// configuration and data files store in its place.
#pragma once
#include <map>
#include <set>
#include <string>

#include "SundrySingleton.h"

namespace NS_SUNDRY {

// Created and filled by its first user; lives until the process ends.
class CPathHider : public CSundrySingleton<CPathHider> {
public:
    // Replace, in place, the real folder of a file lying directly in one of
    // the kind's folders by its prefix (ToHide), or a leading prefix by the
    // kind's folder (ToReal); return a copy of the result. Anything that does
    // not match is left as it came.
    std::string ToHide(std::string& path, int kind) const;
    std::string ToReal(std::string& path, int kind) const;

private:
    friend class CSundrySingleton<CPathHider>;
    friend class CSundryInstanceGuard<CPathHider>;
    CPathHider() = default;
    ~CPathHider() = default;
    CPathHider(const CPathHider&) = delete;
    CPathHider& operator=(const CPathHider&) = delete;
    bool MyInit();
    bool MyFinal();

    // prefix + "__" + kind digit -> real folder
    std::map<std::string, std::string> m_mapReveal;
    // real folder + "__" + kind digit -> prefix
    std::map<std::string, std::string> m_mapHide;
    std::set<std::string> m_setPrefix;
};

}  // namespace NS_SUNDRY
