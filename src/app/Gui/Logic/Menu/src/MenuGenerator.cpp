// The generator's own state: the dynamic menus it answers for, the rows of
// the last generation, and the concrete actions of "OpenDynamic(...)".
#include "MenuGenerator.h"

#include "CommonAPI.h"
#include "LedgerApi.h"
#include "MenuCommon.h"
#include "MenuGeneratorRows.h"
#include "MenuTitleManager.h"

namespace NS_MENU {

namespace {

// Builds menus whose rows depend on the configuration, and keeps the rows of the latest one. One
// table ties each click action to its row builder; MyInit registers those actions and their
// starting titles. A caller can turn an "OpenDynamic(...)" action into a concrete one with
// Dynamic2Concrete, then fetch its rows with GetMenuListByClickAction. The row list belongs to the
// generator and is emptied at the next request, so an answer is good only until then.
typedef void (*RowBuilder)(MenuItemList& rows, const CMenuGenerator& generator);

// Gives a builder that needs only the row list the two-parameter signature of RowBuilder. The
// builder is a template argument, so each use is a plain function whose address fits in the table.
template <void (*Build)(MenuItemList&)>
void withoutGenerator(MenuItemList& rows, const CMenuGenerator&) {
    Build(rows);
}

// The dynamic menus, in the order they are registered, each with the builder
// of its rows.
const struct {
    // Matched as a whole string against the requested action. One entry here is enough both to
    // register a menu and to have its rows built.
    const char* action;
    RowBuilder build;
} kDynamicMenus[] = {
    {kActionDirectoryMenu, withoutGenerator<MenuGenDirectory>},
    {kActionLocalGroups, MenuGenLocalGroups},
    {kActionRemoteList, withoutGenerator<MenuGenRemoteList>},
    {kActionBroadSoftList, withoutGenerator<MenuGenBroadSoftList>},
    {kActionLdapPage, withoutGenerator<MenuGenLdap>},
    {kActionLedgerMenu, withoutGenerator<MenuGenLedger>},
    {kActionBSLedgerList, withoutGenerator<MenuGenBSLedgerList>},
    {kActionCallFeature, withoutGenerator<MenuGenCallFeature>},
};

// Titles that hold before a menu has been generated. When a menu is built, addFixed sets the title
// of the same action again, with the configured name if there is one.
const char* const kTitles[][2] = {
    {kActionLocalGroups, "Local Group"},
    {kActionRemoteList, "Remote Contacts"},
    {kActionBroadSoftList, "BroadSoft PhoneBook"},
    {kActionLdapPage, "LDAP"},
    {kActionBSLedgerList, "Broadsoft Ledger"},
    {kActionLocalLedger, "Local Ledger"},
    {"OpenPage(status_list.xml)", "Status"},
    {"OpenSubPage(zero_status_list.xml)", "Status"},
    {"OpenPage(zero_network_list.xml)", "Network"},
};

void setTitle(const std::string& action, const std::string& title) {
    CMenuTitleManager* titles = CMenuTitleManager::GetInstance();
    if (titles != nullptr) titles->SetTitle(action, title);
}

}  // namespace

CMenuGenerator* CMenuGenerator::m_pInst = nullptr;

CMenuGenerator::CMenuGenerator() : m_pMenuList(nullptr) {}

CMenuGenerator::~CMenuGenerator() {
    // Whatever MyFinal left (it runs first on ReleaseInstance).
    MyClearMenuList();
    delete m_pMenuList;
    MyFinalDynamicMap();
}

CMenuGenerator* CMenuGenerator::GetInstance() {
    if (m_pInst == nullptr) {
        m_pInst = new CMenuGenerator();
        m_pInst->MyInit();
    }
    return m_pInst;
}

void CMenuGenerator::ReleaseInstance() {
    if (m_pInst == nullptr) return;
    m_pInst->MyFinal();
    delete m_pInst;
    m_pInst = nullptr;
}

// The result is true only when every action was new. Calling it again on a filled map answers
// false, although the menus are enabled all the same.
bool CMenuGenerator::MyInit() {
    if (m_pMenuList == nullptr) m_pMenuList = new MenuItemList();
    return MyInitDynamicMap();
}

bool CMenuGenerator::MyFinal() {
    // The rows go before the list, because the list holds plain pointers and deleting it would not
    // free them.
    MyClearMenuList();
    delete m_pMenuList;
    m_pMenuList = nullptr;
    MyFinalDynamicMap();
    return m_mapDynamicMenu.empty();
}

bool CMenuGenerator::MyInitDynamicMap() {
    bool all = true;
    // The call stands left of "&& all" on purpose: the other way round, the first false would keep
    // the remaining menus from being registered.
    for (const auto& menu : kDynamicMenus) all = MyAddDynamicMenu(menu.action) && all;
    for (const auto& title : kTitles) setTitle(title[0], title[1]);
    return all;
}

// False means that the action was already known, not that it is unusable: a menu disabled by
// MyRemoveDynamicMenu is switched on again here.
bool CMenuGenerator::MyAddDynamicMenu(const std::string& action) {
    DynamicMenuData* found = MyFindDynamicMenu(action);
    if (found != nullptr) {
        found->m_bEnabled = true;
        return false;
    }
    DynamicMenuData* entry = new DynamicMenuData();
    entry->m_bEnabled = true;
    m_mapDynamicMenu[action] = entry;
    return true;
}

// Only switches the menu off, so that MayDynamicCreate answers false. The entry stays in the map
// until MyFinalDynamicMap frees it.
bool CMenuGenerator::MyRemoveDynamicMenu(const std::string& action) {
    DynamicMenuData* found = MyFindDynamicMenu(action);
    if (found == nullptr) return false;
    found->m_bEnabled = false;
    return true;
}

CMenuGenerator::DynamicMenuData* CMenuGenerator::MyFindDynamicMenu(const std::string& action) {
    std::map<std::string, DynamicMenuData*>::iterator it = m_mapDynamicMenu.find(action);
    return it != m_mapDynamicMenu.end() ? it->second : nullptr;
}

// Deletes the rows but keeps the list object for the next generation. Row pointers taken from an
// earlier answer are dead afterwards.
void CMenuGenerator::MyClearMenuList() {
    if (m_pMenuList == nullptr) return;
    for (MenuItemData* row : *m_pMenuList) delete row;
    m_pMenuList->clear();
}

void CMenuGenerator::MyFinalDynamicMap() {
    for (auto& entry : m_mapDynamicMenu) delete entry.second;
    m_mapDynamicMenu.clear();
}

bool CMenuGenerator::MayDynamicCreate(const std::string& action) const {
    std::map<std::string, DynamicMenuData*>::const_iterator it = m_mapDynamicMenu.find(action);
    return it != m_mapDynamicMenu.end() && it->second != nullptr && it->second->m_bEnabled;
}

std::string CMenuGenerator::Dynamic2Concrete(const std::string& action) {
    std::string argument;
    // For "OpenDynamic(directory)" the argument is "directory", and the result is
    // "OpenMenu(directory_list.xml)" with the title "Directory". Text that cannot be parsed gives
    // an empty string.
    if (!CommonAPI_ParseActionInfo(nullptr, &argument, action)) return std::string();
    std::string concrete;
    std::string title;
    if (argument == "directory") {
        concrete = kActionDirectoryMenu;
        title = "Directory";
    } else if (argument == "ledger") {
        // Without another call log the local one opens directly, not a menu
        // of one row.
        if (Ledger_IsOtherLocalLedgerConfigured()) {
            concrete = kActionLedgerMenu;
            title = "Ledger";
        } else {
            concrete = kActionLocalLedger;
            title = "Local Ledger";
        }
    } else {
        // Leaves before setTitle, so an unknown argument does not store a title under an empty
        // action.
        return std::string();
    }
    setTitle(concrete, title);
    return concrete;
}

// Does not look at the enabled flag; MayDynamicCreate answers that question. An answer that comes
// in with a null list gets false for an action outside the table, while a known menu without rows
// gives true and an empty list.
bool CMenuGenerator::GetMenuListByClickAction(MenuItemListData* answer, const std::string& action) {
    if (answer == nullptr || action.empty()) return false;
    MyClearMenuList();
    answer->m_strClickAction = action;
    if (m_pMenuList == nullptr) m_pMenuList = new MenuItemList();
    for (const auto& menu : kDynamicMenus) {
        if (action != menu.action) continue;
        menu.build(*m_pMenuList, *this);
        // Lent, not handed over: the generator still owns the list and its rows, and the caller
        // must not delete them.
        answer->m_pMenuItemList = m_pMenuList;
        break;
    }
    return answer->m_pMenuItemList != nullptr;
}

bool CMenuGenerator::MyLocalGroup2Menu(MenuItemData* item,
                                       const ContactGroupSimpleData& group) const {
    // A refused group leaves the item untouched, and the caller keeps ownership of it either way.
    if (item == nullptr || group.m_iGroupId < 0) return false;
    // 64 bits: the largest id still gets its number.
    item->m_strIdName =
        "local_contact_" + std::to_string(static_cast<long long>(group.m_iGroupId) + 1);
    item->m_strDisplayName = group.m_strDisplayName;
    // Group ids start at 0 but the sub-page names at 1: group 0 becomes "local_contact_1" and
    // opens "OpenSubPage(local_contact_1)".
    item->m_strClickAction = "OpenSubPage(" + item->m_strIdName + ")";
    return true;
}

}  // namespace NS_MENU
