// Searches that list one row per number of a contact.
#include "ContactGeneralModel.h"
#include "ContactGeneralSearchHelper.h"
#include "DirectoryLog.h"
#include "LocalClickAction.h"
#include "LocalSearchQueue.h"

namespace NS_DIRECTORY {

bool CContactGeneralModel::SearchWithMutlNumber(ContactGeneralSearchItemListData* page,
                                                const std::string& clickAction,
                                                const std::string& key) {
    if (MyIsSyncingRefused()) return false;
    // A click action that names no local group page gives -1 and ends the search here;
    // local_contact_3 gives group 2.
    int groupId = LocalGroupIdOfClickAction(clickAction);
    if (groupId < 0 || !m_pSearchHelper) return false;
    // The final true asks the helper for one row per number, as m_bShowMultiNumber does in the
    // queued search below.
    return m_pSearchHelper->Search(page, groupId, key, true);
}

bool CContactGeneralModel::SearchWithMutlNumberAsync(ContactGeneralSearchItemListData* page,
                                                     const std::string& groupName,
                                                     const std::string& key,
                                                     NS_TA::CTaskActionCallbackBase* callback) {
    if (MyIsSyncingRefused()) return false;
    int groupId = MyGName2Id(groupName);
    if (!page || groupId < 0 || !m_pSearchQueue) return false;
    DIR_LOG_INFO("Local contact: search group id %d\n", groupId);
    // Only the begin index and count are taken from page and the request keeps no pointer to it,
    // so the found rows are not put into page and the caller need not keep it alive for the
    // search.
    CLocalSearchQueue::Request request;
    request.m_strKey = key;
    request.m_iGroupId = groupId;
    request.m_iBeginIndex = page->m_iBeginIndex;
    request.m_iCount = page->m_iCount;
    request.m_bShowMultiNumber = true;
    return m_pSearchQueue->Start(request, callback);
}

}  // namespace NS_DIRECTORY
