// The call action keys: transfer, conference, the hold family, record,
// call return, prefix, retrieve park; the DTMF key is in its own file.
#include "ProkeyCallActionKeys.h"
#include "ProkeyFactory.h"
#include "UIManager.h"
#include "src/keys/CallKeyRecord.h"
#include "talkCallOut.h"
#include "talkKeyCalls.h"
#include "talkLogic.h"
#include "talkSession.h"

namespace {

// Null when no call has the focus, so each caller tests the result before using it.
CBaseSession* focusedSession() { return CSessionManager::GetInstance()->GetFocusedSession(); }

// The screen returns to idle only after the action was accepted; a refused one leaves the display
// as it was.
bool talkAction(CBaseSession* session, TALK_ACTION_TYPE action) {
    if (!CTalklogicManager::GetInstance()->ProcessProkeyAction(session, action, 0, 0, nullptr)) {
        return false;
    }
    UIManager_ReturnToIdle(false);
    return true;
}

// The focused call's call-out with this key; true when it went through with
// the window still to be redrawn here (which is then done).
bool callOutOnFocused(CBaseSession* session, CProkey* key) {
    // Starts as true, so a session that leaves it untouched gets the redraw.
    bool refresh = true;
    if (!session->CallOutByUnboundProkey(key, refresh) || !refresh) return false;
    UIManager_ReturnToIdle(false);
    CTalklogicManager::GetInstance()->UpdateWnd(0);
    return true;
}

// Sets the value on top of the common fields; keys that take no value call FillKeyRecord directly.
void fillWithValue(CProkey* key, ProkeyLogicData* record, const CProkey::Text& defaultLabel) {
    FillKeyRecord(key, record, defaultLabel);
    record->strValue = key->GetValue();
}

}  // namespace

PROKEY_REGISTER_CLASS(PT_TRANSFER, CProkeyTransfer);
PROKEY_REGISTER_CLASS(PT_CONFERENCE, CProkeyConf);
PROKEY_REGISTER_CLASS(PT_HOLD, CProkeyHold);
PROKEY_REGISTER_CLASS(PT_PRIVATE_HOLD, CProkeyPrivateHold);
PROKEY_REGISTER_CLASS(PT_GROUP_LISTEN, CProkeyGroupListen);
PROKEY_REGISTER_CLASS(PT_RECORD, CProkeyRecord);
PROKEY_REGISTER_CLASS(PT_URL_RECORD, CProkeyURLRecord);
PROKEY_REGISTER_CLASS(PT_CALL_RETURN, CProkeyCallReturn);
PROKEY_REGISTER_CLASS(PT_PREFIX, CProkeyPrefix);
PROKEY_REGISTER_CLASS(PT_RETRIEVE_PARK, CProkeyRetrievePark);

CProkeyTransfer::CProkeyTransfer() { m_eType = PT_TRANSFER; }

// A key with a value first tries a call-out from the focused call. The plain transfer action is
// the fallback, and the only route when the value is empty.
bool CProkeyTransfer::OnKeyPress() {
    CBaseSession* session = focusedSession();
    if (!talkLogic_SessionExist(false) || session == nullptr) return false;
    if (!m_strValue.IsEmpty() && callOutOnFocused(session, this)) return true;
    return talkAction(session, TALK_ACTION_TRANSFER);
}

void CProkeyTransfer::GetDataForUI(ProkeyLogicData* record) {
    if (record) fillWithValue(this, record, "Transfer");
}

CProkeyConf::CProkeyConf() { m_eType = PT_CONFERENCE; }

// The press is answered with true on every path, even when there is no call or the conference
// action is refused.
bool CProkeyConf::OnKeyPress() {
    CBaseSession* session = focusedSession();
    if (m_strValue.IsEmpty()) {
        if (session != nullptr) talkAction(session, TALK_ACTION_CONF);
        return true;
    }
    if (session != nullptr) {
        bool refresh = true;
        // Success alone decides the return; the refresh flag only says whether the window still
        // has to be redrawn.
        if (session->CallOutByUnboundProkey(this, refresh)) {
            if (refresh) {
                UIManager_ReturnToIdle(false);
                CTalklogicManager::GetInstance()->UpdateWnd(0);
            }
            return true;
        }
    }
    // Reached with no focused call, or when the focused one did not take the call-out: the value
    // is then dialled as a call of its own.
    talkLogic_CallOut(static_cast<const char*>(m_strValue), "", -1, nullptr);
    return true;
}

void CProkeyConf::GetDataForUI(ProkeyLogicData* record) {
    if (record) fillWithValue(this, record, "Conference");
}

// The hold keys and group listening differ only in type, action and default label, so they pass
// these in and share the press and display code.
CProkeyHoldFamily::CProkeyHoldFamily(Prokey_Type type, int action, const char* defaultLabel)
    : m_iAction(action), m_pDefaultLabel(defaultLabel) {
    m_eType = type;
}

bool CProkeyHoldFamily::OnKeyPress() {
    CBaseSession* session = focusedSession();
    // Two conditions: a call must exist, and one must have the focus. Otherwise the press is
    // reported as not handled.
    if (!talkLogic_SessionExist(false) || session == nullptr) return false;
    return talkAction(session, static_cast<TALK_ACTION_TYPE>(m_iAction));
}

void CProkeyHoldFamily::GetDataForUI(ProkeyLogicData* record) {
    if (record) FillKeyRecord(this, record, m_pDefaultLabel);
}

CProkeyHold::CProkeyHold() : CProkeyHoldFamily(PT_HOLD, TALK_ACTION_HOLD, "Hold") {}
CProkeyPrivateHold::CProkeyPrivateHold()
    : CProkeyHoldFamily(PT_PRIVATE_HOLD, TALK_ACTION_PRIVATE_HOLD, "Private Hold") {}
CProkeyPublicHold::CProkeyPublicHold()
    : CProkeyHoldFamily(PT_PUBLIC_HOLD, TALK_ACTION_PUBLIC_HOLD, "Public Hold") {}
CProkeyGroupListen::CProkeyGroupListen()
    : CProkeyHoldFamily(PT_GROUP_LISTEN, TALK_ACTION_GROUP_LISTEN, "Group Listening") {}

CProkeyRecord::CProkeyRecord() { m_eType = PT_RECORD; }

bool CProkeyRecord::OnKeyPress() {
    CBaseSession* session = focusedSession();
    if (session == nullptr) return false;
    // The key's absolute index and type go along, so the session knows which key asked; the URL
    // record key makes the same call and differs by its type.
    session->StartRecord(m_keyInfo.GetAbsoluteIndex(), m_eType);
    return true;
}

void CProkeyRecord::GetDataForUI(ProkeyLogicData* record) {
    if (record) FillKeyRecord(this, record, "Record");
}

CProkeyURLRecord::CProkeyURLRecord() { m_eType = PT_URL_RECORD; }

bool CProkeyURLRecord::OnKeyPress() {
    CBaseSession* session = focusedSession();
    // Unlike the plain record key, this one needs a value as well as a focused call.
    if (m_strValue.IsEmpty() || session == nullptr) return false;
    session->StartRecord(m_keyInfo.GetAbsoluteIndex(), m_eType);
    return true;
}

void CProkeyURLRecord::GetDataForUI(ProkeyLogicData* record) {
    if (record) fillWithValue(this, record, "URL Record");
}

CProkeyCallReturn::CProkeyCallReturn() { m_eType = PT_CALL_RETURN; }

bool CProkeyCallReturn::OnKeyPress() {
    talkLogic_CallReturn();
    return true;
}

void CProkeyCallReturn::GetDataForUI(ProkeyLogicData* record) {
    if (record) FillKeyRecord(this, record, "Call Return");
}

CProkeyPrefix::CProkeyPrefix() { m_eType = PT_PREFIX; }

// With no call present, the value opens the dial screen. During a call it goes to the focused
// session instead.
bool CProkeyPrefix::OnKeyPress() {
    if (m_strValue.IsEmpty()) return false;
    if (!talkLogic_SessionExist(false)) {
        return talkLogic_EnterDialUI(static_cast<const char*>(m_strValue), -1,
                                     static_cast<TALK_CALLOUT_TYPE>(0));
    }
    // Stays true when calls exist but none has the focus; the press then only returns to idle and
    // redraws the window.
    bool result = true;
    bool refresh = true;
    if (CBaseSession* session = focusedSession())
        result = session->CallOutByUnboundProkey(this, refresh);
    if (result && refresh) {
        UIManager_ReturnToIdle(false);
        CTalklogicManager::GetInstance()->UpdateWnd(0);
    }
    return result;
}

void CProkeyPrefix::GetDataForUI(ProkeyLogicData* record) {
    if (record == nullptr) return;
    // The default label shows the value, so a prefix of 9 reads "Prefix:9".
    fillWithValue(this, record, Text("Prefix:") + m_strValue);
    // The label type changes only when the key has no label of its own and the generated one is
    // used.
    if (m_strLabel.IsEmpty()) record->iLabelType = 7;
}

// The line stays -1 until InitProkeyImpl takes the configured one from the record.
CProkeyRetrievePark::CProkeyRetrievePark() : m_iLine(-1) {
    m_eType = PT_RETRIEVE_PARK;
    m_strLabel = "Retrieve Park";
}

void CProkeyRetrievePark::InitProkeyImpl(ProkeyLogicData& record) {
    // The base class loads the common fields; the line is the one field this key adds.
    CProkey::InitProkeyImpl(record);
    m_iLine = record.iLine;
}

// Puts back the label the constructor set, replacing whatever the key holds by then.
void CProkeyRetrievePark::OnLangChange() { m_strLabel = "Retrieve Park"; }

// An empty value is passed on as it is, so the press opens the retrieve screen either way.
bool CProkeyRetrievePark::OnKeyPress() {
    talkLogic_EnterRetrieveParkUI(static_cast<const char*>(m_strValue), m_iLine);
    return true;
}

void CProkeyRetrievePark::GetDataForUI(ProkeyLogicData* record) {
    if (record) fillWithValue(this, record, "RetrievePark");
}
