// The line key: the key of one account, its display status, its session and
// its shared-line lights.
#include "AccountManager.h"
#include "DivertApi.h"
#include "ProkeyBindManager.h"
#include "ProkeyCallKeys.h"
#include "ProkeyClassOps.h"
#include "ProkeyFactory.h"
#include "ProkeyUI.h"
#include "UIManager.h"
#include "orl_trace.h"
#include "src/ProkeyLog.h"
#include "talkKeyCalls.h"
#include "talkSession.h"

namespace {

// Shared-line statuses of the shared-call-appearance library.
const int SCA_STATUS_NONE = 13;
// The one shared-line status that moves the LED from here: ProcessSCALight returns early for any
// other, and UpdateLineStatus spares a lit LED only for this one.
const int SCA_STATUS_PARKED = CN_BLF_STATUS_PARKED;
// Account states that the display maps apart.
enum { kStateInSession = 10 };
// An idle press on an account of this type can go to ProcessBSBlaKeyPress, and only this type asks
// the library for light updates.
const int kBlaShared = 1;
// A press on an account of this type is swallowed, and GetCallOutNumber returns the account's BLA
// number.
const int kBlaBridged = 2;

// The cast is unchecked, so the operations below must be handed only keys that really are
// CProkeyLine objects.
CProkeyLine* lineOf(CProkey* key) { return static_cast<CProkeyLine*>(key); }

// The entries are matched to the members of ProkeyLineOps by position, so their order has to
// follow that struct's declaration.
const ProkeyLineOps kLineOps = {
    [](CProkey* key) { return lineOf(key)->GetRealBindAccount(); },
    [](CProkey* key) {
        CAccount* account = CAccountManager::GetInstance()->GetAccountByAccountId(
            lineOf(key)->GetRealBindAccount());
        return account != nullptr && account->GetBLAType() == kBlaShared;
    },
    [](CProkey* key, int state) { lineOf(key)->UpdateLineStatus(state); },
    [](CProkey* key) { lineOf(key)->UpdateLineInfo(); },
    [](CProkey* key, int status, int on) {
        lineOf(key)->SetLightStatus(static_cast<BLF_STATUS_CODE>(status), on);
    },
    [](CProkey* key) { lineOf(key)->ProcessSCALight(); },
};

// Registers the table during static initialisation. It stands after kLineOps so that the table is
// built first, and it passes an address that stays valid because kLineOps has static storage.
struct LineOpsRegistration {
    LineOpsRegistration() { Prokey_SetLineOps(&kLineOps); }
} s_lineOps;

}  // namespace

PROKEY_REGISTER_CLASS(PT_LINE, CProkeyLine);

// A real line id of -1 means no account has been chosen yet; CorrectRealBindAccount replaces it.
CProkeyLine::CProkeyLine()
    : m_iLockType(0),
      m_iRealLineId(-1),
      m_bSCALightOn(0),
      m_eSCAStatus(static_cast<BLF_STATUS_CODE>(SCA_STATUS_NONE)) {
    m_eType = PT_LINE;
}

// Looks the account up afresh on each call instead of keeping a pointer; the result can be null,
// so callers test it or pass it to code that does.
CAccount* CProkeyLine::boundAccount() {
    return CAccountManager::GetInstance()->GetAccountByAccountId(m_iRealLineId);
}

// The base step comes first because CorrectRealBindAccount reads m_iAccount, which this class
// never sets itself.
void CProkeyLine::InitProkeyImpl(ProkeyLogicData& record) {
    CProkeyBindSession::InitProkeyImpl(record);
    m_iLockType = record.iLockType;
    CorrectRealBindAccount();
}

// Turns an account state into the status to display; states without a case give 0. States 2 and 5
// also depend on forwarding and do-not-disturb of the real line, so the same state can map
// differently from one call to the next.
int CProkeyLine::MapLineState(int state) {
    PROKEY_INFO("MapLineState = %d\n", state);
    switch (state) {
        case -1:
        case 6:
            return -1;
        case 0:
            return 4;
        case 1:
        case 8:
            return 1;
        case 2:
        case 5:
            // Forwarding is tested before do-not-disturb: with both on in custom mode, state 2
            // gives 5, not 6.
            if (fwd_IsCustomMode() && fwd_IsForwardOn(m_iRealLineId, 0)) return 5;
            if (dnd_IsCustomMode() && dnd_IsDNDOn(m_iRealLineId)) return 6;
            return 2;
        case kStateInSession:
            return 3;
        default:
            return 0;
    }
}

// Computes the status without touching screen or LED. A missing account gives -1 even before the
// session is looked at; otherwise a session bound to this key gives 3 whatever the account state
// is.
int CProkeyLine::GetStatus() {
    CAccount* account = boundAccount();
    if (account == nullptr) return -1;
    if (CProkeyBindManager::GetInstance()->GetSessionByProkey(this) != nullptr) return 3;
    return MapLineState(account->GetAccountState());
}

// A session bound to the key overrides the state passed in: state 2 becomes 10, which maps to 3.
// That case returns early, so the flash and light steps below run only for a key that is not in a
// session.
void CProkeyLine::UpdateLineStatus(int state) {
    if (CProkeyBindManager::GetInstance()->GetSessionByProkey(this) != nullptr) {
        state = kStateInSession;
    }
    const int status = MapLineState(state);
    if (status == 3) {
        UpdateStatus(3);
        return;
    }
    UpdateStatus(status);
    const int expIndex = GetEXPModuleIndex();
    // Integer division turns the key id into a page number at 20 keys a page: id 45 gives page 2,
    // counted from 0.
    if (expIndex >= 0) prokeyUI_StopEXPPageFlash(expIndex, GetProkeyID() / 20);
    // The account state shows on the screen only: the LED is the shared
    // line's, lit by the park notification and the shared-line library.
    if (!(m_bSCALightOn && static_cast<int>(m_eSCAStatus) == SCA_STATUS_PARKED)) {
        prokeyUI_TurnOffLight(GetProkeyID(), expIndex);
    }
    // The page button light goes off even when the parked LED above was kept.
    prokeyUI_TurnOffPageBtnLight(m_keyInfo);
}

// State 6 stands in for a missing account, since it maps to -1 as in GetStatus; a bound session
// still overrides it.
void CProkeyLine::UpdateLineProkeyStatus() {
    CAccount* account = boundAccount();
    UpdateLineStatus(account != nullptr ? account->GetAccountState() : 6);
}

// The account is chosen first, so the status that follows is read from the new account and not the
// previous one.
void CProkeyLine::UpdateLineInfo() {
    CorrectRealBindAccount();
    UpdateLineProkeyStatus();
}

// A negative m_iAccount means that any usable account will do; otherwise the configured one is
// taken. When no usable account is found, the label is empty and m_iRealLineId keeps its former
// value.
void CProkeyLine::CorrectRealBindAccount() {
    m_strLabel = "";
    CAccountManager* accounts = CAccountManager::GetInstance();
    if (m_iAccount < 0) {
        CAccount* usable = accounts->GetUsableAccount(true);
        if (usable == nullptr) {
            PROKEY_WARN("no found account\n");
        } else {
            m_iRealLineId = usable->GetAccountId();
            m_strLabel = GetLabelFromAccount(usable);
        }
    } else {
        // The id is stored before the lookup, so it follows the configuration even when no such
        // account exists; only the label then stays empty.
        m_iRealLineId = m_iAccount;
        if (CAccount* account = accounts->GetAccountByAccountId(m_iAccount)) {
            m_strLabel = GetLabelFromAccount(account);
        }
    }
    PROKEY_INFO("m_iRealLineId = %d, m_strLabel = %s\n", m_iRealLineId,
                static_cast<const char*>(m_strLabel));
}

CProkey::Text CProkeyLine::GetLabelFromAccount(CAccount* account) {
    if (account == nullptr) return Text("Line 1");
    PROKEY_INFO("CProkeyLine::GetLabelFromAccount state = %d\n", account->GetAccountState());
    if (account->GetAccountState() == 0) {
        Text label;
        label.Format("%s%d", "Line ", account->GetAccountId() + 1);
        return label;
    }
    return Text(account->GetLabel().c_str());
}

CProkey::Text CProkeyLine::GetLabelOfRealAccount() { return GetLabelFromAccount(boundAccount()); }

// The label is worked out again from the real account, and the key's value replaces it if it is
// empty.
void CProkeyLine::GetDataForUI(ProkeyLogicData* record) {
    if (record == nullptr) return;
    record->eType = m_eType;
    record->iKeyIndex = GetProkeyID();
    record->strLabel = GetLabelOfRealAccount();
    record->iLabelType = 0;
    record->strValue = m_strValue;
    // This is the configured account, which may be negative, not the real line chosen for it.
    record->iLine = m_iAccount;
    record->iStatus = GetStatus();
    record->listStatus = m_listStatus;
    // Filling the record also sets the LED again when the shared-line status is parked, so this
    // call is more than a read.
    ProcessSCALight();
    PROKEY_INFO("logic status(%d)\n", record->iStatus);
    record->iLockType = m_iLockType;
    if (record->strLabel.IsEmpty()) record->strLabel = m_strValue;
    ORL_TraceHelper::orlTrace(2, "CProkeyLine::GetDataForUI ModuleType:%d, ProkeyID:%d, Label:%s",
                              static_cast<int>(GetMouleType()), GetProkeyID(),
                              static_cast<const char*>(record->strLabel));
}

// The base gets false for the page flash because the page button light is handled here, turned on
// or off to match pageFlash.
void CProkeyLine::LightCtrl(int light, bool pageFlash) {
    CProkey::LightCtrl(light, false);
    if (pageFlash)
        prokeyUI_TurnOnPageBtnLight(m_keyInfo, 1, 3, 1);
    else
        prokeyUI_TurnOffPageBtnLight(m_keyInfo);
}

// Only stores the values; the LED changes when ProcessSCALight next runs.
void CProkeyLine::SetLightStatus(BLF_STATUS_CODE status, int on) {
    PROKEY_INFO("CProkeyLine::SetLightStatus eStatus:[%d] bOn:[%d]\n", status, on);
    m_eSCAStatus = status;
    m_bSCALightOn = on;
}

void CProkeyLine::ProcessSCALight() {
    PROKEY_INFO("CProkeyLine::ProcessSCALight():%d %d\n", m_eSCAStatus, m_bSCALightOn);
    if (static_cast<int>(m_eSCAStatus) != SCA_STATUS_PARKED) return;
    LightCtrl(m_bSCALightOn ? 7 : 0, false);
}

void CProkeyLine::UpdateScaLight() {
    CAccount* account = boundAccount();
    if (account != nullptr && account->GetBLAType() == kBlaShared) bsSCA_UpdateLightInfo(account);
}

// UpdateLineInfo runs while the shared-line fields still hold their old values, so a parked LED is
// not turned off there.
void CProkeyLine::ProcessUnbindProkey() {
    CProkeyBindSession::ProcessUnbindProkey();
    UpdateLineInfo();
    RemoveLineStatus(PROKEY_TALK_STATUS_FIRST, PROKEY_TALK_STATUS_LAST);
    // Saved before SetLightStatus overwrites it, because the old status decides whether the
    // library is asked for the lights again.
    const int before = m_eSCAStatus;
    SetLightStatus(static_cast<BLF_STATUS_CODE>(SCA_STATUS_NONE), 0);
    if (before == 7 || before == 4 || before == SCA_STATUS_PARKED) UpdateScaLight();
}

// Shared and bridged accounts are dealt with first. Otherwise the press opens the dial screen or
// is handed to a session, depending on which session has the focus and which is bound to this key.
bool CProkeyLine::OnKeyPress() {
    CAccount* account = boundAccount();
    CProkeyBindManager* binds = CProkeyBindManager::GetInstance();
    if (account != nullptr && account->GetBLAType() == kBlaShared) {
        const int s = m_eSCAStatus;
        if (binds->GetSessionByProkey(this) == nullptr && s != 14 && s != 4 && s != 13 && s != 7 &&
            s != 10) {
            // The result is dropped: the press counts as handled even if no call could be made.
            ProcessBSBlaKeyPress();
            return true;
        }
    } else if (account != nullptr && account->GetBLAType() == kBlaBridged) {
        return true;
    }
    CSessionManager* sessions = CSessionManager::GetInstance();
    CBaseSession* focused = sessions->GetFocusedSession();
    // Without a visible focused session there is no call to act on, so the key starts dialling on
    // its own line.
    if (focused == nullptr || focused->IsHide()) return talkLogic_EnterDialUI(this);
    bool refresh = true;
    bool result;
    CBaseSession* bound = binds->GetSessionByProkey(this);
    if (bound == nullptr) {
        result = focused->CallOutByUnboundProkey(this, refresh);
    } else if (bound == focused) {
        result = bound->CallOutByFocusedProkey(this, refresh);
    } else {
        // The bound session is not the focused one, so the switch is prepared before it calls out,
        // and ProcessLineKey follows whatever the result was.
        sessions->ProcessBeforeSwitchSession();
        result = bound->CallOutBySwitchProkey(this, refresh);
        bound->ProcessLineKey(0, 0, 0);
    }
    if (result) {
        UIManager_ReturnToIdle(false);
        if (refresh) CTalklogicManager::GetInstance()->UpdateWnd(0);
    }
    return result;
}

// Checks the account type itself instead of relying on OnKeyPress. Statuses 4, 7, 10 and 13 open
// the dial screen, while 8, 9, 11 and 12 call out on the first appearance index that has the key's
// status.
bool CProkeyLine::ProcessBSBlaKeyPress() {
    CAccount* account = boundAccount();
    if (account == nullptr || account->GetBLAType() != kBlaShared) {
        PROKEY_WARN("OnBLAProkeyPress:Not SCA Account. TYPE[%d] ---\n",
                    account != nullptr ? account->GetBLAType() : -1);
        return false;
    }
    PROKEY_INFO("m_eSCAStatus (%d)\n", m_eSCAStatus);
    switch (static_cast<int>(m_eSCAStatus)) {
        case 4:
        case 7:
        case 10:
        case 13:
            // Tested before returning to idle, so a refused call leaves the current screen in
            // place.
            if (!CSessionManager::GetInstance()->IsAllowCreateNewCall()) return false;
            UIManager_ReturnToIdle(false);
            talkLogic_EnterDialUI(this);
            return true;
        case 8:
        case 9:
        case 11:
        case 12:
            return talkLogic_CallOutBySCALine(account,
                                              bsSCA_GetFirstIndexByStatus(m_eSCAStatus, account));
        default:
            return false;
    }
}

// The text is empty unless the account is bridged and has a BLA number.
CProkey::Text CProkeyLine::GetCallOutNumber() {
    CAccount* account = boundAccount();
    if (account != nullptr && account->GetBLAType() == kBlaBridged &&
        !account->GetBLANumber().empty()) {
        return Text(account->GetBLANumber().c_str());
    }
    return Text();
}
