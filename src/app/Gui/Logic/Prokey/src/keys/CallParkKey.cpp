// The call-park key: parks the focused call on its slot, retrieves a parked
// call or dials the slot, and lights by the slot's state.
#include <cstring>
#include <string>

#include "AccountManager.h"
#include "CallKeyRecord.h"
#include "CommonAPI.h"
#include "ProkeyCallKeys.h"
#include "ProkeyFactory.h"
#include "ProkeyUI.h"
#include "UIManager.h"
#include "configParser.h"
#include "src/ProkeyLog.h"
#include "talkLogic.h"
#include "talkSession.h"

namespace {

// Makes one key park, fetch or dial, depending on the slot and the focused call. OnKeyPress tries
// three routes in order: dial at once when the raw status byte equals this constant, park if
// IsCallParkUsable agrees, and otherwise fetch if CanFetchPark agrees. Parking a talk call is a
// blind transfer to the slot, while a ringing call goes through CallOutByProkey.
// UpdateRemoteStatus stores the raw byte and calls ForceUpdate, which sets lights and display from
// GetRemoteStatus.
const uint8_t kParkedWithPickup = 0x82;

CSingleSession* focusedSingleSession() {
    return dynamic_cast<CSingleSession*>(CSessionManager::GetInstance()->GetFocusedSession());
}

// A plain call of a talk routine: it has an account and no sub-state.
CCallInfo* plainTalkCall(CSingleSession* session) {
    if (session == nullptr) return nullptr;
    CTalkRoutine* talk = dynamic_cast<CTalkRoutine*>(session->GetRoutine());
    if (talk == nullptr) return nullptr;
    CCallInfo* info = talk->GetCallInfo();
    // A non-null result guarantees an account, so callers may use m_pAccount without a test of
    // their own.
    return info != nullptr && info->m_pAccount != nullptr && info->m_iSubState == 0 ? info
                                                                                    : nullptr;
}

std::string lineName(CAccount* account) {
    return account == nullptr ? std::string()
                              : account->GetRegisterName() + account->GetServerName();
}

}  // namespace

PROKEY_REGISTER_CLASS(PT_CALL_PARK, CProkeyCallPark);

CProkeyCallPark::CProkeyCallPark() : m_cRemoteStatus(CN_BLF_STATUS_UNKOWN) {
    m_eType = PT_CALL_PARK;
}

// The whole byte must match; 0x80 or 0x02 alone does not count as a parked call.
bool CProkeyCallPark::HavingParkCall() const { return m_cRemoteStatus == kParkedWithPickup; }

bool CProkeyCallPark::OnKeyPress() {
    if (HavingParkCall()) return !m_strValue.IsEmpty() && CallOutByProkey();
    // Parking is tried before fetching, so a focused call that qualifies is parked even where
    // CanFetchPark would also agree.
    if (IsCallParkUsable()) {
        SetCallPark();
        return true;
    }
    if (!CanFetchPark() || m_strValue.IsEmpty()) return false;
    bool dialogPickup = false;
    const int status = GetRemoteStatus();
    // ParkInTalking returns false when it has just held the call, and the press then ends without
    // dialling. Dialog pickup is considered only when nothing had to be held.
    if (status == 1 || status == 2) {
        // The current call was put on hold to fetch the parked one.
        if (!ParkInTalking()) return true;
        dialogPickup =
            GetPickupStatus() != 0 && configParser_GetConfigInt(configParser_GetAccountConfigName(
                                          "AccountDialogPickup", m_iAccount)) == 1;
    }
    // The phone-wide index is set only for dialog pickup, which needs a non-zero pickup status and
    // the account's setting at exactly 1.
    if (dialogPickup) m_callOutParam.m_nDialogPickupKey = m_keyInfo.GetAbsoluteIndex();
    return CallOutByProkey();
}

bool CProkeyCallPark::IsCallParkUsable() {
    CSingleSession* session = focusedSingleSession();
    if (session == nullptr || m_strValue.IsEmpty()) return false;
    CBaseRoutine* routine = session->GetRoutine();
    if (dynamic_cast<CTalkRoutine*>(routine) != nullptr) {
        const int status = GetRemoteStatus();
        // In states 1 and 2 a talk call is not parked, which leaves the press to the fetch route
        // in OnKeyPress.
        if (status == 1 || status == 2) return false;
        CCallInfo* info = routine->GetCallInfo();
        if (info == nullptr || info->m_pAccount == nullptr) return false;
        bool sameAccount = info->GetAccountID() == GetRealAccount();
        // Different account ids can stand for the same line, so the register and server names
        // decide next. Ids 0 and 2, both registered as 200 on server pbx, give "200pbx" twice and
        // match.
        if (!sameAccount) {
            CAccount* mine =
                CAccountManager::GetInstance()->GetAccountByAccountId(GetRealAccount());
            sameAccount = mine != nullptr && lineName(info->m_pAccount) == lineName(mine);
        }
        // Sub-state 0 is also what plainTalkCall demands, so a talk call accepted here can be
        // transferred by SetCallPark.
        return sameAccount && info->m_iSubState == 0;
    }
    if (dynamic_cast<CRingingRoutine*>(routine) != nullptr) {
        CCallInfo* info = routine->GetCallInfo();
        // For a ringing call only the account id counts; the names are not compared.
        return info != nullptr && info->GetAccountID() == GetRealAccount();
    }
    return false;
}

bool CProkeyCallPark::CanFetchPark() {
    if (m_strValue.IsEmpty()) return false;
    // With no session there is nothing to hold or protect, so the slot's status is not looked at.
    if (!talkLogic_SessionExist(false)) return true;
    const int status = GetRemoteStatus();
    if (status < 0 || status > 3) return false;
    CSingleSession* session = focusedSingleSession();
    CCallInfo* info = session != nullptr ? session->GetCallInfo() : nullptr;
    // A focused call on another account, or one without call info, does not stop the fetch. Only a
    // call on this key's own account has its routine state checked.
    if (info == nullptr || info->GetAccountID() != GetRealAccount()) return true;
    const int state = session->GetRoutine()->GetRoutineState();
    return state == ROUTINE_STATE_TALKING || state == 2 || state == 1;
}

// True tells the caller to go on and dial; false says that the focused call has just been put on
// hold.
bool CProkeyCallPark::ParkInTalking() {
    CSingleSession* session = focusedSingleSession();
    if (session == nullptr || session->GetRoutine() == nullptr ||
        session->GetRoutine()->GetRoutineState() != ROUTINE_STATE_TALKING) {
        return true;
    }
    CTalkRoutine* talk = dynamic_cast<CTalkRoutine*>(session->GetRoutine());
    // A call with a sub-state or without an account is left as it is, and dialling goes on.
    if (talk == nullptr || plainTalkCall(session) == nullptr) return true;
    talk->HoldRoutine(true, HT_NORMAL, false, false);
    talk->AlertForTransFailed(true);
    CTalklogicManager::GetInstance()->UpdateWnd(0);
    return false;
}

void CProkeyCallPark::SetCallPark() {
    CSingleSession* session = focusedSingleSession();
    if (session == nullptr) {
        PROKEY_INFO("[PROKEY][Warning] m_pFocusCallSession is NULL in SetCallPark()\n");
        return;
    }
    bool parked = false;
    if (!m_strValue.IsEmpty()) {
        // A ringing call cannot be blind transferred here, so it takes the dial route. parked
        // stays false, and the screen is not sent back to idle.
        if (dynamic_cast<CTalkRoutine*>(session->GetRoutine()) == nullptr) {
            CallOutByProkey();
        } else if (plainTalkCall(session) != nullptr) {
            BlindTransferForCallpark(session, static_cast<const char*>(m_strValue));
            parked = true;
        }
    }
    if (parked) {
        UIManager_ReturnToIdle(false);
        CTalklogicManager::GetInstance()->UpdateWnd(0);
    }
}

void CProkeyCallPark::BlindTransferForCallpark(CSingleSession* session, const std::string& number) {
    // Checked here again because the target and the message both need the call's account.
    CCallInfo* info = plainTalkCall(session);
    if (info == nullptr) return;
    // Only what a URI's user part can hold goes into the target.
    std::string user = number;
    RemoveInvalidChar(user);
    // Slot 701 on server pbx gives "sip:701@pbx".
    const std::string target = CommonAPI_FormatString("sip:%s@%s", user.c_str(),
                                                      info->m_pAccount->GetServerName().c_str());
    // The length includes the closing zero byte: the 11 characters of "sip:701@pbx" are passed as
    // 12. The message is posted before the session is told to exit, since info belongs to that
    // session.
    info->m_pAccount->PostSIPClientThreadMsgEx(SIP_CMD_BLIND_TRANSFER, info->m_iCallId, -1,
                                               static_cast<int>(target.size() + 1), target.c_str());
    session->ExitAfterBlindTransfer(false, true);
}

void CProkeyCallPark::UpdateRemoteStatus(char status) {
    // Where char is signed, 0x82 arrives as -126. The cast makes it 130, the value HavingParkCall
    // compares with.
    const uint8_t byte = static_cast<uint8_t>(status);
    PROKEY_INFO("UpdateRemoteStatus %d->%d\n", m_cRemoteStatus, byte);
    // A repeated byte causes no redraw. While the key has no value the byte is not stored either,
    // so the same byte still counts as new once a value is set.
    if (byte == m_cRemoteStatus || m_strValue.IsEmpty()) return;
    m_cRemoteStatus = byte;
    ForceUpdate(1, 1);
}

// Both arguments are ignored; the state comes from GetRemoteStatus, not from the raw byte.
void CProkeyCallPark::ForceUpdate(int, int) {
    const int status = GetRemoteStatus();
    PROKEY_INFO("CProkeyCallPark::UpdateRemoteStatus GetProkeyID():%d, %d\n", GetProkeyID(),
                status);
    int display = 1;
    switch (status) {
        case 0:
            // The setting works in reverse: non-zero selects light 0 for an idle slot, zero
            // selects light 1.
            LightCtrl(configParser_GetConfigInt("BLFLedOffInIdle") != 0 ? 0 : 1, false);
            prokeyUI_TurnOffPageBtnLight(m_keyInfo);
            break;
        case 1:
            LightCtrl(6, false);
            prokeyUI_TurnOffPageBtnLight(m_keyInfo);
            break;
        case 2:
            // State 2 splits on the pickup status. Only without pickup does the page button light
            // up as well.
            if (GetPickupStatus() != 0) {
                LightCtrl(11, false);
                prokeyUI_TurnOffPageBtnLight(m_keyInfo);
            } else {
                LightCtrl(2, false);
                prokeyUI_TurnOnPageBtnLight(m_keyInfo, 0, 0, 2);
            }
            break;
        case 3:
            LightCtrl(0, false);
            prokeyUI_TurnOffPageBtnLight(m_keyInfo);
            // State 3 is the only one that passes 0 to UpdateStatus, and GetDataForUI applies the
            // same rule to iStatus.
            display = 0;
            break;
        // Any other status leaves the lights alone but still updates the display with 1.
        default:
            break;
    }
    UpdateStatus(display);
}

void CProkeyCallPark::GetDataForUI(ProkeyLogicData* record) {
    if (record == nullptr) return;
    FillCallKeyRecord(this, record, "Call Park", GetRealAccount());
    record->iStatus = GetRemoteStatus() == 3 ? 0 : 1;
}
