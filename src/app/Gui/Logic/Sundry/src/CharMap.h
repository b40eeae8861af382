// Letters to keypad digits, behind Sundry_ToKeyString.
#pragma once
#include <map>
#include <string>

#include "SundrySingleton.h"

namespace NS_SUNDRY {

// Created and filled by its first user; lives until the process ends.
class CCharMap : public CSundrySingleton<CCharMap> {
public:
    // The digit of c, or null when c has no entry.
    const char* MyFind(wchar_t c) const;
    // One byte per decoded UTF-8 character: its digit, or the low eight bits
    // of its code point when it has none.
    std::string ToMapped(const std::string& text) const;

private:
    friend class CSundrySingleton<CCharMap>;
    friend class CSundryInstanceGuard<CCharMap>;
    CCharMap() = default;
    ~CCharMap() = default;
    CCharMap(const CCharMap&) = delete;
    CCharMap& operator=(const CCharMap&) = delete;
    bool MyInit();
    bool MyFinal();

    std::map<wchar_t, char> m_mapChar;
};

}  // namespace NS_SUNDRY
