// Lights and line keys across the modules, and the current forward and DND
// keys.
#include "DivertApi.h"
#include "Prokey.h"
#include "ProkeyBindSession.h"
#include "ProkeyClassOps.h"
#include "ProkeyManager.h"
#include "ProkeyModule.h"
#include "configParser.h"
#include "src/ProkeyLog.h"

// Light and line-key updates fan out from the manager to its modules through ForEachModule, and
// each module then handles its own keys. The current forward and DND keys are remembered as
// absolute places, with -1 for none, and each change is also written to the configuration, from
// which the constructor reads them back.
void CProkeyManager::UpdateDNDLight() {
    ForEachModule([](int, CProkeyModule* module) {
        if (module == nullptr)
            PROKEY_ERR("UpdateDNDLight: Module = NULL\n");
        else
            module->UpdateDNDLight();
    });
}

void CProkeyManager::UpdateFWDLight() {
    // The remembered place is checked before the modules redraw, so they do not work with an
    // outdated choice. It is given up when its key is no longer a forward key or forwarding is
    // off; a place without a key leaves it as it is.
    CProkey* key = GetProkeyInfoByKeyIndex(m_iCurrentFWDKeyIndex);
    if (key != nullptr && (key->GetProkeyType() != PT_FORWARD || fwd_IsForwardOn(-1, 0) == 0))
        SetCurrentFWDKeyIndex(PROKEYINFO());
    ForEachModule([](int, CProkeyModule* module) {
        if (module == nullptr)
            PROKEY_ERR("UpdateFWDLight: Module is null!\n");
        else
            module->UpdateFWDLight();
    });
}

void CProkeyManager::TurnLightOff(int type) {
    ForEachModule([type](int, CProkeyModule* module) {
        if (module != nullptr) module->TurnLightOff(type);
    });
}

void CProkeyManager::UpdateLinekeyLable(int account) {
    if (CProkeyModule* module = GetProkeyModule(PMT_LINE_KEY, -1))
        module->UpdateLinekeyLable(account);
}

void CProkeyManager::UpdateLinekey(int value) {
    ForEachModule([value](int, CProkeyModule* module) {
        if (module != nullptr) module->UpdateLinekey(value);
    });
}

void CProkeyManager::ProcessCallParkNotif(int account, bool on) {
    ForEachModule([&](int, CProkeyModule* module) {
        if (module == nullptr) {
            PROKEY_ERR("Module is null!\n");
            return;
        }
        module->ForEachKey([&](int, CProkey* key) {
            const ProkeyLineOps* line = Prokey_LineOpsOf(key);
            CProkeyBindSession* bind = dynamic_cast<CProkeyBindSession*>(key);
            // A key takes part only if it has line operations, can bind a session and belongs to
            // this account. A null from either lookup simply leaves the key out.
            if (line == nullptr || bind == nullptr || bind->GetRealAccount() != account) return;
            line->SetLightStatus(key, 21, on ? 1 : 0);
            line->ProcessSCALight(key);
        });
    });
}

void CProkeyManager::SetCurrentFWDKeyIndex(const PROKEYINFO& id) {
    // An invalid id clears the choice and writes -1 each time, while a valid id that is already
    // current returns early and spares the configuration write.
    if (!id.valid()) {
        m_iCurrentFWDKeyIndex = -1;
        configParser_SetConfigInt("MemoryLightFWD", -1);
        return;
    }
    const int place = id.GetAbsoluteIndex();
    if (place == m_iCurrentFWDKeyIndex) return;
    m_iCurrentFWDKeyIndex = place;
    configParser_SetConfigInt("MemoryLightFWD", place);
}

void CProkeyManager::SetCurrentDNDKeyIndex(const PROKEYINFO& id) {
    if (!id.valid()) {
        PROKEY_INFO("SetCurrentDNDKeyIndex->-1\n");
        m_iCurrentDNDKeyIndex = -1;
        configParser_SetConfigInt("MemoryLightDND", -1);
        return;
    }
    const int place = id.GetAbsoluteIndex();
    if (place == m_iCurrentDNDKeyIndex) return;
    // The log runs before the assignment, so it shows the place being left, not the new one.
    PROKEY_INFO("SetCurrentDNDKeyIndex2->%d\n", m_iCurrentDNDKeyIndex);
    m_iCurrentDNDKeyIndex = place;
    configParser_SetConfigInt("MemoryLightDND", place);
}

CProkey* CProkeyManager::GetCurrentDNDKey() {
    // With no current DND key the index is -1, and the lookup answers null for it, so callers must
    // test the result.
    return GetProkeyInfoByKeyIndex(m_iCurrentDNDKeyIndex);
}
