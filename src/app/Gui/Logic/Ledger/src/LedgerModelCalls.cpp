// Calling back from the history, the last calls, and the search forwarded
// to the helper.
#include "AccountManager.h"
#include "DirectoryApi.h"
#include "LedgerModel.h"
#include "LedgerSearchHelper.h"
#include "talkCallOut.h"

namespace NS_LEDGER {

// Passes -1 as the account, the value GetLastOutCallAccounId also gives when it finds no usable
// one.
void CLedgerModel::CallOut(const std::string& number, const std::string& name) {
    talkLogic_CallOut(number, name, -1, nullptr);
}

void CLedgerModel::EnterTalkUI(const std::string& number) {
    talkLogic_EnterDialUI(number, -1, TCT_NORMAL);
}

// Any other click action is ignored, and so is a redial with no placed call in the history. A
// number unknown to the directory serves as its own name.
void CLedgerModel::RedialNumberByClickAction(const std::string& clickAction) {
    if (clickAction != "OpenSubPage(call_log_3)") return;
    const std::string number = GetLastOutCall();
    if (number.empty()) return;
    std::string name = Directory_GetContactNameByNumber(number.c_str());
    if (name.empty()) name = number;
    talkLogic_CallOut(number, name, GetLastOutCallAccounId(), nullptr);
}

// Entries are kept newest first, so the first placed call met is the latest one.
std::string CLedgerModel::GetLastOutCall() {
    for (const std::unique_ptr<ItemData>& item : m_listItems)
        if (item->m_iType == LEDGER_TYPE_PLACED) return item->m_strRemoteSipName;
    return std::string();
}

// Takes the latest call of any type but placed, including missed and forwarded ones, without
// looking at the new flag.
std::string CLedgerModel::GetLastNewInCall() {
    for (const std::unique_ptr<ItemData>& item : m_listItems)
        if (item->m_iType != LEDGER_TYPE_PLACED) return item->m_strRemoteSipName;
    return std::string();
}

// Passes over placed calls whose account is gone or unusable. If the latest was made on such an
// account and an older one on a usable account, the older call's account is returned, while
// GetLastOutCall still names the latest number.
int CLedgerModel::GetLastOutCallAccounId() {
    for (const std::unique_ptr<ItemData>& item : m_listItems) {
        if (item->m_iType != LEDGER_TYPE_PLACED) continue;
        CAccount* account = CAccountManager::GetInstance()->GetAccountBySIPName(
            item->m_strLocalSipName.c_str(), nullptr);
        if (account && account->IsAccountUsable()) return account->GetAccountId();
    }
    return -1;
}

int CLedgerModel::Search(LedgerSearchListData* list, const std::string& key) {
    // Without a helper the result is 0 and the caller's list is left as it was.
    return m_pSearchHelper ? m_pSearchHelper->Search(list, key) : 0;
}

int CLedgerModel::SearchRecentOutCall(LedgerSearchListData* list) {
    return m_pSearchHelper ? m_pSearchHelper->SearchRecentOutCall(list) : 0;
}

int CLedgerModel::SearchRecentOutCall(SuperSearchListData* list) {
    return m_pSearchHelper ? m_pSearchHelper->SearchRecentOutCall(list) : 0;
}

}  // namespace NS_LEDGER
