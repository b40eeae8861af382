// Events a module passes to its key objects: lights, line states, BLF lists.
#include "AccountManager.h"
#include "DivertApi.h"
#include "Prokey.h"
#include "ProkeyBLFBase.h"
#include "ProkeyBindManager.h"
#include "ProkeyBindSession.h"
#include "ProkeyClassOps.h"
#include "ProkeyModule.h"
#include "orl_msg.h"

// Switches off the lights of one type, or of every type for -1. It goes by index and builds keys
// that do not exist yet, so the call can create objects as well as change lights.
void CProkeyModule::TurnLightOff(int type) {
    for (int i = 0; i < GetAllProkeyNum(); ++i) {
        CProkey* key = GetProkey(i, true);
        if (key != nullptr && (type == -1 || type == key->GetProkeyType()))
            key->LightCtrl(0, false);
    }
}

void CProkeyModule::UpdateFWDLight() {
    // Read once before the walk, so all forward keys of the module get the same light.
    const bool on = fwd_IsForwardOn(-1, 0) != 0;
    ForEachKey([on](int, CProkey* key) {
        if (key->GetProkeyType() == PT_FORWARD) key->LightCtrl(on ? 1 : 0, false);
    });
}

void CProkeyModule::UpdateDNDLight() {
    const bool on = dnd_IsDNDOn(-1) != 0;
    ForEachKey([on](int, CProkey* key) {
        if (key->GetProkeyType() == PT_DND) key->LightCtrl(on ? 1 : 0, false);
    });
}

// Passes the current account state to the line keys bound to one account, or to all line keys for
// -1. A key whose account is not found keeps the status it had.
void CProkeyModule::UpdateLinekeyLable(int account) {
    ForEachKey([account](int, CProkey* key) {
        const ProkeyLineOps* line = Prokey_LineOpsOf(key);
        if (line == nullptr) return;
        const int bound = line->GetRealBindAccount(key);
        if (account != -1 && bound != account) return;
        CAccount* acc = CAccountManager::GetInstance()->GetAccountByAccountId(bound);
        if (acc != nullptr) line->UpdateLineStatus(key, acc->GetAccountState());
    });
}

void CProkeyModule::UpdateLinekey(int) {
    ForEachKey([](int, CProkey* key) {
        const ProkeyLineOps* line = Prokey_LineOpsOf(key);
        if (line != nullptr && line->GetRealBindAccount(key) == 0) line->UpdateLineInfo(key);
    });
}

// The message's wParam is the account that changed. If it is 2, a line key bound to 2 takes the
// account's new state, one bound to 1 is left alone, and one with a negative binding refreshes its
// line information on every change. The result is true even when no key matched.
bool CProkeyModule::OnLineStateChange(ORL_MsgQueueHelper::msgObject& msg) {
    const int changed = static_cast<int>(msg.wParam);
    ForEachKey([changed](int, CProkey* key) {
        const ProkeyLineOps* line = Prokey_LineOpsOf(key);
        if (line == nullptr) return;
        const int bound = line->GetRealBindAccount(key);
        if (bound < 0) {
            line->UpdateLineInfo(key);
        } else if (bound == changed) {
            CAccount* acc = CAccountManager::GetInstance()->GetAccountByAccountId(bound);
            if (acc != nullptr) line->UpdateLineStatus(key, acc->GetAccountState());
        }
    });
    return true;
}

void CProkeyModule::ResetBLFListProkeyByLineId(int lineId) {
    ForEachKey([lineId](int, CProkey* key) {
        const ProkeyBLFListOps* list = Prokey_BLFListOpsOf(key);
        CProkeyBLFBase* blf = dynamic_cast<CProkeyBLFBase*>(key);
        // Both views of the key are needed: the BLF base tells its line, the list operations do
        // the reset.
        if (list != nullptr && blf != nullptr && blf->GetLineID() == lineId)
            list->ResetProkeyInfo(key);
    });
}

// Finds a line key of the account that no session occupies. The map is ordered, so the lowest free
// index wins; keys not built yet are not considered, and null means none is free.
CProkey* CProkeyModule::GetUnboundLineProkey(CAccount* account) {
    if (account == nullptr) return nullptr;
    for (auto& entry : m_mapKeys) {
        CProkey* key = entry.second;
        const ProkeyLineOps* line = Prokey_LineOpsOf(key);
        if (line == nullptr || line->GetRealBindAccount(key) != account->GetAccountId()) continue;
        CProkeyBindSession* bind = dynamic_cast<CProkeyBindSession*>(key);
        // A key that cannot be bound to a session is passed over, since the caller needs one that
        // can take it.
        if (bind != nullptr &&
            CProkeyBindManager::GetInstance()->GetSessionByProkey(bind) == nullptr)
            return key;
    }
    return nullptr;
}
