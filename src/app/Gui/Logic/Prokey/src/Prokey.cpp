/*
 * Gives a programmable key its common behaviour: binding to a module, the LED, status records for
 * the UI and thread timers. InitProkey comes first, because it stores the module pointer and key
 * id that the LED and status calls rely on, then hands the module's record to InitProkeyImpl,
 * which derived classes extend. UpdateStatus later collects the module's attributes and the
 * class's own data into one record for the UI. Timers are identified by the address of a member
 * and listed in the key, so the destructor can stop them.
 */
#include "Prokey.h"

#include <algorithm>

#include "ProkeyClassOps.h"
#include "ProkeyModule.h"
#include "ProkeyUI.h"
#include "configParser.h"
#include "orl_msg.h"
#include "orl_trace.h"
#include "src/ProkeyLog.h"

namespace {
// Colour and flash of lights 1..15.
const ProkeyLight kLights[15] = {
    {1, 0}, {0, 0}, {2, 0}, {0, 4}, {0, 3}, {0, 2}, {0, 1}, {1, 4},
    {1, 3}, {1, 2}, {1, 1}, {2, 4}, {2, 3}, {2, 2}, {2, 1},
};
}  // namespace

// Light 5 reads kLights[4], colour 0 with flash 3. For 0 or anything above 15 it returns false and
// leaves out untouched; out may be null when only the answer matters.
bool Prokey_GetLight(int light, ProkeyLight* out) {
    // Compared unsigned, so negative lights only turn the LED off as well.
    const unsigned index = static_cast<unsigned>(light);
    if (index == 0 || index > 15) return false;
    if (out != nullptr) *out = kLights[index - 1];
    return true;
}

CProkey::CProkey() : m_eType(PT_NONE), m_pModule(nullptr) {}

CProkey::~CProkey() {
    // Timer ids are member addresses, so a timer left running could later match another object
    // placed at the same address.
    for (const void* member : m_vecTimers) timerKillThreadTimer(reinterpret_cast<UINT_PTR>(member));
    // A key going away leaves its LED dark, whatever its class lit.
    BaseLightCtrl(0);
}

void CProkey::UpdateRemoteStatus(char status) {}

bool CProkey::OnTimer(UINT_PTR timerId) { return false; }

void CProkey::LightCtrl(int light, bool pageFlash) { BaseLightCtrl(light); }

void CProkey::BaseLightCtrl(int light) {
    const int expIndex = GetEXPModuleIndex();
    // Off comes first, so a light without a table entry simply leaves the LED dark.
    prokeyUI_TurnOffLight(GetProkeyID(), expIndex);
    ProkeyLight setting;
    if (Prokey_GetLight(light, &setting))
        prokeyUI_TurnOnLight(GetProkeyID(), setting.colour, setting.flash, 0, expIndex);
}

void CProkey::InitProkeyImpl(ProkeyLogicData& record) {
    m_strLabel = record.strLabel;
    m_strValue = record.strValue;
}

bool CProkey::InitProkey(int keyIndex, CProkeyModule* module) {
    if (!ORL_TraceHelper::orlErrorMessage(module != nullptr, "Prokey.cpp", 82, "pModule != NULL"))
        return false;
    m_keyInfo = PROKEYINFO(module->GetModuleType(), keyIndex, module->GetEXPModuleIndex());
    PROKEY_INFO("Prokeybindmodule: prokey:%p module:%p\n", static_cast<void*>(this),
                static_cast<void*>(module));
    // Must be set before LightCtrl below, which takes the expansion index from the module.
    m_pModule = module;
    ProkeyLogicData record;
    module->GetProkeyAttrib(keyIndex, record);
    InitProkeyImpl(record);
    LightCtrl(0, false);
    return true;
}

int CProkey::GetEXPModuleIndex() const {
    return m_pModule != nullptr ? m_pModule->GetEXPModuleIndex() : -1;
}

void CProkey::UpdateStatus(int status) {
    ProkeyLogicData record;
    if (m_pModule != nullptr) m_pModule->GetProkeyAttrib(GetProkeyID(), record);
    // The class may overwrite what the module supplied; status and key id are filled in
    // afterwards, so they hold whatever the class wrote.
    GetDataForUI(&record);
    record.iStatus = status;
    record.keyInfo = m_keyInfo;
    prokeyUI_RefreshProkey(record);
}

bool CProkey::IsStatusCtrlByRemote() {
    // A line key asks the registered callback; without one it falls through to the switch, which
    // answers false for it.
    if (const ProkeyLineOps* line = Prokey_LineOpsOf(this))
        if (line->IsStatusCtrlByRemote != nullptr) return line->IsStatusCtrlByRemote(this);
    switch (m_eType) {
        case PT_CALL_PARK:
        case PT_BLF:
        case PT_SHARE_LINE:
        case PT_BLF_LIST:
            return true;
        case PT_INTERCOM:
            return configParser_GetConfigInt("IntercomLedEnable") != 0;
        default:
            return false;
    }
}

bool CProkey::SetKeyTimer(const void* member, int ms) {
    if (!timerSetThreadTimer(reinterpret_cast<UINT_PTR>(member), ms)) return false;
    // Restarting a timer must not list it twice.
    if (std::find(m_vecTimers.begin(), m_vecTimers.end(), member) == m_vecTimers.end())
        m_vecTimers.push_back(member);
    return true;
}

bool CProkey::KillKeyTimer(const void* member) {
    m_vecTimers.erase(std::remove(m_vecTimers.begin(), m_vecTimers.end(), member),
                      m_vecTimers.end());
    return timerKillThreadTimer(reinterpret_cast<UINT_PTR>(member));
}

// Knows only timers still listed, so a message already queued when KillKeyTimer ran is no longer
// recognised.
bool CProkey::IsKeyTimer(UINT_PTR timerId) const {
    for (const void* member : m_vecTimers)
        if (reinterpret_cast<UINT_PTR>(member) == timerId) return true;
    return false;
}
