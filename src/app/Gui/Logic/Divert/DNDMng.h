// The DND manager: the twin of the forward manager for do-not-disturb, with
// phone-status entry 2 and action-URL events 18 and 19.
#pragma once
#include "BaseDND.h"
#include "DivertApi.h"
#include "DivertMessage.h"
#include "orl_msg.h"

class CDNDMng {
public:
    static CDNDMng* GetInstance();

    int Init();
    bool IsDNDActive() const { return m_bNotForbidden && m_bEnabled; }
    CBaseDND* GetDNDObject();
    int GetMode() const { return m_iMode; }

    int IsDNDOn(int line);
    int IsDNDOn();
    // 1 switched (and saved), -1 switched but not saved, 0 nothing changed.
    int On(int line);
    int Off(int line, int save);
    int OnAll() { return On(DIVERT_ALL_LINES); }
    int OffAll(int save) { return Off(DIVERT_ALL_LINES, save); }
    int EnabledDND();
    // 1 when DND was active and switching it off changed something.
    int DisabledDND();
    int ProcessDNDKeyPress(int kind, int keyIndex);
    int SyncDNDData(int line, int on);
    int SetSyncStatus(int line, int value);
    int IsDNDSync(int line);

    int ReloadConfig();
    int ReloadAdvConfig();
    int ReloadFeatureConfig();
    int OnDNDDataChanged(int onChanged, int modeChanged, int flags, int line);
    int SendSyncStatus(int flags, int line, int force);
    void SetUiSatus(int on);

    static int OnConfigChange(ORL_MsgQueueHelper::msgObject& msg);
    static int OnAccountChange(ORL_MsgQueueHelper::msgObject& msg);

private:
    CDNDMng();
    CDNDMng(const CDNDMng&) = delete;
    CDNDMng& operator=(const CDNDMng&) = delete;

    int MyOnConfigChange(ORL_MsgQueueHelper::msgObject& msg);
    int MyOnAccountChange(ORL_MsgQueueHelper::msgObject& msg);

    bool m_bNotForbidden;
    bool m_bEnabled;
    int m_iMode;
    int m_iSyncStatus[6];
    bool m_bStartUp;
    CAccountDND m_accountDND;
    CGlobalDND m_globalDND;
};
