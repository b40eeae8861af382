// One account (line) of the account logic.
#pragma once
#include <string>

#include "orl_types.h"

// Registration state of a line. Registered lines are in state 2 or 5.
// Sized as an int: the account logic reports states beyond the ones named
// here (in a call, disabled by the server, ...), and every int is one.
enum LINE_STATE : int {
    LS_UNKNOWN = 0,
    LS_REGISTERING = 1,
    LS_REGISTERED = 2,
    LS_REGISTER_FAILED = 3,
    LS_DISABLED = 4,
    LS_REGISTERED_BACKUP = 5,
};

bool acc_IsRegisteredState(int state);

class CAccount {
public:
    explicit CAccount(int id);
    CAccount(const CAccount&) = delete;
    CAccount& operator=(const CAccount&) = delete;

    int GetAccountId() const;
    bool IsAccountEnable() const;
    // Enabled and registered.
    bool IsAccountUsable() const;
    bool IsSpecialAccount() const;
    LINE_STATE GetAccountState() const;
    std::string GetServerName() const;
    std::string GetUserName() const;
    std::string GetLabel() const;
    bool IsSaveMissLedger() const;

    // Whether the SIP server accepted this account's feature-event subscription.
    void SetSyncSubscribeResult(bool ok);
    bool GetSyncSubscribeResult() const;

    // Posts to this account's SIP client; the block is copied. False when the
    // client does not take messages.
    bool PostSIPClientThreadMsg(UINT msg, WPARAM wParam, LPARAM lParam);
    bool PostSIPClientThreadMsgEx(UINT msg, WPARAM wParam, LPARAM lParam, int size,
                                  const void* data);

    // Shared lines: 0 none, 1 shared call appearance, 2 bridged line with
    // its number. The BLF-list pickup and barge-in codes of the line.
    int GetBLAType() const;
    std::string GetBLANumber() const;
    std::string GetBLFListCode() const;
    std::string GetBLFListBargeInCode() const;
    // The name the line registers with (user part of its address).
    std::string GetRegisterName() const;

    // internal: set by the account store (and tests through account_testing.h)
    int m_nId;
    bool m_bEnable;
    bool m_bSpecial;
    bool m_bSaveMissLedger;
    LINE_STATE m_eState;
    std::string m_strServer;
    std::string m_strUser;
    std::string m_strLabel;
    bool m_bSyncSubscribed;
    int m_nBLAType = 0;
    std::string m_strBLANumber;
    std::string m_strBLFListCode;
    std::string m_strBLFListBargeInCode;
    std::string m_strRegisterName;
};
