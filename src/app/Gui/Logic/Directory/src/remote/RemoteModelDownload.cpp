// Starting page downloads, refreshing and cancelling.
#include <atomic>
#include <vector>

#include "ContactRemoteAction.h"
#include "ContactRemoteModel.h"
#include "ContactRemoteParser.h"
#include "RemoteDirectoryLog.h"
#include "RemoteParseScope.h"
#include "RemoteParserText.h"
#include "RemoteTempFile.h"
#include "RemoteUrl.h"
#include "SundryStatus.h"
#include "TaskAction.h"

namespace NS_DIRECTORY {

namespace {
// Process-wide: every download prepared, and every download's ticket.
std::atomic<uint64_t> g_downloadCounter(0);
// Tickets are the counter's old value plus 1, so the first is 1 and 0 is left to mean no ticket.
std::atomic<uint64_t> g_ticketCounter(0);
}  // namespace

// Starts the download of a page whose node is already in the tree. It claims the node under the
// lock, prepares and queues the action without it, and takes the lock again only to record a
// failed start. The result is the page's state, which is not always RUNNING: a page that is not
// READY just returns the state it has.
FileDownloadStatus CContactRemoteModel::MyExecDownload(const std::string& url, bool synchronous) {
    if (url.empty()) return FILE_DOWNLOAD_NONE;
    uint64_t ticket = 0;
    uint64_t number = 0;
    {
        ORL_BaseHelper::chCriticalSectionGuard guard(m_lock);
        RemoteNode* node = m_tree.Find(url);
        if (node == nullptr || !MyParseStillCurrentLocked()) return FILE_DOWNLOAD_FAILED;
        ItemData& data = node->GetData();
        if (data.eStatus != FILE_DOWNLOAD_READY) {
            app_log(REMOTE_LOG_MODULE, REMOTE_LOG_INFO,
                    "CContactRemoteModel::MyExecDownload [%s] Not in ready[%d].\n",
                    RemoteUrlForLog(url).c_str(), data.eStatus);
            return data.eStatus;
        }
        // Bounds the depth of the crawl: a page below the allowed level is marked and never
        // requested.
        if (data.nLevel > m_nMaxLevel) {
            app_log(REMOTE_LOG_MODULE, REMOTE_LOG_INFO,
                    "CContactRemoteModel::MyExecDownload max level [%d] reached!\n", data.nLevel);
            data.eStatus = FILE_DOWNLOAD_TOO_DEEP;
            return FILE_DOWNLOAD_TOO_DEEP;
        }
        // Pages that a phonebook may make the phone fetch are bounded: a
        // server cannot keep it downloading for ever.
        RemoteNode* book = MyGetBookNodeLocked(node);
        if (book != nullptr) {
            int& pages = m_mapBookPages[book->GetData().strUrl];
            // The book's own page starts a new fetch of it (a refresh, a
            // re-download, every server search): the count starts again, so
            // searches do not use up the book's pages. A page cannot bring the
            // book's own page back, since the tree holds each URL once.
            if (book == node) pages = 0;
            // Tested before counting, so the limit includes the book's own page. With a limit of
            // 3, the own page and two more would start and the next would be refused.
            if (pages >= kMaxBookPages) {
                app_log(REMOTE_LOG_MODULE, REMOTE_LOG_WARNING,
                        "CContactRemoteModel::MyExecDownload [%s] refused: phonebook page limit "
                        "[%d] reached\n",
                        RemoteUrlForLog(url).c_str(), kMaxBookPages);
                data.eStatus = FILE_DOWNLOAD_FAILED;
                return FILE_DOWNLOAD_FAILED;
            }
            ++pages;
        }
        ticket = g_ticketCounter.fetch_add(1) + 1;
        number = g_downloadCounter.fetch_add(1);
        // Set under the same lock as the READY test, so a second call for this URL sees RUNNING
        // and does not start the page twice. The new ticket lets the completion recognise this
        // download.
        data.eStatus = FILE_DOWNLOAD_RUNNING;
        data.uTicket = ticket;
    }

    std::string remoteUrl = url;
    // Only the address to fetch is rewritten; url stays the node's key, under which the result is
    // stored.
    if (IsSearchContact(url)) RepalceUrl(remoteUrl);
    FileDownloadStatus result = FILE_DOWNLOAD_FAILED;
    if (!RemoteIsHttpUrl(remoteUrl)) {
        app_log(REMOTE_LOG_MODULE, REMOTE_LOG_WARNING,
                "CContactRemoteModel::MyExecDownload [%s] refused: not http or https\n",
                RemoteUrlForLog(remoteUrl).c_str());
    } else {
        const std::string localPath = RemoteCreateTempFile(number);
        CContactRemoteAction* action =
            localPath.empty()
                ? nullptr
                : Directory_CreateContactRemoteAction(localPath.c_str(), remoteUrl.c_str());
        if (action != nullptr) {
            // Everything is set before the action is queued, because the worker may take it up at
            // once.
            action->SetNodeKey(url);
            action->SetTicket(ticket);
            action->SetRead(true);
            action->SetSync(synchronous);
            action->SetCallback(this);
            // A result other than 0 means the action was accepted, and from then on
            // MyDownloadCallBack destroys it and removes the temporary file. Otherwise both are
            // cleaned up here.
            if (TaskAction_ExecAction(action) != 0) {
                result = FILE_DOWNLOAD_RUNNING;
            } else {
                Directory_DestroyContactRemoteAction(action);
            }
        }
        if (result != FILE_DOWNLOAD_RUNNING && !localPath.empty()) RemoteRemoveTempFile(localPath);
        app_log(REMOTE_LOG_MODULE, REMOTE_LOG_INFO,
                "CContactRemoteModel::MyExecDownload download [%s] begin(Status[%d]).\n",
                RemoteUrlForLog(remoteUrl).c_str(), result);
    }
    if (result != FILE_DOWNLOAD_RUNNING) {
        ORL_BaseHelper::chCriticalSectionGuard guard(m_lock);
        RemoteNode* node = m_tree.Find(url);
        // While the lock was free the page may have been cancelled or started again. The failure
        // is stored only if the node still waits for this very ticket.
        if (node != nullptr && node->GetData().uTicket == ticket &&
            node->GetData().eStatus == FILE_DOWNLOAD_RUNNING) {
            node->GetData().eStatus = result;
        }
    }
    return result;
}

// Fetches all configured phonebooks afresh. The result is true if at least one download is
// running.
bool CContactRemoteModel::MyExecDownloadTopChildren() {
    std::vector<std::string> urls;
    {
        ORL_BaseHelper::chCriticalSectionGuard guard(m_lock);
        RemoteNode* root = m_tree.GetRoot();
        if (root == nullptr) {
            app_log(REMOTE_LOG_MODULE, REMOTE_LOG_INFO,
                    "CContactRemoteModel::MyExecDownloadTopChildren No root node!\n");
            return false;
        }
        for (RemoteNode* top : root->GetChildren()) {
            ItemData& data = top->GetData();
            // Whatever a phonebook still holds (a page half parsed, a failed
            // one) goes: its page is fetched again from scratch.
            MyFreeSubtreeItemsLocked(top);
            // Forgets the pages counted so far, so the phonebook starts again with its full
            // allowance.
            m_mapBookPages.erase(data.strUrl);
            data.eStatus = data.strUrl.empty() ? FILE_DOWNLOAD_NONE : FILE_DOWNLOAD_READY;
            data.uTicket = 0;
            // A search phonebook is not fetched here; it counts as loaded, with its old children
            // already freed.
            if (MyIsSearchContactLocked(data.strUrl)) {
                data.eStatus = FILE_DOWNLOAD_DONE;
                continue;
            }
            urls.push_back(data.strUrl);
        }
    }
    bool started = false;
    // The URLs were collected first so that the downloads start after the lock is released:
    // MyExecDownload takes it itself, and the child list is no longer being walked.
    for (const std::string& url : urls) {
        if (MyExecDownload(url, false) == FILE_DOWNLOAD_RUNNING) started = true;
    }
    return started;
}

// Refreshes one phonebook, or all of them for REMOTE_PHONEBOOK_ALL_URL. Without a network it
// returns before the tree is touched, so pages already loaded stay readable.
int CContactRemoteModel::ReDownload(const std::string& url) {
    if (url.empty()) return FILE_DOWNLOAD_FAILED;
    if (!IsNetworkConnected()) return -14;
    MyResetSearchKey();
    int result;
    if (url == REMOTE_PHONEBOOK_ALL_URL) {
        Sundry_RemoveStatus(PHONE_STATE_REMOTE_DIR_FAILED);
        MyClear1stLevelChildren();
        result = MyExecDownloadTopChildren() ? FILE_DOWNLOAD_RUNNING : FILE_DOWNLOAD_FAILED;
    } else {
        // A refresh of a deeper page fetches its whole phonebook again from the top. The top URL
        // is looked up before the tree is released, while the page can still be found.
        const std::string top = MyGetTopChildUrl(url);
        MyReleaseTree(top);
        result = MyExecDownload(top, false);
    }
    // The UI is told only about a start or a failure; other results, such as FILE_DOWNLOAD_NONE
    // for a blank URL, reach just the caller.
    if (result == FILE_DOWNLOAD_RUNNING) {
        OrlMsgHandler_NotifyApp(false, REMOTE_PHONEBOOK_DOWNLOAD_STARTED, 0, 0);
    } else if (result == FILE_DOWNLOAD_FAILED) {
        OrlMsgHandler_NotifyApp(false, REMOTE_PHONEBOOK_DOWNLOAD_RESULT, 0, 0);
    }
    return result;
}

// Without all, the current page's phonebook is refreshed; if there is no current page, ReDownload
// returns FILE_DOWNLOAD_FAILED.
int CContactRemoteModel::Update(bool all) {
    return ReDownload(all ? std::string(REMOTE_PHONEBOOK_ALL_URL) : m_strCurUrl);
}

// An empty url cancels the downloads of all phonebooks.
bool CContactRemoteModel::CancelDownload(const std::string& url) {
    m_ePageStatus = FILE_DOWNLOAD_CANCELLED;
    return MyCancelDownload(url.empty() ? std::string(REMOTE_PHONEBOOK_ALL_URL) : url);
}

}  // namespace NS_DIRECTORY
