// The account logic's account manager and its plain functions.
#pragma once
#include <string>

#include "Account.h"

// Broadcasts of the account logic to the GUI thread.
#define DEFAULT_ACCOUNT_CHANGED 0x0848
// wParam = account id, lParam = the previous state.
#define ACCOUNT_STATE_CHANGED 0x0849

class CAccountManager {
public:
    static CAccountManager* GetInstance();

    // Starts the SIP side (the "app_sipServer" queue).
    bool InitializeObject();
    void UninitializeObject();

    // Null when there is no account with that id.
    CAccount* GetAccountByAccountId(int id);
    // The default account; null when it does not exist.
    CAccount* GetDefaultAccount();
    // The first usable account in id order; null when none. The flag asks
    // for special accounts to be considered as well.
    CAccount* GetUsableAccount(bool includeSpecial);
    // Account slots (ids 0 .. n-1); with false only the enabled accounts count.
    int GetAccountNum(bool all);
    int GetMaxAccountNum(bool all);
    int GetUsableAccountCount();
    // "user@server".
    CAccount* GetAccountByFullName(const std::string& fullName);
    // The first account with that user name (and server, when one is given).
    CAccount* GetAccountBySIPName(const char* user, const char* server);

private:
    CAccountManager() = default;
};

// Number of account slots.
int acc_AccountNum();
// Id of the default account (whether or not that account exists).
int acc_GetDefaultAccountID();
// State of a line (LS_UNKNOWN when it does not exist).
int acc_GetState(int line);
