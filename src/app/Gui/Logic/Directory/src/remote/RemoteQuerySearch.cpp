// The remote model's searches: the server search of a search phonebook, the
// synchronous and asynchronous searches through the search helpers, and the
// reset of those helpers whenever the tree is refreshed.
#include "ContactRemoteListData.h"
#include "ContactRemoteModel.h"
#include "ContactRemoteSearchAction.h"
#include "ContactRemoteSearchHelper.h"
#include "HeldAction.h"
#include "RemoteDirectoryLog.h"
#include "RemoteParserText.h"
#include "orl_trace.h"

namespace NS_DIRECTORY {

void CContactRemoteModel::MyCreateSearchHelper() {
    if (m_pSearchHelper == nullptr) m_pSearchHelper = new CContactRemoteSearchHelper();
}

void CContactRemoteModel::MyDeleteSearchHelper() {
    delete m_pSearchHelper;
    m_pSearchHelper = nullptr;
    // The tree the shared helper's hits came from goes too.
    CContactRemoteSearchAction::staSearchHelper.ResetKey();
}

void CContactRemoteModel::MyResetSearchKey() {
    // Called without m_lock: a helper's lock always comes first. Both helpers
    // forget their hits, so no search answers from a tree that was replaced.
    if (m_pSearchHelper != nullptr) m_pSearchHelper->ResetKey();
    CContactRemoteSearchAction::staSearchHelper.ResetKey();
}

int CContactRemoteModel::GetSearchListByClickAction(ContactRemoteListData* list,
                                                    const std::string& clickAction,
                                                    const std::string& key, bool download) {
    app_log(REMOTE_LOG_MODULE, REMOTE_LOG_INFO, "GetSearchList[%s]-Key[%s]-Download[%d]\n",
            RemoteUrlForLog(clickAction).c_str(), RemoteUrlForLog(key).c_str(), download ? 1 : 0);
    if (list == nullptr || clickAction.empty()) return REMOTE_LIST_ERROR;
    RemoteConfigItem slot;
    if (!MyGetSlotByClickAction(clickAction, &slot)) return REMOTE_LIST_NO_ITEM;
    if (slot.strUrl.empty()) return REMOTE_LIST_NO_PAGE;
    if (!slot.bSearch) return REMOTE_LIST_ERROR;
    m_strCurUrl = slot.strUrl;
    const std::string& url = slot.strUrl;
    {
        ORL_BaseHelper::chCriticalSectionGuard guard(m_lock);
        app_log(REMOTE_LOG_MODULE, REMOTE_LOG_INFO,
                "CContactRemoteModel::GetContactList find node[%s] begin\n",
                RemoteUrlForLog(url).c_str());
        const bool found = m_tree.Find(url) != nullptr;
        app_log(REMOTE_LOG_MODULE, REMOTE_LOG_INFO,
                "CContactRemoteModel::GetContactList find end\n");
        if (!found) return REMOTE_LIST_ERROR;
    }
    if (download) {
        MyReleaseTree(url);
        MyResetSearchKey();
        ORL_BaseHelper::chCriticalSectionGuard guard(m_lock);
        RemoteNode* node = m_tree.Find(url);
        if (node != nullptr) {
            ItemData& data = node->GetData();
            // An earlier search still under way (its page parsed or not, its
            // completion not yet here) gives way: its hits go, and the new
            // ticket makes the rest of its parse and its completion stale.
            if (data.eStatus == FILE_DOWNLOAD_RUNNING) {
                MyFreeSubtreeItemsLocked(node);
                data.uTicket = 0;
            }
            data.eStatus = FILE_DOWNLOAD_READY;
        }
    }
    int result = REMOTE_LIST_ERROR;
    const int status = MyFindStatusByUrl(url);
    if (status == FILE_DOWNLOAD_READY) {
        m_strSearchKey = key;
        result = MyExecDownload(url, false) == FILE_DOWNLOAD_RUNNING ? REMOTE_LIST_DOWNLOADING
                                                                     : REMOTE_LIST_ERROR;
    } else if (status == FILE_DOWNLOAD_DONE) {
        ORL_BaseHelper::chCriticalSectionGuard guard(m_lock);
        result = MyCopyItemList(list, m_tree.Find(url)) ? REMOTE_LIST_OK : REMOTE_LIST_ERROR;
    } else {
        result = FileDownStatus2GetListStatus(status);
    }
    app_log(REMOTE_LOG_MODULE, REMOTE_LOG_INFO, "--Remote model: GetContactList end\n");
    return result;
}

bool CContactRemoteModel::Search(RemoteSearchListData* result, int index, bool all) {
    std::string url;
    if (all) {
        url = REMOTE_PHONEBOOK_ALL_URL;
    } else {
        ORL_BaseHelper::chCriticalSectionGuard guard(m_lock);
        const RemoteConfigItem* slot = index >= 0 ? MyGetConfigLocked(index) : nullptr;
        url = slot != nullptr ? slot->strUrl : m_strCurUrl;
    }
    if (m_pSearchHelper == nullptr) return false;
    return m_pSearchHelper->SearchLocal(result, url);
}

bool CContactRemoteModel::SearchAsync(const std::string& key, int from, int count,
                                      NS_TA::CTaskActionCallbackBase* callback,
                                      std::string& clickAction, bool all) {
    std::string url = m_strCurUrl;
    RemoteConfigItem slot;
    if (all) {
        url = REMOTE_PHONEBOOK_ALL_URL;
    } else if (!clickAction.empty() && MyGetSlotByClickAction(clickAction, &slot)) {
        url = slot.strUrl;
    }
    return MySearchLocal(key, from, count, callback, url);
}

bool CContactRemoteModel::MySearchLocal(const std::string& key, int from, int count,
                                        NS_TA::CTaskActionCallbackBase* callback,
                                        const std::string& url) {
    CContactRemoteSearchAction* action = TaskAction_CreateRemoteContactSearchAction();
    if (action == nullptr) {
        app_log(REMOTE_LOG_MODULE, REMOTE_LOG_INFO,
                "CContactRemoteModel::MySearchLocal pTaskAction == NULL\n");
        return false;
    }
    action->SetKey(key);
    action->SetFromIndex(from);
    action->SetCountToGet(count);
    action->SetUrl(url);
    action->SetSearchLocal(true);
    // The receiver is the action's own receiver, not a pointer kept here: the
    // task-action library drops the completion when the receiver is
    // destroyed first, so a search screen closed mid-search is never called.
    // The library releases the action after the receiver has read it.
    return SendHeldActionTo(action, callback);
}

void CContactRemoteModel::CancelSearchAsync(NS_TA::CTaskActionCallbackBase* callback) {
    if (callback != nullptr) TaskAction_CancelCallbacks(callback);
}

bool CContactRemoteModel::MySearchCallBack(CContactRemoteSearchAction* action) {
    // Searches report to their receivers directly; one that reaches the model
    // has nobody waiting for it.
    if (action == nullptr) {
        app_log(REMOTE_LOG_MODULE, REMOTE_LOG_INFO,
                "CContactRemoteModel::MySearchCallBack pTaskAction == NULL\n");
        return false;
    }
    return true;
}

bool CContactRemoteModel::MyHandleQueryCallBack(NS_TA::CTaskAction* action) {
    if (action->GetRequestType() == NS_TA::TA_REQUEST_REMOTE_CONTACT_SEARCH) {
        CContactRemoteSearchAction* search = static_cast<CContactRemoteSearchAction*>(action);
        MySearchCallBack(search);
        TaskAction_DestroyRemoteContactSearchAction(search);
        return true;
    }
    if (action->GetRequestType() == NS_TA::TA_REQUEST_NETWORK_FILE) {
        app_log(REMOTE_LOG_MODULE, REMOTE_LOG_INFO, "taskActionCallback.type[%d]\n",
                action->GetRequestType());
        MyPageLoadCallBack(static_cast<NS_TA::CNetworkFileAction*>(action));
        return true;
    }
    return false;
}

}  // namespace NS_DIRECTORY
