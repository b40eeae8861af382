/*
 * Holds one line's settings and state as plain fields, which the account store fills in directly.
 * Most of the getters just return a field; usability is worked out on each call from the enabled
 * flag and the state. The two post methods hand the message and the account id to a recorder
 * shared by the accounts, which decides the result.
 */
#include "Account.h"

#include "AccountStore.h"

bool acc_IsRegisteredState(int state) {
    return state == LS_REGISTERED || state == LS_REGISTERED_BACKUP;
}

// A new line is enabled but in state 0, so it is not usable until a registered state is stored.
CAccount::CAccount(int id)
    : m_nId(id),
      m_bEnable(true),
      m_bSpecial(false),
      m_bSaveMissLedger(true),
      m_eState(LS_UNKNOWN),
      m_bSyncSubscribed(false) {}

int CAccount::GetAccountId() const { return m_nId; }
int CAccount::GetBLAType() const { return m_nBLAType; }
std::string CAccount::GetBLANumber() const { return m_strBLANumber; }
std::string CAccount::GetBLFListCode() const { return m_strBLFListCode; }
std::string CAccount::GetBLFListBargeInCode() const { return m_strBLFListBargeInCode; }
std::string CAccount::GetRegisterName() const { return m_strRegisterName; }
bool CAccount::IsAccountEnable() const { return m_bEnable; }
// Either registered state will do: enabled with state 5 is usable, enabled with state 3 is not.
bool CAccount::IsAccountUsable() const { return m_bEnable && acc_IsRegisteredState(m_eState); }
bool CAccount::IsSpecialAccount() const { return m_bSpecial; }
LINE_STATE CAccount::GetAccountState() const { return m_eState; }
std::string CAccount::GetServerName() const { return m_strServer; }
std::string CAccount::GetUserName() const { return m_strUser; }
std::string CAccount::GetLabel() const { return m_strLabel; }
bool CAccount::IsSaveMissLedger() const { return m_bSaveMissLedger; }

void CAccount::SetSyncSubscribeResult(bool ok) { m_bSyncSubscribed = ok; }
bool CAccount::GetSyncSubscribeResult() const { return m_bSyncSubscribed; }

bool CAccount::PostSIPClientThreadMsg(UINT msg, WPARAM wParam, LPARAM lParam) {
    return acctest::detail::recordSipClientPost(m_nId, msg, wParam, lParam, false, nullptr, 0);
}

bool CAccount::PostSIPClientThreadMsgEx(UINT msg, WPARAM wParam, LPARAM lParam, int size,
                                        const void* data) {
    // Size 0 passes even with a null block and is still recorded as a post with data, unlike the
    // plain variant.
    if (size < 0 || (size > 0 && data == nullptr)) return false;
    return acctest::detail::recordSipClientPost(m_nId, msg, wParam, lParam, true, data, size);
}
