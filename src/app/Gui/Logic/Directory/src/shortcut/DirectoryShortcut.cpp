// The directory shortcut list and its file /config/data/favorite_setting.xml.
#include "DirectoryShortcut.h"

#include <algorithm>
#include <cstring>
#include <pugixml.hpp>

#include "CommonAPI.h"
#include "ContactRemoteModel.h"
#include "RemoteDirectoryLog.h"
#include "RemoteXmlFile.h"
#include "configParser.h"

namespace NS_DIRECTORY {

namespace {

const char kShortcutFolder[] = "/config/data/";
const char kShortcutFile[] = "favorite_setting.xml";
const char kRootName[] = "root_favorite_set";

// Only the value 1 switches a feature on; any other number counts as off.
bool isOn(const char* key) { return configParser_GetConfigInt(key) == 1; }

}  // namespace

CDirectoryShortcut* CDirectoryShortcut::s_pInstance = nullptr;

// Creates and loads the list on first use. A failed load does not prevent the instance; its list
// is then empty.
CDirectoryShortcut& CDirectoryShortcut::GetInstance() {
    if (s_pInstance == nullptr) {
        s_pInstance = new CDirectoryShortcut();
        s_pInstance->Init();
    }
    return *s_pInstance;
}

// References obtained from GetInstance are invalid after this. The pointer is set to null so that
// the next GetInstance builds and loads a new list.
void CDirectoryShortcut::ReleaseInstance() {
    delete s_pInstance;
    s_pInstance = nullptr;
}

bool CDirectoryShortcut::Init() { return LoadConfigure(); }

// Clears first because LoadConfigure appends, and a reload would otherwise double the list. If the
// file cannot be loaded, the list stays empty; the old entries do not come back.
bool CDirectoryShortcut::ReloadConfigure() {
    ClearVec();
    return LoadConfigure();
}

bool CDirectoryShortcut::Final() { return ClearVec(); }

// The vector owns its items, so they are deleted before the pointers are dropped.
bool CDirectoryShortcut::ClearVec() {
    for (ItemData* item : m_vecItems) delete item;
    m_vecItems.clear();
    return m_vecItems.empty();
}

bool CDirectoryShortcut::LoadConfigure() {
    const std::string path = std::string(kShortcutFolder) + kShortcutFile;
    pugi::xml_document doc;
    const pugi::xml_parse_result loaded = RemoteLoadXmlFile(doc, path);
    // A failed parse and a missing root element both end as a null node, so one branch handles
    // them and the log line tells them apart.
    pugi::xml_node root = loaded ? doc.child(kRootName) : pugi::xml_node();
    if (!root) {
        app_log(REMOTE_LOG_MODULE, REMOTE_LOG_WARNING, "Shortcut list [%s] not loaded: %s\n",
                path.c_str(), loaded ? "no root element" : loaded.description());
        return false;
    }
    for (pugi::xml_node node = root.child("item"); node; node = node.next_sibling("item")) {
        ItemData* item = new ItemData();
        // A missing attribute reads as an empty string in pugixml, so an item without id_name is
        // still added.
        item->m_strIdName = node.attribute("id_name").value();
        item->m_strDisplayName = node.attribute("display_name").value();
        // Without an enable attribute a shortcut stays disabled; an enabled
        // one without a priority is shown after every one that has one.
        item->m_bEnable = node.attribute("enable").as_int(0) == 1;
        if (item->m_bEnable) {
            pugi::xml_attribute priority = node.attribute("priority");
            item->m_nPriority = priority ? priority.as_int(0) : kUnsetPriority;
        }
        m_vecItems.push_back(item);
    }
    // The stable sort keeps the file's order among items that CompareVal ranks equal, such as
    // several with the same priority.
    std::stable_sort(m_vecItems.begin(), m_vecItems.end(), ItemData::CompareVal);
    return true;
}

// Hiding goes by the priority value, not by m_bEnable, so an enabled item whose priority in the
// file equals kDisabledPriority is hidden too. After that the id decides, compared with case; an
// id not named here is shown.
bool CDirectoryShortcut::MyIsShown(const ItemData& item, bool bsftActive, bool ldapOn) const {
    if (item.m_nPriority == kDisabledPriority) return false;
    const std::string& id = item.m_strIdName;
    if (id == "broadsoftdirectory" || id == "networkledger") return bsftActive;
    if (id == "ldap") return ldapOn;
    if (id == "remotedirectory") {
        return CContactRemoteModel::GetInstance()->IsRemotePhoneBookConfigured();
    }
    return true;
}

// Every call reloads the file, which deletes the items of the call before. The reload's result is
// not checked: after a failure the window is worked out over an empty list.
bool CDirectoryShortcut::GetShortcutList(DirShortcutListData* page) {
    if (page == nullptr) return false;
    // The file first, so that the window is taken over what it holds now.
    ReloadConfigure();
    int from = 0;
    int to = 0;
    // The size passed counts all loaded items, hidden ones included, because visibility is decided
    // only in the loop below.
    if (!CommonAPI_GetFromAndToIndex(&from, &to, page->m_nFrom, page->m_nCount,
                                     static_cast<int>(m_vecItems.size()))) {
        return false;
    }
    // Both switches are read once before the loop, so all items of a page are judged by the same
    // settings.
    const bool bsftActive = isOn("BSFTActive");
    const bool ldapOn = isOn("LDAPSwitch");
    int position = 0;
    for (const ItemData* item : m_vecItems) {
        // A hidden item takes no position. With A, hidden B and C and a window of 0 to 2, the page
        // gets A and C and the total is 2.
        if (!MyIsShown(*item, bsftActive, ldapOn)) continue;
        if (position >= from && position < to) {
            DirShortcutData entry;
            entry.m_strIdName = item->m_strIdName;
            // Entries are appended, so anything already in the caller's list stays in front of
            // them.
            page->m_listData.push_back(entry);
        }
        ++position;
    }
    page->m_nTotal = position;
    return true;
}

}  // namespace NS_DIRECTORY
