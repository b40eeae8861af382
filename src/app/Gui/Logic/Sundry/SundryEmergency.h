// Emergency numbers: which dialled numbers are emergency calls, and which
// callers ring through while DND is on. Both lists are read from the
// configuration whenever they are asked, so a changed setting counts at once.
#pragma once
#include <list>
#include <string>

namespace NS_SUNDRY {

template <class T>
class CSundryInstanceGuard;

class CEmergencyManager {
public:
    static CEmergencyManager* GetInstance();
    static void ReleaseInstance();

    // With prefix, a number that begins with an emergency number counts too.
    bool IsEmergencyNumber(const std::string& number, bool prefix);
    // Whether the caller is on the DND emergency list and that list is on.
    bool IsEmergencyImcomingCall(const std::string& number);

    // Reload a list when its setting changed since it was last read.
    void MyLoadEmergency();
    void LoadDNDEmergency();

private:
    friend class CSundryInstanceGuard<CEmergencyManager>;
    CEmergencyManager() = default;
    bool MyInit();
    void MyFinal() {}

    std::list<std::string> m_listEmergency;
    std::list<std::string> m_listDNDEmergency;
    // The texts the lists were last built from.
    std::string m_strLastEmergency;
    std::string m_strLastDNDEmergency;

    static CEmergencyManager* s_pInstance;
};

}  // namespace NS_SUNDRY

bool Sundry_IsIncomingEmergency(const std::string& number);
