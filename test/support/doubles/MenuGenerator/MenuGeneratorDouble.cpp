/*
 * Plays the menu generator for tests: it logs each query made of it and answers from two maps
 * keyed by click action, one for rows and one for concrete actions. GetInstance makes the
 * generator and its list on first use, or answers null while the absent flag is set. The generator
 * owns one list that it refills per query, so an answer holds only until the next query or
 * release. Nothing here locks, so calls from several threads need outside ordering.
 */
#include <map>

#include "menu_generator_double.h"
#include "orl_recording.h"

namespace {
std::vector<std::string> g_calls;
bool g_absent = false;
std::map<std::string, std::string> g_concrete;
std::map<std::string, std::vector<menu_generator_double::Row>> g_rows;

const char kDirectory[] = "OpenDynamic(directory)";

// Recording follows the process-wide switch; with it off the queries are answered all the same.
void Record(const std::string& call) {
    if (orl::isRecording()) g_calls.push_back(call);
}
}  // namespace

namespace NS_MENU {

CMenuGenerator* CMenuGenerator::m_pInst = nullptr;

CMenuGenerator::CMenuGenerator() : m_pMenuList(nullptr) {}
CMenuGenerator::~CMenuGenerator() {}

CMenuGenerator* CMenuGenerator::GetInstance() {
    // Hides an existing generator without deleting it; ReleaseInstance reads m_pInst directly and
    // so still works while absent.
    if (g_absent) return nullptr;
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

bool CMenuGenerator::MyInit() {
    if (m_pMenuList == nullptr) m_pMenuList = new MenuItemList();
    return true;
}

bool CMenuGenerator::MyFinal() {
    MyClearMenuList();
    delete m_pMenuList;
    m_pMenuList = nullptr;
    return true;
}

void CMenuGenerator::MyClearMenuList() {
    if (m_pMenuList == nullptr) return;
    // The list holds owning raw pointers, so each row is deleted before clear drops the pointers.
    for (MenuItemData* row : *m_pMenuList) delete row;
    m_pMenuList->clear();
}

bool CMenuGenerator::MayDynamicCreate(const std::string& action) const {
    Record("MayDynamicCreate(" + action + ")");
    return g_rows.count(action) != 0;
}

bool CMenuGenerator::GetMenuListByClickAction(MenuItemListData* answer, const std::string& action) {
    Record("GetMenuListByClickAction(" + action + ")");
    if (answer == nullptr || action.empty()) return false;
    // Deletes the rows of the previous answer, since both answers would point to the same list.
    // Callers must not keep row pointers across two queries.
    MyClearMenuList();
    answer->m_strClickAction = action;
    auto it = g_rows.find(action);
    // An action scripted with no rows still gets the list, so it answers true with an empty menu.
    if (it != g_rows.end()) {
        for (const menu_generator_double::Row& row : it->second) {
            MenuItemData* item = new MenuItemData();
            item->m_strIdName = row.id;
            item->m_strDisplayName = row.name;
            item->m_strClickAction = row.action;
            m_pMenuList->push_back(item);
        }
        answer->m_pMenuItemList = m_pMenuList;
    }
    return answer->m_pMenuItemList != nullptr;
}

std::string CMenuGenerator::Dynamic2Concrete(const std::string& action) {
    Record("Dynamic2Concrete(" + action + ")");
    auto it = g_concrete.find(action);
    // Scripts are looked up first, so even the directory action's built-in answer can be replaced.
    if (it != g_concrete.end()) return it->second;
    return action == kDirectory ? "OpenMenu(directory_list.xml)" : std::string();
}

}  // namespace NS_MENU

namespace menu_generator_double {

std::vector<std::string> calls() { return g_calls; }

void setAbsent(bool absent) { g_absent = absent; }

void setConcrete(const std::string& action, const std::string& concrete) {
    g_concrete[action] = concrete;
}

void setRows(const std::string& action, const std::vector<Row>& rows) { g_rows[action] = rows; }

void reset() {
    NS_MENU::CMenuGenerator::ReleaseInstance();
    g_calls.clear();
    g_absent = false;
    g_concrete.clear();
    g_rows.clear();
}

}  // namespace menu_generator_double
