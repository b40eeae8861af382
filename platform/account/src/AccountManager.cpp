/*
 * Answers account queries from one process-wide store, an ordered map from id to account. The
 * manager keeps no data of its own, so its methods and the plain functions see the same accounts,
 * default id and slot count. Returned pointers stay owned by the store and end when the account is
 * removed or replaced, or the store is cleared.
 */
#include "AccountManager.h"

#include "AccountStore.h"
#include "account_testing.h"

using acctest::detail::store;

namespace acctest {
namespace detail {
AccountStore& store() {
    // Built on the first call, so it exists even when another static initializer asks for it.
    static AccountStore s;
    return s;
}
}  // namespace detail
}  // namespace acctest

CAccountManager* CAccountManager::GetInstance() {
    static CAccountManager instance;
    return &instance;
}

bool CAccountManager::InitializeObject() { return acctest::startSipServer(); }
void CAccountManager::UninitializeObject() {}

CAccount* CAccountManager::GetAccountByAccountId(int id) {
    auto it = store().accounts.find(id);
    return it == store().accounts.end() ? nullptr : it->second.get();
}

CAccount* CAccountManager::GetDefaultAccount() { return GetAccountByAccountId(store().defaultId); }

CAccount* CAccountManager::GetUsableAccount(bool includeSpecial) {
    // The map runs in ascending id order: with account 0 in state 1 and account 2 in state 5, both
    // enabled, account 2 is returned.
    for (auto& entry : store().accounts) {
        CAccount* account = entry.second.get();
        if (account->IsAccountUsable() && (includeSpecial || !account->IsSpecialAccount())) {
            return account;
        }
    }
    return nullptr;
}

int CAccountManager::GetAccountNum(bool all) {
    // Slots are a configured number, not a count of accounts: 6 slots and two enabled accounts
    // give 6 for true and 2 for false.
    if (all) return store().slots;
    int n = 0;
    for (auto& entry : store().accounts) {
        if (entry.second->IsAccountEnable()) ++n;
    }
    return n;
}

int CAccountManager::GetMaxAccountNum(bool all) { return store().slots; }

int CAccountManager::GetUsableAccountCount() {
    int n = 0;
    for (auto& entry : store().accounts) {
        if (entry.second->IsAccountUsable()) ++n;
    }
    return n;
}

CAccount* CAccountManager::GetAccountByFullName(const std::string& fullName) {
    for (auto& entry : store().accounts) {
        CAccount* account = entry.second.get();
        if (account->m_strUser + "@" + account->m_strServer == fullName) return account;
    }
    return nullptr;
}

CAccount* CAccountManager::GetAccountBySIPName(const char* user, const char* server) {
    if (user == nullptr) return nullptr;
    for (auto& entry : store().accounts) {
        CAccount* account = entry.second.get();
        // A null server matches any server, while an empty string matches only an account whose
        // server is empty.
        if (account->m_strUser == user && (server == nullptr || account->m_strServer == server)) {
            return account;
        }
    }
    return nullptr;
}

int acc_AccountNum() { return store().slots; }

int acc_GetDefaultAccountID() { return store().defaultId; }

int acc_GetState(int line) {
    CAccount* account = CAccountManager::GetInstance()->GetAccountByAccountId(line);
    return account == nullptr ? LS_UNKNOWN : account->GetAccountState();
}
