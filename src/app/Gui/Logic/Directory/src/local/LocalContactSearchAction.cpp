#include "LocalContactSearchAction.h"

#include "ContactGeneralSearchHelper.h"
#include "HeldAction.h"

namespace NS_DIRECTORY {

namespace {
const NS_TA::TaskActionErrorType kHelperMissing = 40;
const NS_TA::TaskActionErrorType kWriteRefused = 46;
const NS_TA::TaskActionErrorType kSearchFailed = 70;
}  // namespace

CLocalContactSearchAction::CLocalContactSearchAction()
    : m_pHelper(new CContactGeneralSearchHelper()),
      m_pPage(new ContactGeneralSearchItemListData()),
      m_iGroupId(-1),
      m_iBeginIndex(0),
      m_iCount(0),
      m_bShowMultiNumber(false) {
    m_eRequestType = NS_TA::TA_REQUEST_LOCAL_CONTACT_SEARCH;
    // Runs in the worker: the media checks of the rows are left to the GUI
    // thread, which gets the completion.
    m_pHelper->SetDeferMediaCheck(true);
}

CLocalContactSearchAction::~CLocalContactSearchAction() {
    delete m_pHelper;
    delete m_pPage;
}

bool CLocalContactSearchAction::Exec() { return IsRead() ? Read() : Write(); }

bool CLocalContactSearchAction::Read() {
    if (!m_pHelper || !m_pPage) {
        SetTaskActionErrorType(kHelperMissing);
        return false;
    }
    m_pPage->m_iBeginIndex = m_iBeginIndex;
    m_pPage->m_iCount = m_iCount;
    m_pPage->m_listItems.clear();
    bool found = m_pHelper->Search(m_pPage, m_iGroupId, m_strSearch, m_bShowMultiNumber);
    SetTaskActionErrorType(found ? NS_TA::TA_NO_ERROR : kSearchFailed);
    return found;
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
