// The forward manager: picks the model in force, applies the forbidden and
// enabled switches, reloads on configuration changes, acts on key presses
// and server pushes, keeps phone-status entry 4 and decides when the
// synchronisation channels run.
#pragma once
#include <string>

#include "AccountFWD.h"
#include "GlobalFWD.h"
#include "DivertMessage.h"
#include "MultiFWD.h"
#include "orl_msg.h"

// Per line: the kinds the server reports as on.
struct FWDSyncStat {
    int CFA = 0;
    int CFB = 0;
    int CFNA = 0;
};

class CFWDMng {
public:
    static CFWDMng* GetInstance();

    int Init();
    bool IsForwardActive() const { return m_bNotForbidden && m_bEnabled; }
    CBaseFWD* GetFWDObject();
    int GetMode() const { return m_iMode; }

    int ReloadConfig();
    int ReloadAdvConfig();
    int ReloadFeatureConfig();
    int EnabledFWD();
    int DisabledFWD(int save);
    int Off(int line, int save);
    int ProcessFWDKeyPress(int kind, int keyIndex, const char* target);
    // 1 changed (and saved), -1 changed but not saved, 0 nothing changed.
    int SyncForwardData(int line, ForwardType type, int enable, const std::string& target,
                        int rings);

    bool IsForwardOn(int line, ForwardType type);
    bool IsForwardOn();
    bool IsMultiFWDOn() const { return m_multiFWD.IsEnabled(); }
    FWDElem* GetFWDElemData(int line, ForwardType type);
    int SetSyncStatus(int line, int typeMask, int value);
    int IsForwardSync(int line, ForwardType type);
    bool BeAllowFwdTo(const char* number);
    int GetCallForwardTarget(int line, ForwardType type, std::string& target);
    int ForwardIncomingCall(int line, int callId, ForwardType type);
    int UpdateMultiFWD(int keyIndex, const char* target);

    int OnFWDDataChanged(int onChanged, int modeChanged, int flags, int refreshKeys);
    int SendSyncStatus(int flags, int line, int force);
    void SetUiSatus(int on);

    static int OnConfigChange(ORL_MsgQueueHelper::msgObject& msg);
    static int OnAccountChange(ORL_MsgQueueHelper::msgObject& msg);

private:
    CFWDMng();
    CFWDMng(const CFWDMng&) = delete;
    CFWDMng& operator=(const CFWDMng&) = delete;

    int MyOnConfigChange(ORL_MsgQueueHelper::msgObject& msg);
    int MyOnMultiForward(ORL_MsgQueueHelper::msgObject& msg);
    int MyOnAccountChange(ORL_MsgQueueHelper::msgObject& msg);

    bool m_bNotForbidden;
    bool m_bEnabled;
    int m_iMode;
    FWDSyncStat m_syncStat[6];
    bool m_bStartUp;
    std::string m_strInternationalPrefix;
    bool m_bInternationalAllowed;
    CAccountFWD m_accountFWD;
    CGlobalFWD m_globalFWD;
    CMultiFWD m_multiFWD;
};
