// Keys that dial: speed dial, voice mail, pickup, group pickup, paging and
// the meet-me conference.
#include <string>

#include "AccountManager.h"
#include "AccountPickup.h"
#include "CallKeyRecord.h"
#include "ProkeyBindManager.h"
#include "ProkeyCallKeys.h"
#include "ProkeyFactory.h"
#include "configParser.h"
#include "orl_registry.h"
#include "src/ProkeyLog.h"
#include "talkKeyCalls.h"
#include "talkSession.h"

namespace {

// Turns key presses into outgoing calls, mostly through CallOutByProkey once a key's own
// conditions hold. Voice mail and the two pickup keys build their number in GetCallOutNumber, from
// the key's value, the registry or the account's pickup codes. Two presses take another route when
// no session is focused: pickup without a value opens the dial screen, and paging goes to
// talkLogic_CallPagingOut.
bool noFocusedCall() {
    CBaseSession* focused = CSessionManager::GetInstance()->GetFocusedSession();
    return focused == nullptr;
}

}  // namespace

PROKEY_REGISTER_CLASS(PT_SPEED_DIAL, CProkeySpeedDial);
PROKEY_REGISTER_CLASS(PT_VOICE_MAIL, CProkeyVoiceMail);
PROKEY_REGISTER_CLASS(PT_PICKUP, CProkeyPickUp);
PROKEY_REGISTER_CLASS(PT_GROUP_PICKUP, CProkeyGroupPickUp);
PROKEY_REGISTER_CLASS(PT_PAGING, CProkeyPaging);
PROKEY_REGISTER_CLASS(PT_MEET_ME, CProkeyMeetMeConference);

CProkeySpeedDial::CProkeySpeedDial() { m_eType = PT_SPEED_DIAL; }

bool CProkeySpeedDial::OnKeyPress() { return !m_strValue.IsEmpty() && CallOutByProkey(); }

void CProkeySpeedDial::GetDataForUI(ProkeyLogicData* record) {
    // Without a label of its own the key shows the number it dials.
    if (record) FillCallKeyRecord(this, record, m_strValue, GetRealAccount());
}

CProkeyVoiceMail::CProkeyVoiceMail() { m_eType = PT_VOICE_MAIL; }

bool CProkeyVoiceMail::OnKeyPress() { return !m_strValue.IsEmpty() && CallOutByProkey(); }

void CProkeyVoiceMail::GetDataForUI(ProkeyLogicData* record) {
    if (record) FillCallKeyRecord(this, record, "Voice Mail", GetRealAccount());
}

CProkey::Text CProkeyVoiceMail::GetCallOutNumber() {
    if (!m_strValue.IsEmpty()) return m_strValue;
    // An account outside the range gives back the empty value, so no registry key is built from
    // it.
    if (m_iAccount < 0 || m_iAccount > CAccountManager::GetInstance()->GetAccountNum(true)) {
        return m_strValue;
    }
    // Account 2 reads the entry "VoiceNumber2"; a missing entry falls back to an empty number.
    const std::string key = "VoiceNumber" + std::to_string(m_iAccount);
    return Text(orlGetRegistryString("/config/user/user.ini", "Message", key.c_str(), "").c_str());
}

CProkeyPickUp::CProkeyPickUp() {
    m_eType = PT_PICKUP;
    m_callOutParam.m_nPickUp = 1;
}

bool CProkeyPickUp::OnKeyPress() {
    // Both conditions are needed: with a call in focus, an empty value still goes on to
    // CallOutByProkey.
    if (noFocusedCall() && m_strValue.IsEmpty()) {
        talkLogic_EnterDialUI(this);
        return true;
    }
    return CallOutByProkey();
}

void CProkeyPickUp::GetDataForUI(ProkeyLogicData* record) {
    if (record) FillCallKeyRecord(this, record, "Pick Up", GetRealAccount());
}

CProkey::Text CProkeyPickUp::GetCallOutNumber() {
    // An empty value gives an empty number, never the bare pickup code.
    if (m_strValue.IsEmpty()) return Text();
    // The code goes in front of the value: code *97 and value 205 give *97205.
    return Text(acc_GetPickupCodeByType(GetRealAccount(), PICKUP_CODE_DIRECTED).c_str()) +
           m_strValue;
}

CProkeyGroupPickUp::CProkeyGroupPickUp() {
    m_eType = PT_GROUP_PICKUP;
    m_callOutParam.m_nPickUp = 1;
}

// Tests the resulting number, not the value, because a key without a value can still dial the
// account's group code.
bool CProkeyGroupPickUp::OnKeyPress() { return !GetCallOutNumber().IsEmpty() && CallOutByProkey(); }

void CProkeyGroupPickUp::GetDataForUI(ProkeyLogicData* record) {
    if (record) FillCallKeyRecord(this, record, "Group Pick Up", GetRealAccount());
}

CProkey::Text CProkeyGroupPickUp::GetCallOutNumber() {
    // A value replaces the group code here, whereas the directed pickup key puts its code in front
    // of the value.
    if (!m_strValue.IsEmpty()) return m_strValue;
    return Text(acc_GetPickupCodeByType(GetRealAccount(), PICKUP_CODE_GROUP).c_str());
}

CProkeyPaging::CProkeyPaging() { m_eType = PT_PAGING; }

bool CProkeyPaging::OnKeyPress() {
    // Checked before either route, so a value that is not a multicast address is never paged.
    if (!CMulticastPage::GetInstance()->BeMulticastIP(static_cast<const char*>(m_strValue))) {
        PROKEY_INFO("Invalid Multicat IP !\n");
        return false;
    }
    CSessionManager* sessions = CSessionManager::GetInstance();
    CBaseSession* focused = sessions->GetFocusedSession();
    if (focused == nullptr) {
        return talkLogic_CallPagingOut(static_cast<const char*>(m_strLabel),
                                       static_cast<const char*>(m_strValue), this);
    }
    // One paging call at a time, unless it is this key's own.
    if (sessions->BeHavePageOutCall() &&
        CProkeyBindManager::GetInstance()->GetSessionByProkey(this) != focused) {
        return false;
    }
    // Reached with a focused session when no paging call is out, or when the focused session is
    // bound to this key.
    return CallOutByProkey();
}

void CProkeyPaging::GetDataForUI(ProkeyLogicData* record) {
    if (record) {
        FillCallKeyRecord(this, record, m_strValue.IsEmpty() ? Text("Paging") : m_strValue,
                          GetRealAccount());
    }
}

CProkeyMeetMeConference::CProkeyMeetMeConference() { m_eType = PT_MEET_ME; }

void CProkeyMeetMeConference::InitProkeyImpl(ProkeyLogicData& record) {
    CProkeyBindSession::InitProkeyImpl(record);
    // The record's extension field carries the automatic DTMF digits; GetDataForUI writes them
    // back to the same field.
    m_strAutoDTMF = record.strExtension;
}

bool CProkeyMeetMeConference::OnKeyPress() {
    if (m_strValue.IsEmpty() || configParser_GetConfigInt("BSFTActive") == 0) return false;
    return CallOutByProkey();
}

void CProkeyMeetMeConference::GetDataForUI(ProkeyLogicData* record) {
    if (record == nullptr) return;
    // Reports m_iAccount as stored, while the other keys here report GetRealAccount.
    FillCallKeyRecord(this, record, "Meet-me", m_iAccount);
    record->strExtension = m_strAutoDTMF;
}
