// Test controls of the account store and the SIP side's messages.
#include "AccountStore.h"
#include "account_testing.h"
#include "orl_msg.h"

namespace acctest {

using detail::store;

// Destroys the account objects, so pointers obtained earlier from addAccount or the manager must
// not be used afterwards.
void reset() {
    store().accounts.clear();
    store().defaultId = 0;
    store().slots = 6;
    detail::resetSipClients();
    detail::resetSipServer();
    detail::resetCallCenter();
}

void setAccountSlots(int n) { store().slots = n; }

CAccount* addAccount(const AccountSetup& setup) {
    std::unique_ptr<CAccount> account(new CAccount(setup.id));
    account->m_bEnable = setup.enabled;
    // The enum has a fixed int type, so states beyond the named ones survive the cast.
    account->m_eState = static_cast<LINE_STATE>(setup.state);
    account->m_bSpecial = setup.special;
    account->m_bSaveMissLedger = setup.saveMissLedger;
    account->m_strServer = setup.server;
    account->m_strUser = setup.user;
    account->m_strLabel = setup.label;
    // Taken before the move, which leaves the unique_ptr null; the object itself stays at the same
    // address.
    CAccount* raw = account.get();
    // An account already stored under this id is destroyed here.
    store().accounts[setup.id] = std::move(account);
    return raw;
}

void removeAccount(int id) { store().accounts.erase(id); }

void setDefaultAccount(int id) { store().defaultId = id; }

void changeAccountState(int id, int state) {
    CAccount* account = CAccountManager::GetInstance()->GetAccountByAccountId(id);
    if (account == nullptr) return;
    int previous = account->m_eState;
    account->m_eState = static_cast<LINE_STATE>(state);
    sendFromSip(ACCOUNT_STATE_CHANGED, static_cast<WPARAM>(id), previous);
}

bool sendFromSip(UINT msg, WPARAM wParam, LPARAM lParam, const void* data, size_t size) {
    msgThread gui = msgGetThreadByName(ORL_GUI_THREAD_NAME);
    // An empty block goes out as a plain post without data.
    if (data == nullptr || size == 0) return msgPostMsgToThread(gui, msg, wParam, lParam);
    return msgPostMsgToThreadEx(gui, msg, wParam, lParam, static_cast<int>(size), data);
}

bool sendFromSip(UINT msg, WPARAM wParam, LPARAM lParam, const std::string& text, bool withNul) {
    // "abc" sends 4 bytes with the terminator and 3 without; empty text without it becomes a plain
    // post.
    return sendFromSip(msg, wParam, lParam, text.c_str(), text.size() + (withNul ? 1 : 0));
}

}  // namespace acctest
