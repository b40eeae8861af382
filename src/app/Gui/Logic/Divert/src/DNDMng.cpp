/*
 * Decides whether DND is on for a line and spreads a change to the status entry, key lights,
 * paging and server. Keys, API calls, server messages and configuration messages change the data
 * through GetDNDObject, which picks the global or the per-account model by m_iMode. A change then
 * goes through OnDNDDataChanged, which updates the phone first and calls SendSyncStatus last.
 * Turning on needs DND to be active, but turning off does not.
 */
#include "DNDMng.h"

#include "AccountManager.h"
#include "DivertEI.h"
#include "DivertLog.h"
#include "FWDData.h"
#include "FeatureCode.h"
#include "SundryStatus.h"
#include "configParser.h"
#include "talkLogic.h"

namespace {
// Phone-status entry of an active DND.
const int kDNDStatusId = 2;
// Kind of the feature-code start-up skip that DND asks for.
const int kDNDCodeKind = 2;

// A failed save counts as a change, because the data in memory is already different and the
// display and server have to follow it.
bool Changed(int result) { return result == 1 || result == DIVERT_SAVE_FAILED; }
}  // namespace

CDNDMng* CDNDMng::GetInstance() {
    static CDNDMng instance;
    return &instance;
}

// Mode -1 differs from both 0 and 1, so the first load of either counts as a mode change and
// forces its sync.
CDNDMng::CDNDMng()
    : m_bNotForbidden(true), m_bEnabled(true), m_iMode(-1), m_iSyncStatus(), m_bStartUp(true) {}

int CDNDMng::Init() {
    // Loaded while m_bStartUp is still true, so this first sync sends no feature codes; the flag
    // is cleared once the handlers are in place.
    ReloadConfig();
    OrlMsgHandler_RegisterMsgHandle(ACCOUNT_STATE_CHANGED, ACCOUNT_STATE_CHANGED, OnAccountChange);
    OrlMsgHandler_RegisterMsgHandle(DEFAULT_ACCOUNT_CHANGED, DEFAULT_ACCOUNT_CHANGED, OnAccountChange);
    OrlMsgHandler_RegisterMsgHandle(BROAD_MSG_CONFIG_CHANGE, BROAD_MSG_CONFIG_CHANGE, OnConfigChange);
    m_bStartUp = false;
    return 1;
}

CBaseDND* CDNDMng::GetDNDObject() {
    // Any mode but 1, also the -1 before the first load, uses the global model.
    if (m_iMode == 1) return &m_accountDND;
    return &m_globalDND;
}

int CDNDMng::IsDNDOn(int line) {
    if (!IsDNDActive()) {
        DIVERT_LOG(6, "DND: forbidden !\n");
        return 0;
    }
    return GetDNDObject()->IsDNDOn(line);
}

int CDNDMng::IsDNDOn() { return IsDNDOn(NS_DIVERT_EI::DefaultAccountID()); }

int CDNDMng::On(int line) {
    if (!IsDNDActive()) return 0;
    const int result = GetDNDObject()->Switch(line, 1, 1);
    if (result == 0) {
        DIVERT_LOG(6, "DND: Fail to turn on DND !\n");
        return 0;
    }
    OnDNDDataChanged(1, 0, DIVERT_SYNC_ALL, line);
    return result;
}

int CDNDMng::Off(int line, int save) {
    // There is no check for active DND here: DisabledDND and ReloadAdvConfig call this after DND
    // has become inactive, and a check would leave the data on.
    const int result = GetDNDObject()->Off(line, save);
    if (result == 0) return 0;
    OnDNDDataChanged(1, 0, DIVERT_SYNC_ALL, line);
    return result;
}

int CDNDMng::EnabledDND() {
    if (!m_bEnabled) {
        m_bEnabled = true;
        // Configuration changes are not loaded while DND is disabled, so they are picked up now.
        if (IsDNDActive()) ReloadFeatureConfig();
    }
    return 1;
}

int CDNDMng::DisabledDND() {
    if (!m_bEnabled) return 0;
    // Has to be read before the flag is cleared; afterwards it would be false and the data would
    // never be switched off.
    const bool was = IsDNDActive();
    m_bEnabled = false;
    if (!was) return 0;
    return Changed(Off(DIVERT_ALL_LINES, 0)) ? 1 : 0;
}

int CDNDMng::ProcessDNDKeyPress(int kind, int keyIndex) {
    (void)kind;
    (void)keyIndex;
    if (!IsDNDActive()) {
        DIVERT_LOG(6, "DND: DND is disabled !\n");
        return 0;
    }
    // The follow-up covers all lines in mode 0 and the default account's line otherwise.
    const int line = m_iMode != 0 ? NS_DIVERT_EI::DefaultAccountID() : DIVERT_ALL_LINES;
    const int before = IsDNDOn();
    const int result = GetDNDObject()->ProcessDNDKeyPress();
    if (Changed(result)) OnDNDDataChanged(before != IsDNDOn(), 0, DIVERT_SYNC_ALL, line);
    return result;
}

int CDNDMng::SyncDNDData(int line, int on) {
    DIVERT_LOG(6, "DND: server state [line=%d, on=%d]\n", line, on);
    if (!IsDNDActive()) {
        DIVERT_LOG(6, "DND: Sync DND Data [On=%d] when disabled !\n", on);
        // The server has DND on while the phone refuses it, so a forced feature sync goes out for
        // the line. An off already agrees and needs no answer.
        if (on != 0) SendSyncStatus(DIVERT_SYNC_FEATURE_SYNC, line, 1);
        return 0;
    }
    // Recorded before the data is touched, so the server's state is kept even when the phone's own
    // state does not change.
    SetSyncStatus(line, on);
    const int before = IsDNDOn();
    const int result = GetDNDObject()->SyncDNDData(line, on);
    if (!Changed(result)) return 0;
    // The news came from the server, so no feature sync or code is sent back to it, just the
    // action URL.
    OnDNDDataChanged(before != IsDNDOn(), 0, DIVERT_SYNC_ACTION_URL, line);
    return result;
}

int CDNDMng::SetSyncStatus(int line, int value) {
    // Guards the array index; the all-lines id is refused too.
    if (!NS_DIVERT::IsValidLine(line)) {
        DIVERT_LOG_INVALID_LINE(line);
        return 0;
    }
    m_iSyncStatus[line] = value;
    return 1;
}

int CDNDMng::IsDNDSync(int line) {
    if (!NS_DIVERT::IsValidLine(line)) {
        DIVERT_LOG_INVALID_LINE(line);
        return 0;
    }
    return m_iSyncStatus[line];
}

int CDNDMng::ReloadConfig() {
    // A result of 0 means that the permission did not change and nothing was loaded yet. Otherwise
    // the features have been reloaded or switched off already.
    if (ReloadAdvConfig() == 0) ReloadFeatureConfig();
    return 1;
}

int CDNDMng::ReloadAdvConfig() {
    const bool was = IsDNDActive();
    m_bNotForbidden = configParser_GetConfigInt("DndForbidden") == 0;
    if (was == IsDNDActive()) return 0;
    if (IsDNDActive()) {
        ReloadFeatureConfig();
    } else {
        Off(DIVERT_ALL_LINES, 0);
    }
    return 1;
}

int CDNDMng::ReloadFeatureConfig() {
    if (!IsDNDActive()) return 0;
    // Taken before m_iMode changes, because IsDNDOn reads through the model that the mode selects.
    // Going from mode 0 to 1 thus compares the old global state with the new account state.
    const int before = IsDNDOn();
    const int oldMode = m_iMode;
    m_iMode = configParser_GetConfigInt("DndMode");
    GetDNDObject()->ReloadConfig();
    OnDNDDataChanged(before != IsDNDOn(), oldMode != m_iMode, DIVERT_SYNC_ALL, DIVERT_ALL_LINES);
    return 1;
}

int CDNDMng::OnDNDDataChanged(int onChanged, int modeChanged, int flags, int line) {
    DIVERT_LOG(6, "CDNDMng::OnDNDDataChanged([%d],[%d],[%d],[%d])\n", onChanged, modeChanged, flags,
               line);
    int on = 0;
    if (onChanged != 0) {
        if (configParser_GetConfigInt("DndMode") == 0) {
            on = IsDNDOn();
        } else {
            CAccount* account = CAccountManager::GetInstance()->GetDefaultAccount();
            // Outside mode 0 the status entry follows the default account; without one it is
            // removed.
            on = account != nullptr ? IsDNDOn(account->GetAccountId()) : 0;
        }
        SetUiSatus(on);
    }
    // A paging call held back while the phone was not to be disturbed may ring now.
    if (on == 0) talkLogic_RestartWaitPaging();
    NS_DIVERT_EI::UpdateDNDLight();
    if (modeChanged != 0 || m_iMode == 1) {
        NS_DIVERT_EI::UpdateStatusByDNDChanged(1, line == DIVERT_ALL_LINES ? -1 : line);
    }
    if (modeChanged != 0) {
        NS_DIVERT_EI::UpdateWnd();
    } else {
        NS_DIVERT_EI::IdleUpdate();
    }
    // A mode change is passed as force, since the newly chosen model may have no changes of its
    // own to send.
    SendSyncStatus(flags, line, modeChanged);
    return 1;
}

int CDNDMng::SendSyncStatus(int flags, int line, int force) {
    if (flags == 0) return 0;
    // Code calls wait until the lines have registered after start-up.
    if (m_bStartUp) flags &= ~DIVERT_SYNC_FEATURE_CODE;
    return GetDNDObject()->SendSyncStatus(flags, line, force);
}

void CDNDMng::SetUiSatus(int on) {
    if (on != 0) {
        Sundry_AddStatus(kDNDStatusId, "");
    } else {
        Sundry_RemoveStatus(kDNDStatusId);
    }
}

int CDNDMng::OnConfigChange(ORL_MsgQueueHelper::msgObject& msg) {
    return GetInstance()->MyOnConfigChange(msg);
}

int CDNDMng::OnAccountChange(ORL_MsgQueueHelper::msgObject& msg) {
    return GetInstance()->MyOnAccountChange(msg);
}

int CDNDMng::MyOnConfigChange(ORL_MsgQueueHelper::msgObject& msg) {
    if (msg.message != BROAD_MSG_CONFIG_CHANGE) return -1;
    switch (msg.wParam) {
        case ST_DND:
        case ST_FEATURE:
            // Feature settings can wait while DND is inactive, but the forbidden setting below
            // must still be read, as it can make DND active again.
            if (!IsDNDActive()) return 0;
            ReloadFeatureConfig();
            return 1;
        case ST_DIVERT_FORBIDDEN: ReloadAdvConfig(); return 1;
        default: return -1;
    }
}

int CDNDMng::MyOnAccountChange(ORL_MsgQueueHelper::msgObject& msg) {
    if (msg.message == DEFAULT_ACCOUNT_CHANGED) {
        DIVERT_LOG(6, "DND: change current account: -> %d\n", static_cast<int>(msg.wParam));
        // Flags of 0 refresh the display for the new default account and send nothing, because no
        // line's DND state has changed.
        OnDNDDataChanged(1, 0, 0, DIVERT_ALL_LINES);
        return 1;
    }
    if (msg.message != ACCOUNT_STATE_CHANGED) return -1;
    const int line = static_cast<int>(msg.wParam);
    if (line == 16) return 0;
    // The message carries the earlier state, which is compared with the present one. A move
    // between two unregistered states sends nothing.
    const bool was = acc_IsRegisteredState(static_cast<int>(msg.lParam));
    const bool now = acc_IsRegisteredState(acc_GetState(line));
    if (was != now) {
        if (CFeatureCode::GetInstance()->IsSkipCodeSend(kDNDCodeKind, line)) {
            DIVERT_LOG(6, "Skip DND code sending on init. LineId[%d]\n", line);
        } else {
            // Forced, because the line has registered or dropped without any change to the DND
            // data.
            SendSyncStatus(DIVERT_SYNC_FEATURE_CODE, line, 1);
        }
    }
    return 1;
}
