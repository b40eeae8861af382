// The remote phonebook search action and its creator and destroyer.
#include "ContactRemoteSearchAction.h"

#include <new>

#include "HeldAction.h"

namespace NS_DIRECTORY {

// Shared by all search actions, so the cached hits outlive the single action and the next key
// typed can build on them. The model's MyResetSearchKey clears it.
CContactRemoteSearchHelper CContactRemoteSearchAction::staSearchHelper;

// The record is allocated without throwing, so m_pResult can be null. That is why the accessors
// check it, and why TaskAction_CreateRemoteContactSearchAction refuses an action without one.
CContactRemoteSearchAction::CContactRemoteSearchAction()
    : m_bSearchLocal(false), m_pResult(new (std::nothrow) RemoteSearchListData()) {
    m_eRequestType = NS_TA::TA_REQUEST_REMOTE_CONTACT_SEARCH;
    // Its starters never set the direction: a search reads.
    m_bRead = true;
}

CContactRemoteSearchAction::~CContactRemoteSearchAction() { delete m_pResult; }

// Key, range, total and hits live together in the result record. The helper reads the request from
// it and writes the answer back into the same object.
void CContactRemoteSearchAction::SetKey(const std::string& key) {
    if (m_pResult != nullptr && m_pResult->m_strKey != key) m_pResult->m_strKey = key;
}

std::string CContactRemoteSearchAction::GetKey() const {
    return m_pResult == nullptr ? std::string() : m_pResult->m_strKey;
}

void CContactRemoteSearchAction::SetFromIndex(int from) {
    if (m_pResult != nullptr && m_pResult->m_nFrom != from) m_pResult->m_nFrom = from;
}

int CContactRemoteSearchAction::GetFromIndex() const {
    return m_pResult == nullptr ? 0 : m_pResult->m_nFrom;
}

void CContactRemoteSearchAction::SetCountToGet(int count) {
    if (m_pResult != nullptr && m_pResult->m_nCount != count) m_pResult->m_nCount = count;
}

int CContactRemoteSearchAction::GetCountToGet() const {
    return m_pResult == nullptr ? 0 : m_pResult->m_nCount;
}

void CContactRemoteSearchAction::SetTotalCount(int total) {
    if (m_pResult != nullptr && m_pResult->m_nTotal != total) m_pResult->m_nTotal = total;
}

int CContactRemoteSearchAction::GetTotalCount() const {
    return m_pResult == nullptr ? 0 : m_pResult->m_nTotal;
}

// Returns a copy, as does GetResultListData, so the receiver may keep it after the action and its
// record are gone.
std::list<RemoteSearchItemData> CContactRemoteSearchAction::GetResultList() const {
    return m_pResult == nullptr ? std::list<RemoteSearchItemData>() : m_pResult->m_listData;
}

RemoteSearchListData CContactRemoteSearchAction::GetResultListData() const {
    return m_pResult == nullptr ? RemoteSearchListData() : *m_pResult;
}

void CContactRemoteSearchAction::SetResultList(const std::list<RemoteSearchItemData>& hits) {
    if (m_pResult != nullptr) m_pResult->m_listData = hits;
}

bool CContactRemoteSearchAction::Exec() { return IsRead() ? Read() : Write(); }

// The list is emptied first because the helper appends its hits; a second run would otherwise list
// them twice. Only a search marked with SetSearchLocal(true) is answered, and SearchLocal also
// needs a URL that is not empty.
bool CContactRemoteSearchAction::Read() {
    if (m_pResult == nullptr) {
        SetTaskActionErrorType(REMOTE_SEARCH_NO_RESULT);
        return false;
    }
    m_pResult->m_listData.clear();
    if (!m_bSearchLocal) return false;
    return staSearchHelper.SearchLocal(m_pResult, m_strUrl);
}

bool CContactRemoteSearchAction::Write() {
    SetTaskActionErrorType(REMOTE_SEARCH_NO_WRITE);
    return false;
}

// Fills in name and type only; the numbers of the hit stay as they were.
bool CRM2RSID(RemoteSearchItemData* hit, const ContactRemoteMenu* menu) {
    if (hit == nullptr || menu == nullptr) return false;
    hit->m_strName = menu->name;
    hit->m_nType = REMOTE_ITEM_MENU;
    return true;
}

// Copies the name and numbers instead of pointing at the unit, so a hit stays usable after the
// tree it came from is freed. assign replaces any numbers the hit held before.
bool CRU2RSID(RemoteSearchItemData* hit, ContactRemoteUnit* unit) {
    if (hit == nullptr || unit == nullptr) return false;
    hit->m_strName = unit->name;
    hit->m_nType = REMOTE_ITEM_UNIT;
    hit->m_vecNumbers.assign(unit->numbers.begin(), unit->numbers.end());
    return true;
}

}  // namespace NS_DIRECTORY

NS_DIRECTORY::CContactRemoteSearchAction* TaskAction_CreateRemoteContactSearchAction() {
    NS_DIRECTORY::CContactRemoteSearchAction* action =
        NS_DIRECTORY::CreateHeldAction<NS_DIRECTORY::CContactRemoteSearchAction>();
    // Without a record the action could carry neither key nor hits. Releasing it here leaves
    // callers a single null check for both kinds of failure.
    if (action != nullptr && action->GetResultRecord() == nullptr) {
        NS_DIRECTORY::ReleaseHeldAction(action);
        return nullptr;
    }
    return action;
}

// Ends the action with Release, not delete, because it was made as a held action. Null is
// accepted.
void TaskAction_DestroyRemoteContactSearchAction(NS_DIRECTORY::CContactRemoteSearchAction* action) {
    if (action != nullptr) action->Release();
}
