/*
 * Tells whether a number is an emergency number by checking it against two comma-separated
 * settings, a general list and a DND list. Each query rereads its setting first, and ReloadList
 * parses again only when the text differs, so a changed setting takes effect at the next query.
 * The general list falls back to a built-in one when its setting is empty. The DND list has no
 * fallback and counts only while its switch is non-zero.
 */
#include "CommonAPI.h"
#include "SundryEmergency.h"
#include "SundryLog.h"
#include "SundrySingleton.h"
#include "app_log.h"
#include "configParser.h"

namespace NS_SUNDRY {

namespace {
using NS_SUNDRY::kSundryModule;
const char* const kDefaultEmergency = "110,119,120,999";

// Rebuilds list from the setting's text when that text is not the one it was
// built from; true when it was rebuilt.
bool ReloadList(const std::string& text, std::string& last, std::list<std::string>& list) {
    if (text == last) return false;
    last = text;
    list.clear();
    CommonAPI_ParseStringBySeparator(text, ',', list);
    return true;
}
}  // namespace

CEmergencyManager* CEmergencyManager::s_pInstance = nullptr;

CEmergencyManager* CEmergencyManager::GetInstance() {
    return NS_SUNDRY::CSundryInstanceGuard<CEmergencyManager>::Get(s_pInstance);
}

void CEmergencyManager::ReleaseInstance() {
    NS_SUNDRY::CSundryInstanceGuard<CEmergencyManager>::Release(s_pInstance);
}

bool CEmergencyManager::MyInit() {
    MyLoadEmergency();
    LoadDNDEmergency();
    return true;
}

void CEmergencyManager::MyLoadEmergency() {
    std::string text = configParser_GetConfigString("EmergencyNumberList");
    // Replaced before the comparison, so the remembered text is the fallback itself and later
    // calls do not rebuild the list.
    if (text.empty()) text = kDefaultEmergency;
    if (ReloadList(text, m_strLastEmergency, m_listEmergency))
        app_log(kSundryModule, 6, "[Emergency] Reload emergency number list.\n");
}

void CEmergencyManager::LoadDNDEmergency() {
    std::string text = configParser_GetConfigString("DNDEmergencyNumberList");
    if (ReloadList(text, m_strLastDNDEmergency, m_listDNDEmergency))
        app_log(kSundryModule, 6, "[Emergency] Reload DND emergency number list.\n");
}

bool CEmergencyManager::IsEmergencyNumber(const std::string& number, bool prefix) {
    if (number.empty()) return false;
    MyLoadEmergency();
    for (const std::string& entry : m_listEmergency) {
        // In prefix mode an empty entry would match every number.
        if (entry.empty()) continue;
        // With prefix set, "1195" matches the entry "119", while the shorter "11" does not;
        // without it only an equal number counts.
        if (prefix ? number.compare(0, entry.size(), entry) == 0 : number == entry) return true;
    }
    return false;
}

// Compares whole numbers only: with "110" listed, "1101" is not matched.
bool CEmergencyManager::IsEmergencyImcomingCall(const std::string& number) {
    if (number.empty() || configParser_GetConfigInt("DNDEmergencySwitch") == 0) return false;
    LoadDNDEmergency();
    for (const std::string& entry : m_listDNDEmergency)
        if (!entry.empty() && entry == number) return true;
    return false;
}

}  // namespace NS_SUNDRY

bool Sundry_IsIncomingEmergency(const std::string& number) {
    return NS_SUNDRY::CEmergencyManager::GetInstance()->IsEmergencyImcomingCall(number);
}
