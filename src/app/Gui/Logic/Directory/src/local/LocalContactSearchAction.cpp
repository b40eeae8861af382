/*
 * Runs one contact search as a task action and owns both the helper that searches and the page
 * that receives the rows. The inputs must be set before Exec; Read then copies the range into the
 * page and lets the helper fill it in the worker. The media checks wait until GetResultPage is
 * called, which completes them on the receiver's thread. Writing is refused.
 */
#include "LocalContactSearchAction.h"

#include "ContactGeneralSearchHelper.h"
#include "HeldAction.h"

#include <new>

namespace NS_DIRECTORY {

namespace {
const NS_TA::TaskActionErrorType kHelperMissing = 40;
const NS_TA::TaskActionErrorType kWriteRefused = 46;
const NS_TA::TaskActionErrorType kSearchFailed = 70;
}  // namespace

CLocalContactSearchAction::CLocalContactSearchAction()
    : CLocalContactSearchAction(NoOwnHelper()) {
    // The delegated constructor leaves the helper null; if this allocation fails, it stays null
    // and MyReadWith reports 40.
    m_pHelper = new (std::nothrow) CContactGeneralSearchHelper();
    // Runs in the worker: the media checks of the rows are left to the
    // receiver's thread, which reads the page.
    if (m_pHelper) m_pHelper->SetDeferMediaCheck(true);
}

CLocalContactSearchAction::CLocalContactSearchAction(NoOwnHelper)
    : m_pHelper(nullptr),
      m_pPage(new (std::nothrow) ContactGeneralSearchItemListData()),
      m_iGroupId(-1),
      m_iBeginIndex(0),
      m_iCount(0),
      m_bShowMultiNumber(false),
      m_bMediaPending(false) {
    m_eRequestType = NS_TA::TA_REQUEST_LOCAL_CONTACT_SEARCH;
}

CLocalContactSearchAction::~CLocalContactSearchAction() {
    delete m_pHelper;
    delete m_pPage;
}

bool CLocalContactSearchAction::Exec() { return IsRead() ? Read() : Write(); }

bool CLocalContactSearchAction::Read() { return MyReadWith(m_pHelper); }

bool CLocalContactSearchAction::MyReadWith(CContactGeneralSearchHelper* helper) {
    if (!helper || !m_pPage) {
        SetTaskActionErrorType(kHelperMissing);
        return false;
    }
    m_pPage->m_iBeginIndex = m_iBeginIndex;
    m_pPage->m_iCount = m_iCount;
    // Cleared so that a repeated search does not start with the rows of the last one.
    m_pPage->m_listItems.clear();
    bool found = helper->Search(m_pPage, m_iGroupId, m_strSearch, m_bShowMultiNumber);
    // Set even when the search fails, so whatever rows the page holds still get their checks.
    m_bMediaPending = true;
    SetTaskActionErrorType(found ? NS_TA::TA_NO_ERROR : kSearchFailed);
    return found;
}

ContactGeneralSearchItemListData* CLocalContactSearchAction::GetResultPage() const {
    if (m_bMediaPending && m_pPage) {
        // Reset first, so further calls return the page without checking the rows again until
        // another search runs.
        m_bMediaPending = false;
        for (ContactGeneralItemData& row : m_pPage->m_listItems)
            CContactGeneralSearchHelper::CompleteRowMedia(&row);
    }
    return m_pPage;
}

bool CLocalContactSearchAction::Write() {
    SetTaskActionErrorType(kWriteRefused);
    return false;
}

void CLocalContactSearchAction::ResetKey() {
    if (m_pHelper) m_pHelper->ResetKey();
}

}  // namespace NS_DIRECTORY

NS_DIRECTORY::CLocalContactSearchAction* TaskAction_CreateLocalContactSearchAction() {
    return NS_DIRECTORY::CreateHeldAction<NS_DIRECTORY::CLocalContactSearchAction>();
}

void TaskAction_DestroyLocalContactSearchAction(NS_DIRECTORY::CLocalContactSearchAction* action) {
    NS_DIRECTORY::ReleaseHeldAction(action);
}
