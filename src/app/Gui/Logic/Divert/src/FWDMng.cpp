/*
 * Decides whether and where calls of a line are forwarded, and spreads changes to the status
 * entry, the keys and the server. GetFWDObject picks the global or per-account model by m_iMode,
 * and m_multiFWD lies over both as an extra always-forward. Changes from keys, server or
 * configuration go into the model first and then through OnFWDDataChanged, which ends in
 * SendSyncStatus. For an incoming call, GetCallForwardTarget checks state, server status and
 * number before a target is used.
 */
#include "FWDMng.h"

#include <cstring>

#include "AccountManager.h"
#include "DivertEI.h"
#include "DivertLog.h"
#include "FeatureCode.h"
#include "SundryStatus.h"
#include "configParser.h"
#include "talkLogic.h"

namespace {
// Phone-status entry of an active call forward.
const int kForwardStatusId = 4;
// Kind of the feature-code start-up skip that forward asks for.
const int kForwardCodeKind = 1;

// A save that failed still changed the data in memory: the follow-up runs.
bool Changed(int result) { return result == 1 || result == DIVERT_SAVE_FAILED; }
}  // namespace

CFWDMng* CFWDMng::GetInstance() {
    // Built on the first call and kept until the process ends, so callers may hold the pointer but
    // must not delete it.
    static CFWDMng instance;
    return &instance;
}

// Mode -1 is neither 0 nor 1, so the first load of either takes the mode-change path in
// ReloadFeatureConfig.
CFWDMng::CFWDMng()
    : m_bNotForbidden(true),
      m_bEnabled(true),
      m_iMode(-1),
      m_bStartUp(true),
      m_bInternationalAllowed(false) {}

int CFWDMng::Init() {
    // The first load runs with m_bStartUp still true, which keeps feature codes out of its sync.
    ReloadConfig();
    OrlMsgHandler_RegisterMsgHandle(ACCOUNT_STATE_CHANGED, ACCOUNT_STATE_CHANGED, OnAccountChange);
    OrlMsgHandler_RegisterMsgHandle(DEFAULT_ACCOUNT_CHANGED, DEFAULT_ACCOUNT_CHANGED, OnAccountChange);
    OrlMsgHandler_RegisterMsgHandle(BROAD_MSG_CONFIG_CHANGE, BROAD_MSG_CONFIG_CHANGE, OnConfigChange);
    m_bStartUp = false;
    return 1;
}

CBaseFWD* CFWDMng::GetFWDObject() {
    // Other values, also the -1 before the first load, fall back to the global model.
    if (m_iMode == 1) return &m_accountFWD;
    return &m_globalFWD;
}

int CFWDMng::ReloadConfig() {
    // The features are loaded here only if the permission stayed the same; after a change
    // ReloadAdvConfig has already loaded them or switched forward off.
    if (ReloadAdvConfig() == 0) ReloadFeatureConfig();
    return 1;
}

int CFWDMng::ReloadAdvConfig() {
    // Compared before and after, so a repeated message with the same setting does not reload or
    // switch anything.
    const bool was = IsForwardActive();
    m_bNotForbidden = configParser_GetConfigInt("ForwardForbidden") == 0;
    if (was == IsForwardActive()) return 0;
    if (IsForwardActive()) {
        ReloadFeatureConfig();
    } else {
        Off(DIVERT_ALL_LINES, 0);
    }
    return 1;
}

int CFWDMng::ReloadFeatureConfig() {
    if (!IsForwardActive()) {
        DIVERT_LOG(6, "FWD: Forward is not active !\n");
        return 0;
    }
    // Has to be read before multi forward is dropped and the mode changes, since both take part in
    // the answer.
    const bool before = IsForwardOn();
    m_strInternationalPrefix = configParser_GetConfigString("ForwardInternationalNumber");
    m_bInternationalAllowed = configParser_GetConfigInt("ForwardInternationalEnable") != 0;
    // A multi forward does not outlive a reload of the settings.
    m_multiFWD.Off();
    const int oldMode = m_iMode;
    const int mode = configParser_GetConfigInt("ForwardMode");
    if (mode != m_iMode) {
        // What the old model had on goes off everywhere before the other
        // model takes over.
        GetFWDObject()->Off(DIVERT_ALL_LINES, 0);
        // Must come before m_iMode is set: SendSyncStatus goes through GetFWDObject, and the new
        // mode would send the wrong model's state.
        SendSyncStatus(DIVERT_SYNC_ALL, DIVERT_ALL_LINES, 0);
        m_iMode = mode;
    }
    GetFWDObject()->ReloadConfig();
    // On a mode change the new model's state is sent by force, after the old model's off.
    OnFWDDataChanged(before != IsForwardOn(), m_iMode != oldMode, DIVERT_SYNC_ALL, 1);
    return 1;
}

int CFWDMng::EnabledFWD() {
    if (!m_bEnabled) {
        m_bEnabled = true;
        // Reloading is refused while forward is disabled, so settings changed in the meantime are
        // read now.
        if (IsForwardActive()) ReloadFeatureConfig();
    }
    return 1;
}

int CFWDMng::DisabledFWD(int save) {
    (void)save;
    if (m_bEnabled) {
        // Read before the flag is cleared, so that Off runs only when forward was active until
        // now.
        const bool was = IsForwardActive();
        m_bEnabled = false;
        if (was) Off(DIVERT_ALL_LINES, 0);
    }
    return 1;
}

int CFWDMng::Off(int line, int save) {
    // Taken from the data, not from IsForwardOn(): when forward has just
    // been forbidden or disabled the data is still on, and the status entry
    // has to go with it.
    const int account = NS_DIVERT_EI::DefaultAccountID();
    const bool before = GetFWDObject()->GetForwardType(account) != 0;
    const int result = GetFWDObject()->Off(line, save);
    if (result == 0) return 0;
    // Compares the default account before and after; switching off another line leaves the status
    // entry alone.
    OnFWDDataChanged(before != (GetFWDObject()->GetForwardType(account) != 0), 0, DIVERT_SYNC_ALL, 1);
    return result;
}

int CFWDMng::ProcessFWDKeyPress(int kind, int keyIndex, const char* target) {
    (void)kind;
    (void)keyIndex;
    (void)target;
    if (!IsForwardActive()) {
        DIVERT_LOG(6, "FWD: FWD is disabled !\n");
        return 0;
    }
    // With this setting on and no call session, the key press changes no data and still returns 1.
    if (configParser_GetConfigInt("EnableAlwaysSetFWD") != 0 && !talkLogic_SessionExist(false)) {
        return 1;
    }
    const bool on = IsForwardOn();
    int result = GetFWDObject()->ProcessFWDKeyPress();
    // If forward was on before the press, the result becomes 1 even when the model returned 0, so
    // the follow-up below runs. A failed save keeps its own value.
    if (on && result != DIVERT_SAVE_FAILED) result = 1;
    DIVERT_LOG(6, "FWD: Key Process Return: %d\n", result);
    if (Changed(result)) OnFWDDataChanged(on != IsForwardOn(), 0, DIVERT_SYNC_ALL, 0);
    return result;
}

int CFWDMng::SyncForwardData(int line, ForwardType type, int enable, const std::string& target,
                             int rings) {
    DIVERT_LOG(6, "FWD: server state [line=%d, type=%d, on=%d, rings=%d]\n", line, type, enable, rings);
    if (!IsForwardActive()) {
        DIVERT_LOG(6, "FWD: Sync Forward Data [TYPE=%d, ON=%d] On FWD Disabled !\n", type, enable);
        // The server has a forward on that the phone refuses, so a forced feature sync goes out
        // for the line; an off needs no answer.
        if (enable != 0) SendSyncStatus(DIVERT_SYNC_FEATURE_SYNC, line, 1);
        return 0;
    }
    // Noted even when the model then refuses or already has the data, because GetCallForwardTarget
    // depends on the server's state.
    SetSyncStatus(line, type, enable);
    const bool before = IsForwardOn();
    const int result = GetFWDObject()->SyncForwardData(line, type, enable, target, rings);
    if (!Changed(result)) return 0;
    // The server already knows: only the action-URL channel is asked for.
    OnFWDDataChanged(before != IsForwardOn(), 0, DIVERT_SYNC_ACTION_URL, 1);
    return result;
}

bool CFWDMng::IsForwardOn(int line, ForwardType type) {
    if (!IsForwardActive()) return false;
    const int mask = GetFWDObject()->GetForwardType(line);
    if (type == FWD_TYPE_ALL) return mask != 0 || m_multiFWD.IsEnabled();
    // A multi forward counts as always and not as busy or no-answer. With only busy in the mask,
    // asking for no-answer gives false.
    return (m_multiFWD.IsEnabled() && type == FWD_TYPE_ALWAYS) || (type & mask) != 0;
}

bool CFWDMng::IsForwardOn() { return IsForwardOn(NS_DIVERT_EI::DefaultAccountID(), FWD_TYPE_ALL); }

FWDElem* CFWDMng::GetFWDElemData(int line, ForwardType type) {
    return GetFWDObject()->GetFWDELemData(line, type);
}

int CFWDMng::SetSyncStatus(int line, int typeMask, int value) {
    // Keeps the array index in range; the all-lines id is refused.
    if (!NS_DIVERT::IsValidLine(line)) {
        DIVERT_LOG_INVALID_LINE(line);
        return 0;
    }
    FWDSyncStat& stat = m_syncStat[line];
    // The mask may name several kinds at once, and those it leaves out keep their value.
    if ((typeMask & FWD_TYPE_ALWAYS) != 0) stat.CFA = value;
    if ((typeMask & FWD_TYPE_BUSY) != 0) stat.CFB = value;
    if ((typeMask & FWD_TYPE_NO_ANSWER) != 0) stat.CFNA = value;
    DIVERT_LOG(6, "FWD: Sync Status-- account:%d CFA:%d CFB:%d CFNA:%d\n", line, stat.CFA, stat.CFB,
               stat.CFNA);
    return 1;
}

int CFWDMng::IsForwardSync(int line, ForwardType type) {
    if (!NS_DIVERT::IsValidLine(line)) {
        DIVERT_LOG_INVALID_LINE(line);
        return 0;
    }
    switch (type) {
        case FWD_TYPE_ALWAYS: return m_syncStat[line].CFA;
        case FWD_TYPE_BUSY: return m_syncStat[line].CFB;
        case FWD_TYPE_NO_ANSWER: return m_syncStat[line].CFNA;
        // A joined mask such as all kinds has no single answer and gives 0.
        default: return 0;
    }
}

bool CFWDMng::BeAllowFwdTo(const char* number) {
    // Without a configured prefix there is no way to tell an international number, so nothing is
    // refused.
    if (number == nullptr || m_strInternationalPrefix.empty()) return true;
    // Only the start of the number counts: with the prefix "00", "0049" is refused and "049" is
    // allowed.
    if (!m_bInternationalAllowed &&
        strncmp(number, m_strInternationalPrefix.c_str(), m_strInternationalPrefix.size()) == 0) {
        DIVERT_LOG(6, "no allow fwd to:%s\n", number);
        return false;
    }
    return true;
}

int CFWDMng::GetCallForwardTarget(int line, ForwardType type, std::string& target) {
    // A kind that the server reported as on is not forwarded by the phone as well.
    if (!IsForwardOn(line, type) || IsForwardSync(line, type) != 0) return 0;
    if (m_multiFWD.IsEnabled()) {
        target = m_multiFWD.GetForwardTarget();
    } else {
        const char* stored = GetFWDObject()->GetForwardTarget(line, type);
        // A std::string must not be built from null, so a missing element becomes an empty target
        // and is refused below.
        target = stored == nullptr ? "" : stored;
    }
    // The target is filled in even when it is refused, so callers have to go by the result.
    return BeAllowFwdTo(target.c_str()) && !target.empty() ? 1 : 0;
}

int CFWDMng::ForwardIncomingCall(int line, int callId, ForwardType type) {
    std::string target;
    if (GetCallForwardTarget(line, type, target) == 0) return 0;
    NS_DIVERT_EI::RequestForward(line, callId, target.c_str());
    NS_DIVERT_EI::SetFwdTarget(target.c_str());
    NS_DIVERT_EI::SetStatus(15, 1);
    return 1;
}

int CFWDMng::UpdateMultiFWD(int keyIndex, const char* target) {
    if (!IsForwardActive()) return 0;
    const int result = m_multiFWD.Update(keyIndex, target);
    // The keys are not refreshed from here, as the last argument is 0.
    if (result == 1) OnFWDDataChanged(1, 0, DIVERT_SYNC_ALL, 0);
    return result;
}

int CFWDMng::OnFWDDataChanged(int onChanged, int modeChanged, int flags, int refreshKeys) {
    DIVERT_LOG(6, "CFWDMng::OnFWDDataChanged([%d],[%d],[%d],[%d])\n", onChanged, modeChanged, flags,
               refreshKeys);
    if (onChanged != 0) {
        if (configParser_GetConfigInt("ForwardMode") == 0) {
            SetUiSatus(IsForwardOn());
        } else {
            CAccount* account = CAccountManager::GetInstance()->GetDefaultAccount();
            // Outside mode 0 the entry follows the default account, and a missing account counts
            // as off.
            SetUiSatus(account != nullptr && IsForwardOn(account->GetAccountId(), FWD_TYPE_ALL));
        }
    }
    if (refreshKeys != 0) {
        NS_DIVERT_EI::UpdateProkeyStatusByFWDChanged();
        NS_DIVERT_EI::UpDateProkeyCustomFWDLight();
    }
    if (modeChanged != 0) {
        NS_DIVERT_EI::UpdateWnd();
    } else {
        NS_DIVERT_EI::IdleUpdate();
    }
    // Goes to all lines even if one line changed; without a mode change it is not forced.
    SendSyncStatus(flags, DIVERT_ALL_LINES, modeChanged);
    return 1;
}

int CFWDMng::SendSyncStatus(int flags, int line, int force) {
    if (flags == 0) return 0;
    // Code calls wait until the lines have registered after start-up.
    if (m_bStartUp) flags &= ~DIVERT_SYNC_FEATURE_CODE;
    return GetFWDObject()->SendSyncStatus(flags, line, force);
}

void CFWDMng::SetUiSatus(int on) {
    if (on != 0) {
        Sundry_AddStatus(kForwardStatusId, "");
    } else {
        Sundry_RemoveStatus(kForwardStatusId);
    }
}

int CFWDMng::OnConfigChange(ORL_MsgQueueHelper::msgObject& msg) {
    // Registered as a static function, so it has to fetch the instance to reach the data.
    return GetInstance()->MyOnConfigChange(msg);
}

int CFWDMng::OnAccountChange(ORL_MsgQueueHelper::msgObject& msg) {
    return GetInstance()->MyOnAccountChange(msg);
}

int CFWDMng::MyOnConfigChange(ORL_MsgQueueHelper::msgObject& msg) {
    if (msg.message != BROAD_MSG_CONFIG_CHANGE) return -1;
    DIVERT_LOG(6, "CFWDMng::OnConfigChange(Msg[%x] wparam[%d] lparam[%d]\n", msg.message,
               static_cast<int>(msg.wParam), static_cast<int>(msg.lParam));
    switch (msg.wParam) {
        case ST_FORWARD:
            if (!IsForwardActive()) return -1;
            ReloadFeatureConfig();
            NS_DIVERT_EI::UpdateFWDLight();
            return 1;
        case ST_MULTI_FORWARD: return MyOnMultiForward(msg);
        // Read even while forward is inactive, because this setting can make it active again.
        case ST_DIVERT_FORBIDDEN: ReloadAdvConfig(); return 1;
        default: return -1;
    }
}

int CFWDMng::MyOnMultiForward(ORL_MsgQueueHelper::msgObject& msg) {
    if (!IsForwardActive()) return -1;
    const char* data = static_cast<const char*>(msg.GetExtraData());
    if (data == nullptr || msg.GetExtraSize() == 0) {
        DIVERT_LOG(6, "Error! Multi FWD Target is NULL !\n");
        return -1;
    }
    // The sender's block need not end in a NUL: read only what it gave.
    const std::string target(data, strnlen(data, msg.GetExtraSize()));
    const bool before = IsForwardOn();
    if (m_multiFWD.On(static_cast<int>(msg.lParam), target.c_str()) == 0) return 0;
    // Flags of 0 update the status entry and keys but send nothing to the server.
    OnFWDDataChanged(before != IsForwardOn(), 0, 0, 1);
    return 1;
}

int CFWDMng::MyOnAccountChange(ORL_MsgQueueHelper::msgObject& msg) {
    if (msg.message == DEFAULT_ACCOUNT_CHANGED) {
        DIVERT_LOG(6, "FWD: change current account to [%d]\n", NS_DIVERT_EI::DefaultAccountID());
        // The status entry may belong to another account now, so it is set again; no forward data
        // changed, so nothing is sent.
        OnFWDDataChanged(1, 0, 0, 1);
        return 1;
    }
    if (msg.message != ACCOUNT_STATE_CHANGED) return -1;
    const int line = static_cast<int>(msg.wParam);
    if (line == 16) return -1;
    const bool was = acc_IsRegisteredState(static_cast<int>(msg.lParam));
    const bool now = acc_IsRegisteredState(acc_GetState(line));
    // Only crossing between registered and unregistered matters; other state changes are left to
    // other handlers.
    if (was == now) return -1;
    if (CFeatureCode::GetInstance()->IsSkipCodeSend(kForwardCodeKind, line)) {
        DIVERT_LOG(6, "Skip FWD code sending on init. LineId[%d]\n", line);
    } else {
        // Forced, because the forward data itself has not changed with the registration.
        SendSyncStatus(DIVERT_SYNC_FEATURE_CODE, line, 1);
    }
    return 1;
}
