// The remote model's read side for the UI: configured phonebooks, the rows of
// a page with their list status, and the navigation through the pages.
#include "CommonAPI.h"
#include "ContactRemoteListData.h"
#include "ContactRemoteModel.h"
#include "RemoteDirectoryLog.h"
#include "RemoteParserText.h"

namespace NS_DIRECTORY {

namespace {

// MyGetSlotByClickAction parses a click action against this template to get the index of a
// phonebook slot.
const char kSlotIdTemplate[] = "remote_phonebook_x";

// Sets only the type and the name, so the row should be a fresh one: numbers left from an earlier
// use would stay in it.
bool menuRow(ContactRemoteItemData* row, const ContactRemoteMenu* menu) {
    if (row == nullptr || menu == nullptr) return false;
    row->type = REMOTE_ITEM_MENU;
    row->name = menu->name;
    return true;
}

bool unitRow(ContactRemoteItemData* row, const ContactRemoteUnit* unit) {
    if (row == nullptr || unit == nullptr) return false;
    row->type = REMOTE_ITEM_UNIT;
    row->name = unit->name;
    row->numbers = unit->numbers;
    return true;
}

}  // namespace

// Turns a node's download state into what the UI shows for the page. A state without a case,
// FILE_DOWNLOAD_READY among them, is logged and becomes REMOTE_LIST_ERROR.
int CContactRemoteModel::FileDownStatus2GetListStatus(int status) {
    switch (status) {
        case FILE_DOWNLOAD_RUNNING:
            return REMOTE_LIST_DOWNLOADING;
        case FILE_DOWNLOAD_DONE:
            return REMOTE_LIST_OK;
        case FILE_DOWNLOAD_FAILED:
            return REMOTE_LIST_FAILED;
        case FILE_DOWNLOAD_CANCELLED:
            return REMOTE_LIST_CANCELLED;
        case FILE_DOWNLOAD_TOO_DEEP:
            return REMOTE_LIST_TOO_DEEP;
        case FILE_DOWNLOAD_NONE:
            return REMOTE_LIST_NO_URL;
        default:
            app_log(REMOTE_LOG_MODULE, REMOTE_LOG_INFO,
                    "CContactRemoteModel::FileDownStatus2GetListStatus Other status[%d]\n", status);
            return REMOTE_LIST_ERROR;
    }
}

bool CContactRemoteModel::MyCRM2CRID(ContactRemoteItemData* row, const ContactRemoteMenu* menu) {
    return menuRow(row, menu);
}

bool CContactRemoteModel::MyCRU2CRID(ContactRemoteItemData* row, const ContactRemoteUnit* unit) {
    return unitRow(row, unit);
}

bool CContactRemoteModel::MyCRP2CRID(ContactRemoteItemData* row, const ContactRemotePageKey* key) {
    (void)row;
    (void)key;
    return true;
}

// Appends to names without clearing it first. Slots without a name are left out, so a position in
// the result is not a slot index: slots "A", "", "B" give "A", "B", with "B" at position 1
// although its slot is 2.
bool CContactRemoteModel::GetConfiguredList(std::list<std::string>* names) {
    if (names == nullptr) return false;
    ORL_BaseHelper::chCriticalSectionGuard guard(m_lock);
    for (const RemoteConfigItem* slot : m_vecConfigItems) {
        if (!slot->strName.empty()) names->push_back(slot->strName);
    }
    return true;
}

// Copies the slot out while the lock is held, because loading the configuration deletes the slot
// objects. The caller can then use its copy without the lock; slot must not be null.
bool CContactRemoteModel::MyGetSlotByClickAction(const std::string& clickAction,
                                                 RemoteConfigItem* slot) {
    const int index = CommonAPI_ParseIdByClickAction(clickAction, kSlotIdTemplate);
    ORL_BaseHelper::chCriticalSectionGuard guard(m_lock);
    const RemoteConfigItem* found = MyGetConfigLocked(index);
    if (found == nullptr) return false;
    *slot = *found;
    return true;
}

// A click action that matches no slot gives false too, the same answer as for an ordinary
// phonebook.
bool CContactRemoteModel::IsSearchType(const std::string& clickAction) {
    RemoteConfigItem slot;
    return MyGetSlotByClickAction(clickAction, &slot) && slot.bSearch;
}

// An empty url stands for the current page. The result is still empty when there is no current
// page, as after LeaveOut, so callers test it.
std::string CContactRemoteModel::MyGetUrl(const std::string& url) const {
    return url.empty() ? m_strCurUrl : url;
}

// Copies the rows of the window given by m_nFrom and m_nCount. The caller must hold m_lock, since
// the node and its children are read directly; GetContactList does so.
bool CContactRemoteModel::MyCopyItemList(ContactRemoteListData* list, const RemoteNode* node) {
    if (list == nullptr || node == nullptr) return false;
    int from = 0;
    int to = 0;
    if (!CommonAPI_GetFromAndToIndex(&from, &to, list->m_nFrom, list->m_nCount,
                                     node->GetChildCount())) {
        return false;
    }
    app_log(REMOTE_LOG_MODULE, REMOTE_LOG_INFO, "CopyListCount[%d]\n", node->GetChildCount());
    int position = 0;
    // Position counts only menus and units, so soft keys use up no row. With children soft key, M,
    // U1, U2 and a window from 1 up to 3, M is 0, U1 is 1 and U2 is 2: U1 and U2 are copied and
    // the total is 3.
    for (const RemoteNode* child : node->GetChildren()) {
        const ContactRemoteItemBase* item = child->GetData().pItem;
        const ContactRemoteMenu* menu = Base2Menu(item);
        const ContactRemoteUnit* unit = Base2Unit(item);
        if (menu == nullptr && unit == nullptr) continue;
        if (position >= from && position < to) {
            ContactRemoteItemData row;
            if (menu != nullptr) {
                MyCRM2CRID(&row, menu);
            } else {
                MyCRU2CRID(&row, unit);
            }
            // Rows are added after those the list already holds; nothing here empties it.
            list->m_listData.push_back(row);
        }
        ++position;
    }
    list->m_nSelectedIndex = 0;
    // The total covers the rows outside the window too, which is why the loop goes on after the
    // window is full.
    list->m_nTotal = position;
    return true;
}

// Fills the list only for a page that is FILE_DOWNLOAD_DONE. The parsers add children while the
// page is still running, so waiting for that state keeps a half-filled page from being shown. In
// other states the list is left as it was and only the status is returned.
int CContactRemoteModel::GetContactList(ContactRemoteListData* list, const std::string& url) {
    if (list == nullptr) return REMOTE_LIST_ERROR;
    const std::string key = MyGetUrl(url);
    if (key.empty()) return REMOTE_LIST_NO_PAGE;
    app_log(REMOTE_LOG_MODULE, REMOTE_LOG_INFO, "GetContactList[%s]\n",
            RemoteUrlForLog(key).c_str());
    ORL_BaseHelper::chCriticalSectionGuard guard(m_lock);
    const RemoteNode* node = m_tree.Find(key);
    if (node == nullptr) return REMOTE_LIST_ERROR;
    const int status = node->GetData().eStatus;
    if (status == FILE_DOWNLOAD_DONE) {
        return MyCopyItemList(list, node) ? REMOTE_LIST_OK : REMOTE_LIST_ERROR;
    }
    return FileDownStatus2GetListStatus(status);
}

// Opens the configured phonebook behind a click action and makes it the current page.
int CContactRemoteModel::GetContactListByClickAction(ContactRemoteListData* list,
                                                     const std::string& clickAction,
                                                     const std::string& unused, bool unusedFlag) {
    (void)unused;
    (void)unusedFlag;
    if (list == nullptr || clickAction.empty()) return REMOTE_LIST_ERROR;
    RemoteConfigItem slot;
    if (!MyGetSlotByClickAction(clickAction, &slot)) return REMOTE_LIST_NO_ITEM;
    if (slot.strUrl.empty()) return REMOTE_LIST_NO_PAGE;
    // Set before the list is asked for, and kept even if the page is still downloading:
    // MyDownloadCallBack notifies the UI only when the finished page is the current one.
    m_strCurUrl = slot.strUrl;
    return GetContactList(list, slot.strUrl);
}

// Follows a soft key of the current page. The first named soft key whose name starts with the
// pressed key wins, so key 49 picks one named "1". Without a match the current page does not
// change.
int CContactRemoteModel::GetContactListBySoftkey(ContactRemoteListData* list, int key) {
    if (list == nullptr || m_strCurUrl.empty()) return REMOTE_LIST_NO_PAGE;
    std::string target;
    {
        // This scope ends before GetContactList is called, which takes the lock itself. The target
        // is copied to a string because the node may go once the lock is free.
        ORL_BaseHelper::chCriticalSectionGuard guard(m_lock);
        const RemoteNode* node = m_tree.Find(m_strCurUrl);
        if (node == nullptr) return REMOTE_LIST_NO_PAGE;
        for (const RemoteNode* child : node->GetChildren()) {
            const ContactRemoteHotKey* softKey = Base2HotKey(child->GetData().pItem);
            if (softKey == nullptr || softKey->name.empty()) continue;
            // The cast keeps a first byte above 127 positive; as a signed char it would be
            // negative and could not equal such a key.
            if (static_cast<unsigned char>(softKey->name[0]) == key) {
                // The node's key: the soft key's URL, or the key the tree
                // made up for a soft key without one.
                target = child->GetData().strUrl;
                break;
            }
        }
    }
    if (target.empty()) return REMOTE_LIST_NO_PAGE;
    m_strCurUrl = target;
    return GetContactList(list, target);
}

// Tells the caller what kind of child was picked, and moves to it only if it is a menu whose page
// is loaded. For a menu in another state the result stays REMOTE_ENTER_NOTHING and the reason goes
// to listStatus. That is the only case that writes listStatus, so the caller should set it
// beforehand.
int CContactRemoteModel::EnterContactByIndex(int index, int* listStatus, const std::string& url) {
    if (index < 0) return REMOTE_ENTER_NOTHING;
    const std::string key = MyGetUrl(url);
    if (key.empty()) return REMOTE_ENTER_NOTHING;
    app_log(REMOTE_LOG_MODULE, REMOTE_LOG_INFO, "EnterContactByIndex[%d],  Url[%s]\n", index,
            RemoteUrlForLog(key).c_str());
    int result = REMOTE_ENTER_NOTHING;
    {
        ORL_BaseHelper::chCriticalSectionGuard guard(m_lock);
        const RemoteNode* node = m_tree.Find(key);
        const RemoteNode* child = node == nullptr ? nullptr : node->GetChild(index);
        if (child == nullptr) return REMOTE_ENTER_CONTACT;
        app_log(REMOTE_LOG_MODULE, REMOTE_LOG_INFO, "..node found..\n");
        const ItemData& data = child->GetData();
        if (Base2Menu(data.pItem) != nullptr) {
            if (data.eStatus == FILE_DOWNLOAD_DONE) {
                m_strCurUrl = data.strUrl;
                result = REMOTE_ENTER_MENU;
            } else if (listStatus != nullptr) {
                *listStatus = FileDownStatus2GetListStatus(data.eStatus);
            }
        } else if (Base2Unit(data.pItem) != nullptr) {
            result = REMOTE_ENTER_CONTACT;
        } else if (Base2HotKey(data.pItem) != nullptr) {
            result = REMOTE_ENTER_SOFTKEY;
        } else {
            app_log(REMOTE_LOG_MODULE, REMOTE_LOG_INFO, "EnterContactByIndex Invalid type\n");
        }
    }
    app_log(REMOTE_LOG_MODULE, REMOTE_LOG_INFO, "CurUrl IS %s\n",
            RemoteUrlForLog(m_strCurUrl).c_str());
    return result;
}

// Goes up one level, or straight to the list of all phonebooks when all is not 0.
bool CContactRemoteModel::LeaveBack(int all) {
    app_log(REMOTE_LOG_MODULE, REMOTE_LOG_INFO, "LeaveBack[%s]\n",
            RemoteUrlForLog(m_strCurUrl).c_str());
    if (all != 0) {
        m_strCurUrl = REMOTE_PHONEBOOK_ALL_URL;
        return true;
    }
    ORL_BaseHelper::chCriticalSectionGuard guard(m_lock);
    const RemoteNode* node = m_tree.Find(m_strCurUrl);
    const RemoteNode* parent = node == nullptr ? nullptr : node->GetParent();
    // A phonebook's own page hangs directly below the root, which is no page to show. There the
    // result is false and the current page stays, so the caller knows that it has reached the top.
    if (parent == nullptr || parent == m_tree.GetRoot()) return false;
    m_strCurUrl = parent->GetKey();
    app_log(REMOTE_LOG_MODULE, REMOTE_LOG_INFO, "goto[%s]\n", RemoteUrlForLog(m_strCurUrl).c_str());
    return true;
}

// With no current page, a query without a url finds an empty key until a phonebook is opened
// again.
bool CContactRemoteModel::LeaveOut() {
    m_strCurUrl.clear();
    return true;
}

std::string CContactRemoteModel::GetTitle() {
    ORL_BaseHelper::chCriticalSectionGuard guard(m_lock);
    const RemoteNode* node = m_tree.Find(m_strCurUrl);
    return node == nullptr ? std::string() : node->GetData().strTitle;
}

// Copies the contact out under the lock, so the caller keeps no pointer into the tree. The result
// is false, and unit is left alone, when the child at index is a menu or a soft key.
bool CContactRemoteModel::GetUnitContactByIndex(ContactRemoteUnit* unit, int index,
                                                const std::string& url) {
    if (unit == nullptr || index < 0) return false;
    const std::string key = MyGetUrl(url);
    ORL_BaseHelper::chCriticalSectionGuard guard(m_lock);
    const RemoteNode* node = m_tree.Find(key);
    const RemoteNode* child = node == nullptr ? nullptr : node->GetChild(index);
    const ContactRemoteUnit* found = child == nullptr ? nullptr : Base2Unit(child->GetData().pItem);
    if (found == nullptr) return false;
    *unit = *found;
    return true;
}

// Works on the current page, and builds the row from a copy after the lock has been released.
bool CContactRemoteModel::GetUnitContactByIndex(ContactRemoteItemData* row, int index) {
    if (row == nullptr || index < 0) return false;
    ContactRemoteUnit unit;
    if (!GetUnitContactByIndex(&unit, index, std::string())) return false;
    return MyCRU2CRID(row, &unit);
}

// Walks the whole tree, so failed pages below the phonebooks are listed as well. The keys are
// appended to what urls already holds.
bool CContactRemoteModel::GetFailedMissonList(std::list<std::string>* urls) {
    if (urls == nullptr) return false;
    ORL_BaseHelper::chCriticalSectionGuard guard(m_lock);
    for (RemoteTree::iterator it = m_tree.begin(); it != m_tree.end(); ++it) {
        if ((*it).eStatus == FILE_DOWNLOAD_FAILED) urls->push_back(it->GetKey());
    }
    return true;
}

}  // namespace NS_DIRECTORY
