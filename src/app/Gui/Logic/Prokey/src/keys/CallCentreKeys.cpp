// The call-centre keys: ACD agent state, hoteling login, and the trace,
// disposition-code and emergency-escalation keys that act on the focused
// call.
#include "CallCenter.h"
#include "BaseUI.h"
#include "MenuData.h"
#include "ProkeyFactory.h"
#include "ProkeyFeatureKeys.h"
#include "ProkeyUI.h"
#include "configParser.h"
#include "src/ProkeyLog.h"
#include "src/keys/CallKeyRecord.h"
#include "talkLogic.h"
#include "talkSession.h"

namespace {

// Runs the presses, lights and timer of the call-centre keys. The agent-state key asks the ACD
// library for state and login type on each press and then logs in or opens a page, while
// ProcessACDStatus drives both its light and its auto-available timer. The trace, disposition and
// emergency keys share one path: callCentreReady gates the feature, focusedCallId picks the call,
// and the request goes out. Disposition and emergency open a code page instead when the key has no
// value.
enum { ACD_TYPE_HOTELING_LOGIN = 1, ACD_TYPE_DIRECT_LOGIN = 2 };
enum { ACD_STATUS_OFF = 0, ACD_STATUS_AUTO_RETURN = 2, ACD_STATUS_WRAP_UP = 3 };
const int kAcdActionAvailable = 1;

// EnableACDBroadsoft wins: any non-zero value there turns the automatic return off, even with
// EnableACDAutoAvailable set.
bool autoAvailableEnabled() {
    return configParser_GetConfigInt("EnableACDAutoAvailable") != 0 &&
           configParser_GetConfigInt("EnableACDBroadsoft") == 0;
}

// The setting is in seconds and the result in milliseconds: 5 gives 5001. The extra 1 keeps the
// interval above zero when the setting is 0.
int autoAvailableMs() { return configParser_GetConfigInt("ACDAutoAvailableTime") * 1000 + 1; }

// The keys' lights pass 2 as the key UI's fourth argument.
void acdLight(CProkey* key, int colour, int flash) {
    prokeyUI_TurnOffLight(key->GetProkeyID(), key->GetEXPModuleIndex());
    prokeyUI_TurnOnLight(key->GetProkeyID(), colour, flash, 2, key->GetEXPModuleIndex());
}

// The id of the focused call for the call-centre keys: false when the key
// cannot act. With no call at all the id is -1 when that is allowed.
bool focusedCallId(bool allowNoCall, int* callId) {
    // With no session the id is -1 and the caller's flag decides: trace and disposition go on with
    // -1, while emergency ignores the press.
    if (!talkLogic_SessionExist(false)) {
        *callId = -1;
        return allowNoCall;
    }
    // The cast gives null both for no focused session and for one that is not a CSingleSession.
    // Either way the result is false and callId stays unwritten, so callers must test the result
    // before they read it.
    CSingleSession* session =
        dynamic_cast<CSingleSession*>(CSessionManager::GetInstance()->GetFocusedSession());
    CCallInfo* info = session != nullptr ? session->GetCallInfo() : nullptr;
    if (info == nullptr) return false;
    *callId = info->m_iCallId;
    return true;
}

// The caller passes its own feature flag. A session playing its ring, or BSFTActive at 0, blocks
// the key whatever that flag says.
bool callCentreReady(bool featureOn) {
    return featureOn && !talkLogic_IsSessionPlayingRing() &&
           configParser_GetConfigInt("BSFTActive") != 0;
}

// The page reads the call id while it is open, after the press returned:
// each kind of page keeps its id here, for as long as the process lives.
int g_dispositionCallId = -1;
// Kept apart from the disposition id so that opening one kind of page does not change the call the
// other kind acts on.
int g_emergencyCallId = -1;

bool openCodePage(const char* action, int* storedCallId, int callId) {
    *storedCallId = callId;
    SubMenuData page(action);
    // The page gets the address of the id, not its value. storedCallId must therefore point to
    // storage that outlives this function; the caller's local callId would dangle.
    page.m_pData = reinterpret_cast<intptr_t>(storedCallId);
    BaseUI_CreateSubPage(page);
    return true;
}

}  // namespace

PROKEY_REGISTER_CLASS(PT_ACD, CProkeyACD);
PROKEY_REGISTER_CLASS(PT_HOTELING, CProkeyHoteling);
PROKEY_REGISTER_CLASS(PT_TRACE, CProkeyACDTrace);
PROKEY_REGISTER_CLASS(PT_DISP_CODE, CProkeyDispositionCode);
PROKEY_REGISTER_CLASS(PT_EMERGENCY, CProkeyEmergencyEscalation);

CProkeyACD::CProkeyACD() : m_iAccount(-1), m_eACDStatus(ACD_STATUS_OFF) { m_eType = PT_ACD; }

void CProkeyACD::InitProkeyImpl(ProkeyLogicData& record) {
    CProkey::InitProkeyImpl(record);
    m_iAccount = record.iLine;
    ProcessACDStatus(ACD_GetAcdStatus(), std::string());
}

// The state is queried afresh instead of read from m_eACDStatus. When no branch matches, for
// example off with another login type, nothing happens but the press still counts as handled.
bool CProkeyACD::OnKeyPress() {
    if (!CallCenter_IsACDOn()) return false;
    const int status = ACD_GetAcdStatus();
    const int type = Get_ACDType();
    if (status == ACD_STATUS_OFF && type == ACD_TYPE_DIRECT_LOGIN) {
        ACD_ReqLogin();
    } else if (status == ACD_STATUS_OFF && type == ACD_TYPE_HOTELING_LOGIN) {
        BaseUI_CreateSubPage("hoteling_login", 0);
    } else if (status >= 1 && status <= 3) {
        BaseUI_CreateSubPage("acd_status_select", 0);
    }
    return true;
}

void CProkeyACD::ProcessACDStatus(int status, const std::string&) {
    // The account follows the ACD library on each update and replaces the line that InitProkeyImpl
    // took from the record.
    m_iAccount = ACD_GetAccountId();
    m_eACDStatus = status;
    // A state without a case leaves the light as it was, but it is still stored and still reaches
    // the timer code below.
    switch (status) {
        case ACD_STATUS_OFF:
            prokeyUI_TurnOffLight(GetProkeyID(), GetEXPModuleIndex());
            break;
        case 1:
            acdLight(this, 1, 0);
            break;
        case ACD_STATUS_AUTO_RETURN:
            acdLight(this, 1, 2);
            break;
        case ACD_STATUS_WRAP_UP:
            PROKEY_INFO("Light Wrap_up:\n");
            acdLight(this, 0, 0);
            break;
        default:
            break;
    }
    // The address of m_eACDStatus serves as the timer id, and OnTimer compares against the same
    // address. State 2 starts the wait; any other state stops it.
    if (!autoAvailableEnabled()) return;
    if (status == ACD_STATUS_AUTO_RETURN)
        SetKeyTimer(&m_eACDStatus, autoAvailableMs());
    else
        KillKeyTimer(&m_eACDStatus);
}

void CProkeyACD::SetAvailTimer() {
    // Tests the state stored by the last ProcessACDStatus, without a new query, so outside
    // auto-return the call does nothing.
    if (m_eACDStatus == ACD_STATUS_AUTO_RETURN &&
        configParser_GetConfigInt("EnableACDBroadsoft") == 0) {
        SetKeyTimer(&m_eACDStatus, autoAvailableMs());
    }
}

bool CProkeyACD::OnTimer(UINT_PTR timerId) {
    if (timerId != reinterpret_cast<UINT_PTR>(&m_eACDStatus)) return false;
    // Stopped before the request, so one wait leads to at most one change of state.
    KillKeyTimer(&m_eACDStatus);
    // Read again because the setting may have changed during the wait: ProcessACDStatus returns
    // before its KillKeyTimer once the feature is off.
    if (!autoAvailableEnabled()) return false;
    return ACD_ReqChangeACDStatus(kAcdActionAvailable);
}

void CProkeyACD::GetDataForUI(ProkeyLogicData* record) {
    if (record == nullptr) return;
    FillKeyRecord(this, record, "ACD");
    record->iLine = m_iAccount;
    // Each redraw applies the agent state's light and timer again.
    ProcessACDStatus(ACD_GetAcdStatus(), std::string());
}

CProkeyHoteling::CProkeyHoteling() { m_eType = PT_HOTELING; }

bool CProkeyHoteling::OnKeyPress() {
    if (!CallCenter_IsHotelingOn() || configParser_GetConfigInt("BSFTActive") == 0) return false;
    // Only status 1 counts as logged in and leads to a logout. Any other status opens the same
    // login page that the agent-state key uses for hoteling.
    if (CallCenter_GetHotelingStatus() != 1) {
        BaseUI_CreateSubPage("hoteling_login", 0);
        return false;
    }
    PROKEY_INFO("logout!!!\n");
    return CallCenter_Logout();
}

void CProkeyHoteling::ProcessHotelingStatus(bool loggedIn) { LightCtrl(loggedIn ? 1 : 0, false); }

void CProkeyHoteling::GetDataForUI(ProkeyLogicData* record) {
    if (record) FillKeyRecord(this, record, "Hoteling");
}

CProkeyACDTrace::CProkeyACDTrace() { m_eType = PT_TRACE; }

bool CProkeyACDTrace::OnKeyPress() {
    int callId;
    // The short-circuit matters: callId is read only after focusedCallId has returned true and so
    // has set it.
    if (!callCentreReady(CallCenter_IsTraceOn()) || !focusedCallId(true, &callId)) return false;
    return CallCenter_OriginatedTrace(callId);
}

void CProkeyACDTrace::GetDataForUI(ProkeyLogicData* record) {
    if (record) FillKeyRecord(this, record, "Trace");
}

CProkeyDispositionCode::CProkeyDispositionCode() { m_eType = PT_DISP_CODE; }

bool CProkeyDispositionCode::OnKeyPress() {
    int callId;
    if (!callCentreReady(CallCenter_IsDispCodeOn()) || !focusedCallId(true, &callId)) return false;
    // Without a value the user picks the code on the page, which finds the call through
    // g_dispositionCallId; with one, the code is sent at once. With no session, both routes carry
    // -1.
    if (m_strValue.IsEmpty()) return openCodePage("disposition_code", &g_dispositionCallId, callId);
    CallCenter_SendDispCode(m_strValue, callId);
    return true;
}

void CProkeyDispositionCode::GetDataForUI(ProkeyLogicData* record) {
    if (record == nullptr) return;
    FillKeyRecord(this, record, "DispCode");
    record->strValue = m_strValue;
}

CProkeyEmergencyEscalation::CProkeyEmergencyEscalation() { m_eType = PT_EMERGENCY; }

bool CProkeyEmergencyEscalation::OnKeyPress() {
    int callId;
    // Passes false, unlike the trace and disposition keys: an escalation needs an existing call,
    // so -1 never reaches the page or the request.
    if (!callCentreReady(CallCenter_IsEmergencyEscalationOn()) || !focusedCallId(false, &callId)) {
        return false;
    }
    if (m_strValue.IsEmpty())
        return openCodePage("emergency_escalation", &g_emergencyCallId, callId);
    return CallCenter_EmergencyEscalation(m_strValue, callId);
}

void CProkeyEmergencyEscalation::GetDataForUI(ProkeyLogicData* record) {
    if (record == nullptr) return;
    FillKeyRecord(this, record, "Emergency");
    record->strValue = m_strValue;
}
