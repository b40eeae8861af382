// The page loader of paged remote directories: one directory page fetched
// into a private temporary file, read into the model's page items, and
// handed to the UI with its previous-page and next-page links.
#include <pugixml.hpp>

#include "ContactRemoteListData.h"
#include "ContactRemoteModel.h"
#include "ContactRemoteParser.h"
#include "RemoteDirectoryLog.h"
#include "RemoteParserText.h"
#include "RemoteTempFile.h"
#include "RemoteXmlFile.h"
#include "TaskAction.h"

namespace NS_DIRECTORY {

namespace {

// Page links are recognised by these exact names, both when the file is read and when the list is
// handed out.
const char kPrevPage[] = "previous-page";
const char kNextPage[] = "next-page";

}  // namespace

bool CContactRemoteModel::ReqPagingList(bool next) {
    (void)next;
    return false;
}

// Starts the download of one page and returns running or failed. Once the action is accepted,
// MyPageLoadCallBack is responsible for the action and the temporary file; on each failure here
// they are cleaned up before returning.
int CContactRemoteModel::MyExecLoadPaging(const std::string& url, bool synchronous) {
    if (url.empty()) return FILE_DOWNLOAD_FAILED;
    // A name of its own in the private folder: nobody can plant or link it.
    const std::string localPath = RemoteCreateTempFile(std::string("RemotePage"));
    if (localPath.empty()) return FILE_DOWNLOAD_FAILED;
    NS_TA::CNetworkFileAction* action = TaskAction_CreateNetworkFileAction(localPath, url);
    if (action == nullptr) {
        RemoteRemoveTempFile(localPath);
        return FILE_DOWNLOAD_FAILED;
    }
    // Set before the action starts, because MyPageLoadCallBack ignores a result that arrives in
    // any other status.
    m_ePageStatus = FILE_DOWNLOAD_RUNNING;
    action->SetRead(true);
    action->SetSync(synchronous);
    action->SetCallback(this);
    // Zero means the action was not accepted, so the clean-up below falls to this method.
    if (TaskAction_ExecAction(action) != 0) return FILE_DOWNLOAD_RUNNING;
    TaskAction_DestroyNetworkFileAction(action);
    RemoteRemoveTempFile(localPath);
    return FILE_DOWNLOAD_FAILED;
}

// Handles the end of a page download. Whatever the outcome, it removes the file and destroys the
// action, so neither may be used after it.
void CContactRemoteModel::MyPageLoadCallBack(NS_TA::CNetworkFileAction* action) {
    // A result that nobody waits for any more is not read and not announced, but its file and
    // action are still cleaned up.
    if (m_ePageStatus == FILE_DOWNLOAD_RUNNING) {
        if (action->IsOperationSucceed()) {
            MyPrasePageFile(action->GetFilePath());
            m_ePageStatus = FILE_DOWNLOAD_DONE;
            m_strCurUrl = action->GetFilePathRemote();
        } else {
            m_ePageStatus = FILE_DOWNLOAD_FAILED;
        }
        // The last argument tells the outcome: 0 for a loaded page, 1 for a failed one. The status
        // is settled first, so a receiver calling GetPageListData sees the final one.
        OrlMsgHandler_NotifyApp(false, REMOTE_PHONEBOOK_PAGE_LOADED, 0,
                                m_ePageStatus != FILE_DOWNLOAD_DONE ? 1 : 0);
    }
    // The page has been read: its file goes, whatever happened.
    RemoteRemoveTempFile(action->GetFilePath());
    TaskAction_DestroyNetworkFileAction(action);
}

void CContactRemoteModel::MyClearPageItems() {
    // The list owns its items, so they are deleted before the pointers are dropped.
    for (ContactRemoteItemBase* item : m_listPageItems) delete item;
    m_listPageItems.clear();
    m_strNextPageUrl.clear();
    m_strPrevPageUrl.clear();
}

// Fills m_listPageItems in file order with contacts and page links. The old page is cleared first,
// so a file that cannot be loaded leaves an empty page and not the previous one.
bool CContactRemoteModel::MyPrasePageFile(const std::string& path) {
    // A new page replaces the one loaded before.
    MyClearPageItems();
    pugi::xml_document doc;
    if (!RemoteLoadXmlFile(doc, path)) {
        app_log(REMOTE_LOG_MODULE, REMOTE_LOG_WARNING, "Remote page file [%s] not loaded\n",
                path.c_str());
        return true;
    }
    // Without a matching root this is an empty node, and the loop below does not run.
    pugi::xml_node root = FindRootNodeByMask(doc, "IPPhoneDirectory");
    for (pugi::xml_node node = root.first_child(); node; node = node.next_sibling()) {
        const std::string element = node.name();
        if (element == "DirectoryEntry") {
            ContactRemoteUnit* unit = new ContactRemoteUnit();
            unit->name = node.child_value("Name");
            for (pugi::xml_node phone = node.child("Telephone"); phone;
                 phone = phone.next_sibling("Telephone")) {
                // Empty or blank Telephone elements are left out, so each stored number has some
                // text.
                const std::string number = RemoteTrimmed(phone.child_value());
                if (!number.empty()) unit->numbers.push_back(number);
            }
            // A contact needs a name to be listed; one with a name but no numbers is kept.
            if (unit->name.empty()) {
                delete unit;
                continue;
            }
            m_listPageItems.push_back(unit);
        } else if (element == "MenuItem") {
            ContactRemotePageKey* key = new ContactRemotePageKey();
            key->name = node.child_value("Item");
            key->url = node.child_value("URL");
            // A link is of use only with both a name and a target.
            if (key->name.empty() || key->url.empty()) {
                delete key;
                continue;
            }
            // The URL is kept for fetching that page, while the item itself goes into the list,
            // where GetPageListData takes it as the sign that the link exists.
            if (key->name == kPrevPage) m_strPrevPageUrl = key->url;
            if (key->name == kNextPage) m_strNextPageUrl = key->url;
            m_listPageItems.push_back(key);
        }
    }
    return true;
}

// Copies one window of the loaded page into the list and sets its link flags and total. Returns
// false unless a page is fully loaded, so a page being fetched is not shown.
bool CContactRemoteModel::GetPageListData(ContactRemoteListData* list) {
    app_log(REMOTE_LOG_MODULE, REMOTE_LOG_INFO,
            "CContactRemoteModel::GetPageListData,m_ePageStatus[%d]\n", m_ePageStatus);
    if (list == nullptr || m_ePageStatus != FILE_DOWNLOAD_DONE) return false;
    int total = static_cast<int>(m_listPageItems.size());
    app_log(REMOTE_LOG_MODULE, REMOTE_LOG_INFO, "Total:%d\n", total);
    int position = 0;
    int given = 0;
    for (const ContactRemoteItemBase* item : m_listPageItems) {
        if (const ContactRemotePageKey* key = Base2PageKey(item)) {
            if (key->name == kNextPage) list->m_bHasNext = true;
            if (key->name == kPrevPage) list->m_bHasPrev = true;
            // Links take no position, so m_nFrom counts contacts only, wherever the links stand in
            // the file.
            continue;
        }
        if (position >= list->m_nFrom && given < list->m_nCount) {
            ContactRemoteItemData row;
            // Only a converted contact uses up one of the m_nCount rows.
            if (MyCRU2CRID(&row, Base2Unit(item))) {
                list->m_listData.push_back(row);
                ++given;
            }
        }
        ++position;
    }
    // The links are in the item count but are no contacts: 10 contacts with both links make 12
    // items and a total of 10. The flags are only ever raised here, so the list has to come in
    // with both false.
    if (list->m_bHasNext) --total;
    if (list->m_bHasPrev) --total;
    list->m_nTotal = total;
    return true;
}

}  // namespace NS_DIRECTORY
