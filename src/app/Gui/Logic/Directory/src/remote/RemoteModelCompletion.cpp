// A page download's two ends: the parse on the task-action worker and the
// completion on the GUI thread.
#include <pugixml.hpp>

#include "ContactRemoteAction.h"
#include "ContactRemoteModel.h"
#include "ContactRemoteParser.h"
#include "RemoteDirectoryLog.h"
#include "RemoteParseScope.h"
#include "RemoteParserText.h"
#include "RemoteTempFile.h"
#include "RemoteUrl.h"
#include "RemoteXmlFile.h"

namespace NS_DIRECTORY {

// Has no ticket to compare, so the page's state alone decides: a page cancelled in the meantime is
// not parsed.
bool CContactRemoteModel::ParseDownloadedFile(const std::string& localPath,
                                              const std::string& remoteUrl,
                                              const std::string& content) {
    if (MyFindStatusByUrl(remoteUrl) == FILE_DOWNLOAD_CANCELLED) return false;
    return MyLoadDataFromFile(localPath, remoteUrl, content);
}

bool CContactRemoteModel::ParseDownloadedFile(const std::string& localPath,
                                              const std::string& remoteUrl,
                                              const std::string& content,
                                              const std::string& nodeKey, uint64_t ticket) {
    // Opened before the check below, so that the check concerns this download, and kept open
    // through the parse: MyExecDownload makes the same check before it starts a child page, which
    // stops an outdated parse from fetching more.
    RemoteParseScope scope(nodeKey, ticket);
    {
        // The lock covers only the check. The file is loaded and parsed without it, so the UI can
        // go on reading the tree meanwhile.
        ORL_BaseHelper::chCriticalSectionGuard guard(m_lock);
        if (!MyParseStillCurrentLocked()) return false;
    }
    return MyLoadDataFromFile(localPath, remoteUrl, content);
}

// Picks the parser from the name of the first top-level element it knows and returns that parser's
// result; later elements are not tried.
bool CContactRemoteModel::MyLoadDataFromFile(const std::string& localPath,
                                             const std::string& remoteUrl,
                                             const std::string& content) {
    (void)content;
    pugi::xml_document doc;
    pugi::xml_parse_result loaded = RemoteLoadXmlFile(doc, localPath);
    if (!loaded) {
        app_log(REMOTE_LOG_MODULE, REMOTE_LOG_WARNING, "Remote page [%s] of [%s] is not XML: %s\n",
                localPath.c_str(), RemoteUrlForLog(remoteUrl).c_str(), loaded.description());
        return false;
    }
    CContactRemoteParserDelegator delegator;
    for (pugi::xml_node node = doc.first_child(); node; node = node.next_sibling()) {
        const char* name = node.name();
        // Only the end of the name counts, so a root such as "XyzIPPhoneMenu" is taken as a menu
        // page too.
        if (RemoteNameEndsWith(name, "IPPhoneMenu")) {
            delegator.ToMenuParser();
        } else if (RemoteNameEndsWith(name, "IPPhoneDirectory")) {
            delegator.ToUnitParser();
        } else if (RemoteNameEndsWith(name, "IPPhoneBook")) {
            delegator.ToMixedParser();
        } else {
            continue;
        }
        return delegator.Parse(localPath, remoteUrl, node);
    }
    app_log(REMOTE_LOG_MODULE, REMOTE_LOG_WARNING, "Remote page [%s] of [%s] has no page root\n",
            localPath.c_str(), RemoteUrlForLog(remoteUrl).c_str());
    return false;
}

void CContactRemoteModel::OnTaskActionCallback(NS_TA::CTaskAction* action) {
    if (action == nullptr) return;
    if (MyHandleQueryCallBack(action)) return;
    app_log(REMOTE_LOG_MODULE, REMOTE_LOG_INFO, "taskActionCallback.type[%d]\n",
            action->GetRequestType());
    // The type must be checked before the cast below, which does no check of its own.
    if (action->GetRequestType() != NS_TA::TA_REQUEST_REMOTE_PHONEBOOK) return;
    MyDownloadCallBack(static_cast<CContactRemoteAction*>(action));
}

// Ends a download: records its result, tells the UI if its page is being shown, then frees the
// temporary file and the action. The caller must not use the action afterwards.
void CContactRemoteModel::MyDownloadCallBack(CContactRemoteAction* action) {
    const FileDownloadStatus result =
        (action->IsOperationSucceed() && action->GetTaskActionErrorType() == 0)
            ? FILE_DOWNLOAD_DONE
            : FILE_DOWNLOAD_FAILED;
    m_ePageStatus = result;
    const std::string& remoteUrl = action->GetFilePathRemote();
    // The fetched URL can differ from the node's key, since MyExecDownload rewrites it for search
    // phonebooks. The key set on the action is therefore preferred, and the cut URL serves only
    // when there is none.
    const std::string key =
        action->GetNodeKey().empty() ? RemoteCutSearchUrl(remoteUrl) : action->GetNodeKey();
    {
        ORL_BaseHelper::chCriticalSectionGuard guard(m_lock);
        RemoteNode* node = m_tree.Find(key);
        // Only the download the node is waiting for may end it: a cancelled
        // one stays cancelled, a superseded one changes nothing.
        if (node != nullptr && node->GetData().eStatus != FILE_DOWNLOAD_CANCELLED &&
            (action->GetTicket() == 0 || node->GetData().uTicket == action->GetTicket())) {
            app_log(REMOTE_LOG_MODULE, REMOTE_LOG_INFO,
                    "CContactRemoteModel::OnTaskActionCallback URL[%s] StatusChanged[%d]->[%d]\n",
                    RemoteUrlForLog(key).c_str(), node->GetData().eStatus, result);
            node->GetData().eStatus = result;
        }
    }
    // Comes after the state has been stored and the lock released, so a UI that reacts by reading
    // the list finds the new state. The last argument is 1 for a failed download and 0 otherwise.
    if (m_strCurUrl == key) {
        OrlMsgHandler_NotifyApp(false, REMOTE_PHONEBOOK_DOWNLOAD_RESULT, 0,
                                result == FILE_DOWNLOAD_FAILED ? 1 : 0);
        app_log(REMOTE_LOG_MODULE, REMOTE_LOG_INFO, "At current page : Send Notif UI\n");
    }
    app_log(REMOTE_LOG_MODULE, REMOTE_LOG_INFO, "curUrl(%s),remoteUrl(%s)\n",
            RemoteUrlForLog(m_strCurUrl).c_str(), RemoteUrlForLog(remoteUrl).c_str());
    // The file goes first because its path is read from the action, which the next line destroys.
    RemoteRemoveTempFile(action->GetFilePath());
    Directory_DestroyContactRemoteAction(action);
}

}  // namespace NS_DIRECTORY
