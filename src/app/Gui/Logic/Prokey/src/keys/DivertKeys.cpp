// The DND and forward keys: they switch the feature through the forward and
// DND library and become the manager's current key for its light.
#include "AccountManager.h"
#include "DivertApi.h"
#include "ProkeyFactory.h"
#include "ProkeyFeatureKeys.h"
#include "ProkeyManager.h"
#include "ProkeyUI.h"
#include "UIManager.h"
#include "src/ProkeyLog.h"
#include "src/keys/CallKeyRecord.h"
#include "talkSession.h"

namespace {

// Switches DND and forwarding and keeps the manager's note of which key is current. A DND press
// goes to the library whatever call is in focus; a forward press switches the feature only without
// a focused session and otherwise forwards that call. After a switch the library is asked for the
// resulting state, and the manager's index is set to the key's phone-wide id or cleared with an
// empty PROKEYINFO.
PROKEYINFO phoneWideId(const PROKEYINFO& key) { return PROKEYINFO(key.GetAbsoluteIndex()); }

// Light 1 while the feature is on, off otherwise.
void featureLight(CProkey* key, bool on) { key->LightCtrl(on ? 1 : 0, false); }

}  // namespace

PROKEY_REGISTER_CLASS(PT_DND, CProkeyDND);
PROKEY_REGISTER_CLASS(PT_FORWARD, CProkeyForward);

CProkeyDND::CProkeyDND() { m_eType = PT_DND; }

bool CProkeyDND::OnKeyPress() {
    if (!dnd_IsDNDActive()) return false;
    const int result = dnd_OnProkeyPress(GetProkeyID());
    CProkeyManager* manager = GetProkeyManagerInstance();
    if (dnd_IsDNDOn(-1)) {
        manager->SetCurrentDNDKeyIndex(phoneWideId(m_keyInfo));
        manager->UpdateDNDLight();
    } else {
        // With DND now off, result 1 clears the current key; any other result still records this
        // one.
        manager->SetCurrentDNDKeyIndex(result == 1 ? PROKEYINFO() : phoneWideId(m_keyInfo));
    }
    return true;
}

void CProkeyDND::GetDataForUI(ProkeyLogicData* record) {
    if (record == nullptr) return;
    FillKeyRecord(this, record, "DND");
    // Filling the record also sets the light, so each redraw brings it in line with the library.
    featureLight(this, dnd_IsDNDOn(-1) != 0);
}

CProkeyForward::CProkeyForward() { m_eType = PT_FORWARD; }

bool CProkeyForward::OnKeyPress() {
    CBaseSession* focused = CSessionManager::GetInstance()->GetFocusedSession();
    if (focused == nullptr) {
        const int result = fwd_OnProkeyPress(GetProkeyID(), m_strValue);
        // Result 0 leaves the manager's current key and light untouched.
        if (result == 0) return false;
        CProkeyManager* manager = GetProkeyManagerInstance();
        // The resulting state is tested before the result code. Forwarding on makes this key
        // current, off with result 1 clears the current key, and any other result records this key
        // without a light update.
        if (fwd_IsForwardOn(acc_GetDefaultAccountID(), 0)) {
            manager->SetCurrentFWDKeyIndex(phoneWideId(m_keyInfo));
            manager->UpdateFWDLight();
        } else if (result == 1) {
            manager->SetCurrentFWDKeyIndex(PROKEYINFO());
            manager->UpdateFWDLight();
        } else {
            manager->SetCurrentFWDKeyIndex(phoneWideId(m_keyInfo));
        }
        return true;
    }
    CCallInfo* info = focused->GetSessionCallInfo();
    // A refused target is only logged, and the press still counts as handled. Without call info
    // the check is skipped.
    if (info != nullptr && !fwd_BeAllowForwardTo(m_strValue)) {
        PROKEY_INFO("Account:%d No allow FWD to %s\n", info->GetAccountID(),
                    static_cast<const char*>(m_strValue));
        return true;
    }
    // The forward key is not bound to a session: the focused call is
    // forwarded to the key's value by the talk logic.
    bool refresh = true;
    const bool result = focused->CallOutByUnboundProkey(this, refresh);
    // The screen returns to idle only if the forward succeeded and refresh is still set; otherwise
    // it stays, and the press is reported as handled.
    if (result && refresh) {
        UIManager_ReturnToIdle(false);
        CTalklogicManager::GetInstance()->UpdateWnd(0);
        return result;
    }
    return true;
}

void CProkeyForward::GetDataForUI(ProkeyLogicData* record) {
    if (record == nullptr) return;
    FillKeyRecord(this, record, "Forward");
    record->strValue = m_strValue;
    featureLight(this, fwd_IsForwardOn(-1, 0) != 0);
}
