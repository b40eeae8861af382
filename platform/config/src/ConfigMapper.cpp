#include "ConfigMapper.h"

#include <cstdio>
#include <vector>

namespace {

// The password items: the XSI password of every account, in the account's
// own file, and the password of each auto-provisioning code.
std::vector<CIniConfigInfo> makeItems() {
    std::vector<CIniConfigInfo> items;
    CIniConfigInfo xsi;
    xsi.m_strSection = "account";
    xsi.m_strKey = "AccountBroadsoftXSIPassword";
    xsi.m_bAccount = true;
    xsi.m_bEncrypt = true;
    items.push_back(xsi);
    for (int i = 1; i <= 50; ++i) {
        CIniConfigInfo code;
        char section[32];
        snprintf(section, sizeof(section), "autoprovision%d", i);
        code.m_strFile = "/config/system/autop_code.cfg";
        code.m_strSection = section;
        code.m_strKey = "password";
        code.m_bEncrypt = true;
        items.push_back(code);
    }
    return items;
}

}  // namespace

bool CConfigMapper::GetAllEncryptConfig(std::list<CIniConfigInfo*>& list) {
    static std::vector<CIniConfigInfo> items = makeItems();
    for (CIniConfigInfo& item : items) list.push_back(&item);
    return true;
}
