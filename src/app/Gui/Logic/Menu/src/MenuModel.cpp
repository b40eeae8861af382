// Loading the menu files and the lookups over them.
#include "MenuModel.h"

#include <list>
#include <pugixml.hpp>

#include "CommonAPI.h"
#include "MenuCommon.h"
#include "MenuDefaultIcon.h"
#include "MenuTitleManager.h"
#include "configParser.h"
#include "orl_misc.h"
#include "orl_root.h"
#include "orl_trace.h"

namespace NS_MENU {

namespace {

// The icon attributes name a file of the menu icon folder.
std::string IconPath(const char* name) {
    // An absent attribute arrives from pugixml as an empty string, not null, so reading the first
    // character is fine. Without this test an item with no icon would get the bare folder as its
    // path. The name is appended as it is, so the folder has to bring its own separator, and it
    // must be set before the menus load.
    return name[0] == '\0' ? std::string() : Menu_GetDefaultIcon(MENU_ICON_FOLDER) + name;
}

void ReadItem(const pugi::xml_node& node, MenuItemData* item) {
    item->m_strIdName = node.attribute("id_name").value();
    item->m_strDisplayName = node.attribute("display_name").value();
    item->m_strNormalIcon = IconPath(node.attribute("normal_icon_name").value());
    item->m_strSelectedIcon = IconPath(node.attribute("selected_icon_name").value());
    item->m_strClickAction = node.attribute("click_action").value();
    item->m_strLongClickAction = node.attribute("long_click_action").value();
    item->m_strUserLevel = node.attribute("user_level").value();
}

// Skips null rows and compares ids exactly, case included. No match gives the end of the same
// list, which callers compare against.
MenuItemList::const_iterator FindId(const MenuItemList& items, const std::string& id) {
    for (auto it = items.begin(); it != items.end(); ++it)
        if (*it != nullptr && (*it)->m_strIdName == id) return it;
    return items.end();
}

}  // namespace

// Loads all menu files at once, so a new model answers lookups straight away. It owns both the
// lists in m_mapMenu and the rows in them, while titles go to the shared title manager.
CMenuModel::CMenuModel() { MyInit(); }

CMenuModel::~CMenuModel() {
    // MyFinal frees the rows while the lists that point to them still exist; the loop below then
    // frees the lists themselves.
    MyFinal();
    for (auto& menu : m_mapMenu) delete menu.second;
    m_mapMenu.clear();
    m_mapPageEnum.clear();
    m_mapPriviledge.clear();
}

// Answers true even when no menu file could be found. The model is then merely empty, and its
// lookups answer null, -1 or an empty string.
bool CMenuModel::MyInit() {
    MyInitEnumMap();
    MyLoadConfigure();
    return true;
}

// Empties the menus but keeps their names and list objects, so a lookup by file name still finds a
// list, now without rows.
bool CMenuModel::MyFinal() {
    for (auto& menu : m_mapMenu) {
        if (menu.second == nullptr) continue;
        for (MenuItemData* item : *menu.second) delete item;
        menu.second->clear();
    }
    return true;
}

// The call log's sub-pages, where Sundry's fixed keys open the local call
// log. The numbers are not in sub-page order: 119 is the second page.
void CMenuModel::MyInitEnumMap() {
    m_mapPageEnum[116] = "OpenSubPage(call_log_1)";
    m_mapPageEnum[119] = "OpenSubPage(call_log_2)";
    m_mapPageEnum[117] = "OpenSubPage(call_log_3)";
    m_mapPageEnum[118] = "OpenSubPage(call_log_4)";
    m_mapPageEnum[120] = "OpenSubPage(call_log_5)";
}

bool CMenuModel::MyLoadConfigure() {
    std::list<std::string> files;
    if (!CommonAPI_FindFilesInDirectory(files, kMenuFolder, ".xml", false, false) ||
        files.empty()) {
        return false;
    }
    for (const std::string& name : files) {
        if (name.empty()) continue;
        // A name listed twice keeps the menu of its first load.
        if (!m_mapMenu.emplace(name, new MenuItemList()).second) continue;
        // The list has to be in the map already, because MyInsert only adds to a menu it can find
        // there. A file that fails to load therefore leaves an empty menu, not a missing one.
        MyLoadXmlFile(name);
    }
    return true;
}

bool CMenuModel::MyLoadXmlFile(const std::string& name) {
    const std::string path = kMenuFolder + name;
    if (!ORL_MiscHelper::pathFileExist(path.c_str())) return false;
    pugi::xml_document doc;
    if (!doc.load_file(phoneRealPath(path).c_str(), pugi::parse_default, pugi::encoding_auto))
        return false;
    const pugi::xml_node root = doc.child("root_menu");
    if (!root) {
        chWARNING("%s has none <root_menu> node", path.c_str());
        return false;
    }
    // The setting is read once per file: it does not change while one loads.
    const bool advancedVar = configParser_GetConfigInt(kKeyAdvancedVar) != 0;
    CMenuTitleManager* titles = CMenuTitleManager::GetInstance();
    // One buffer serves all items of the file: MyInsert stores a copy, and Reset clears the
    // previous item's values first.
    MenuItemData item;
    for (pugi::xml_node node = root.child("item"); node; node = node.next_sibling("item")) {
        item.Reset();
        ReadItem(node, &item);
        // Skips the item before its title and level are recorded too, so this entry leaves no
        // trace in the lookups.
        if (item.m_strIdName == "userMode" && !advancedVar) continue;
        MyInsert(name, item);
        // Dropped duplicates still name their page and its level.
        titles->SetTitle(item.m_strClickAction, item.m_strDisplayName);
        // The item read last wins: if two files name the same action with different levels, the
        // later one loaded decides.
        m_mapPriviledge[item.m_strClickAction] = item.m_strUserLevel;
    }
    return true;
}

// Null means an unknown menu, while a known menu without rows gives an empty list. The model keeps
// ownership.
MenuItemList* CMenuModel::GetMenuListByXmlFileName(const std::string& name) const {
    if (name.empty()) return nullptr;
    auto it = m_mapMenu.find(name);
    return it == m_mapMenu.end() ? nullptr : it->second;
}

int CMenuModel::GetIndexByClickAction(const std::string& action) const {
    if (action.empty()) return -1;
    for (const auto& menu : m_mapMenu) {
        if (menu.second == nullptr) continue;
        // The count starts at 0 in each menu and leaves out null rows, so an action in the third
        // row gives 2. The answer does not say which menu it was found in.
        int position = 0;
        for (const MenuItemData* item : *menu.second) {
            if (item == nullptr) continue;
            if (item->m_strClickAction == action) return position;
            ++position;
        }
    }
    return -1;
}

int CMenuModel::GetIndexByPageEnum(int page) {
    auto it = m_mapPageEnum.find(page);
    return it == m_mapPageEnum.end() ? -1 : GetIndexByClickAction(it->second);
}

// An empty answer stands both for an unknown action and for one whose item names no level. The
// controller's IsAuthorityOK lets every user pass on an empty level.
std::string CMenuModel::GetPriviledgeByClickAction(const std::string& action) const {
    auto it = m_mapPriviledge.find(action);
    return it == m_mapPriviledge.end() ? std::string() : it->second;
}

std::string CMenuModel::GetTitleByClickAction(const std::string& action) const {
    if (action.empty()) return std::string();
    const CMenuTitleManager* titles = CMenuTitleManager::GetInstance();
    return titles == nullptr ? std::string() : titles->GetTitleByClickAction(action);
}

bool CMenuModel::MyInsert(const std::string& menu, const MenuItemData& item) {
    if (menu.empty() || item.m_strIdName.empty()) return false;
    MenuItemList* items = GetMenuListByXmlFileName(menu);
    // Ids are unique within one menu and the first one stays, but the same id may appear in
    // different menus.
    if (items == nullptr || FindId(*items, item.m_strIdName) != items->end()) return false;
    // Stores its own copy, which the caller's reused buffer cannot change later. MyRemove or
    // MyFinal deletes it.
    items->push_back(new MenuItemData(item));
    return true;
}

bool CMenuModel::MyExist(const std::string& menu, const std::string& id) const {
    if (menu.empty() || id.empty()) return false;
    const MenuItemList* items = GetMenuListByXmlFileName(menu);
    return items != nullptr && FindId(*items, id) != items->end();
}

// True means that the id is not in the menu afterwards, whether or not it was there before. False
// is kept for empty arguments and unknown menus.
bool CMenuModel::MyRemove(const std::string& menu, const std::string& id) {
    if (menu.empty() || id.empty()) return false;
    MenuItemList* items = GetMenuListByXmlFileName(menu);
    if (items == nullptr) return false;
    auto it = FindId(*items, id);
    if (it != items->end()) {
        // The row is freed first because erase drops only the pointer, and after it the iterator
        // could no longer be used to reach the row.
        delete *it;
        items->erase(it);
    }
    return true;
}

}  // namespace NS_MENU
