/*
 * Turns a click action into a group id and passes the search on. Search fills the given page
 * before it returns, while SearchAsync packs the key and the wanted row window into a request for
 * the queue, together with a callback that also serves to cancel it. Both return false when
 * MyIsSyncingRefused says so or the id is negative.
 */
#include "CommonAPI.h"
#include "ContactGeneralModel.h"
#include "ContactGeneralSearchHelper.h"
#include "DirectoryLog.h"
#include "LocalSearchQueue.h"

namespace NS_DIRECTORY {

namespace {

int GroupIdOfClickAction(const std::string& clickAction) {
    return CommonAPI_ParseIdByClickAction(clickAction, "local_contact_x");
}

}  // namespace

bool CContactGeneralModel::Search(ContactGeneralSearchItemListData* page,
                                  const std::string& clickAction, const std::string& key) {
    if (MyIsSyncingRefused()) return false;
    int groupId = GroupIdOfClickAction(clickAction);
    if (groupId < 0 || !m_pSearchHelper) return false;
    // An empty key also returns true: the helper then drops its cached result and leaves the page
    // as it was.
    return m_pSearchHelper->Search(page, groupId, key, false);
}

bool CContactGeneralModel::SearchAsync(const std::string& clickAction, const std::string& key,
                                       int begin, int count,
                                       NS_TA::CTaskActionCallbackBase* callback) {
    if (MyIsSyncingRefused()) return false;
    int groupId = GroupIdOfClickAction(clickAction);
    if (groupId < 0 || !m_pSearchQueue) return false;
    DIR_LOG_INFO("Local contact: search group id %d\n", groupId);
    CLocalSearchQueue::Request request;
    request.m_strKey = key;
    request.m_iGroupId = groupId;
    request.m_iBeginIndex = begin;
    request.m_iCount = count;
    request.m_bShowMultiNumber = false;
    return m_pSearchQueue->Start(request, callback);
}

void CContactGeneralModel::CancelSearchAsync(NS_TA::CTaskActionCallbackBase* callback) {
    if (m_pSearchQueue) m_pSearchQueue->Cancel(callback);
}

}  // namespace NS_DIRECTORY
