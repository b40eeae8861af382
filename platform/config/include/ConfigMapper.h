// The configuration library's map of ini items: which of them hold passwords.
#pragma once
#include <list>
#include <string>

// One ini item. A per-account item lives in each account's file; its own
// file name is then not used.
class CIniConfigInfo {
public:
    std::string m_strDefault;
    std::string m_strFile;
    std::string m_strSection;
    std::string m_strKey;
    bool m_bAccount = false;
    bool m_bEncrypt = false;
};

class CConfigMapper {
public:
    // Appends the password-holding items; the items stay owned by the mapper
    // and live as long as the process. True on success.
    static bool GetAllEncryptConfig(std::list<CIniConfigInfo*>& list);
};
