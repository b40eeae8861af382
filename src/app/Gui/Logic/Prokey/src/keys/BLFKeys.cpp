// The keys that watch another party: BLF, intercom and BLF-list members.
#include "AccountManager.h"
#include "AccountPickup.h"
#include "CallKeyRecord.h"
#include "ProkeyCallKeys.h"
#include "ProkeyClassOps.h"
#include "ProkeyFactory.h"
#include "configParser.h"
#include "src/ProkeyLog.h"

namespace {

// The cast is unchecked: the caller must pass a key that really is a BLF-list key.
CProkeyBLFList* listKeyOf(CProkey* key) { return static_cast<CProkeyBLFList*>(key); }

// Lets code that knows only CProkey work on list keys through plain function pointers; the lambdas
// capture nothing, so they convert to them.
const ProkeyBLFListOps kBLFListOps = {
    [](CProkey* key) { listKeyOf(key)->ResetProkeyInfo(); },
    [](CProkey* key, const char* name) { listKeyOf(key)->SetRemoteName(CProkey::Text(name)); },
};

// The constructor of this static object hands over the table during static initialisation. The
// table itself has static lifetime, so the stored pointer stays valid.
struct BLFListOpsRegistration {
    BLFListOpsRegistration() { Prokey_SetBLFListOps(&kBLFListOps); }
} s_blfListOps;

}  // namespace

PROKEY_REGISTER_CLASS(PT_BLF, CProkeyBLF);
PROKEY_REGISTER_CLASS(PT_INTERCOM, CProkeyIntercom);
PROKEY_REGISTER_CLASS(PT_BLF_LIST, CProkeyBLFList);

CProkeyBLF::CProkeyBLF() { m_eType = PT_BLF; }

// The base class gets the press first, and a call is placed only if it declines.
bool CProkeyBLF::OnKeyPress() {
    // An empty BLF key answers the press and places no call.
    if (!CProkeyBLFBase::OnKeyPress() && !m_strValue.IsEmpty()) CallOutByProkey();
    return true;
}

void CProkeyBLF::GetDataForUI(ProkeyLogicData* record) {
    if (record == nullptr) return;
    FillCallKeyRecord(this, record, m_strValue, GetRealAccount());
    record->iStatus = MapStatusToUI(GetRemoteStatusNoMode());
    record->iLabelType = 0;
    record->strExtension = m_strExtension;
}

// Besides returning the number, this sets the pickup fields of the call-out parameters, so it has
// to run for each call.
CProkey::Text CProkeyBLF::GetCallOutNumber() {
    // Both fields are cleared first, since the key object outlives a call and a pickup from an
    // earlier press would otherwise stick.
    m_callOutParam.m_nDialogPickupKey = -1;
    m_callOutParam.m_nPickUp = 0;
    if (GetRemoteStatus() != CN_BLF_STATUS_RINGING) return m_strValue;
    const bool dialogPickup =
        GetPickupStatus() != 0 && configParser_GetConfigInt(configParser_GetAccountConfigName(
                                      "AccountDialogPickup", m_iAccount)) == 1;
    if (dialogPickup) {
        // For a dialog pickup the key's index marks the call to take, so the number stays plain
        // with no code in front.
        m_callOutParam.m_nDialogPickupKey = m_keyInfo.GetAbsoluteIndex();
        return m_strValue;
    }
    m_callOutParam.m_nPickUp = 1;
    // The key's own extension takes precedence over the account's directed pickup code. With code
    // *97 and value 1001 the result is *971001, or just *97 when the setting asks for the code
    // alone.
    Text number = m_strExtension;
    if (number.IsEmpty())
        number = acc_GetPickupCodeByType(m_iAccount, PICKUP_CODE_DIRECTED).c_str();
    if (configParser_GetConfigInt("IsBLFPickupOnlySendCode") == 0) number += m_strValue;
    return number;
}

CProkeyIntercom::CProkeyIntercom() { m_eType = PT_INTERCOM; }

bool CProkeyIntercom::OnKeyPress() {
    m_callOutParam.m_bIntercom = true;
    // An empty value gives an empty number even if an extension is set, so the press is reported
    // as not handled.
    if (GetCallOutNumber().IsEmpty()) return false;
    return CallOutByProkey();
}

void CProkeyIntercom::GetDataForUI(ProkeyLogicData* record) {
    if (record == nullptr) return;
    // Without a subscription nothing reports the party's state.
    if (configParser_GetConfigInt("SubscribeIntercom") == 0) m_cRemoteStatus = 0;
    FillCallKeyRecord(this, record, "Intercom", GetRealAccount());
    record->iStatus = MapStatusToUI(GetRemoteStatusNoMode());
}

// The extension serves as a prefix only while the intercom LED setting is 1: extension *5 and
// value 1001 give *51001, otherwise 1001.
CProkey::Text CProkeyIntercom::GetCallOutNumber() {
    if (!m_strValue.IsEmpty() && configParser_GetConfigInt("IntercomLedEnable") == 1) {
        return m_strExtension + m_strValue;
    }
    return m_strValue;
}

CProkeyBLFList::CProkeyBLFList() {
    m_eType = PT_BLF_LIST;
    m_strLabel = "BLF List";
}

bool CProkeyBLFList::OnKeyPress() {
    if (CProkeyBLFBase::OnKeyPress()) return true;
    if (m_strValue.IsEmpty()) return false;
    return CallOutByProkey();
}

void CProkeyBLFList::GetDataForUI(ProkeyLogicData* record) {
    if (record == nullptr) return;
    FillCallKeyRecord(this, record, "BLF List", GetRealAccount());
    record->iStatus = MapStatusToUI(m_cRemoteStatus);
}

// The code put in front depends on the party's state. Ringing uses the account's list pickup code,
// or the directed one if that is empty. Talking uses the barge-in code, which has no fallback, so
// without one the plain number is dialled. In other states no code is added.
CProkey::Text CProkeyBLFList::GetCallOutNumber() {
    const int status = GetRemoteStatus();
    if (status == CN_BLF_STATUS_RINGING || status == CN_BLF_STATUS_TALKING) {
        CAccount* account = CAccountManager::GetInstance()->GetAccountByAccountId(m_iAccount);
        Text code;
        if (status == CN_BLF_STATUS_RINGING) {
            m_callOutParam.m_nPickUp = 1;
            if (account != nullptr) code = account->GetBLFListCode().c_str();
            if (code.IsEmpty())
                code = acc_GetPickupCodeByType(m_iAccount, PICKUP_CODE_DIRECTED).c_str();
        } else if (account != nullptr) {
            code = account->GetBLFListBargeInCode().c_str();
        }
        // The extension, when set, replaces the value as the number here, whereas in the BLF key
        // it stands for the pickup code.
        const Text number = code + (m_strExtension.IsEmpty() ? m_strValue : m_strExtension);
        PROKEY_INFO("blf list call out number = %s\n", static_cast<const char*>(number));
        return number;
    }
    return m_strExtension.IsEmpty() ? m_strValue : m_strExtension;
}

// Returns the key to its unassigned state. With the value empty, a press that the base class does
// not take is answered with false.
void CProkeyBLFList::ResetProkeyInfo() {
    m_strLabel = "BLF List";
    UpdateRemoteStatus(CN_BLF_STATUS_UNKOWN);
    m_strValue = "";
    m_strExtension = "";
}
