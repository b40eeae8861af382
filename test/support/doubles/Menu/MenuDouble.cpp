/*
 * Plays the menu library for tests. DoAction, EnterPageByType and GetIndexByPageEnum log
 * themselves as text and then answer from values scripted through menu_double; the other
 * controller methods leave no entry in the log. CMenuController and CMenuTitleManager are
 * singletons made on first use. g_mu guards the log, the scripts and the icons, but neither the
 * singletons nor the titles, so those must be used from one thread at a time. reset deletes both
 * singletons, so pointers from GetInstance must be fetched again after it.
 */
#include <map>
#include <mutex>
#include <set>

#include "menu_double.h"

namespace {
std::mutex g_mu;
std::vector<std::string> g_calls;
std::map<int, bool> g_pageResults;
bool g_doActionResult = true;
std::map<int, int> g_pageIndex;
std::map<int, std::string> g_icons;

// Takes g_mu itself, and the mutex is not recursive: a method must record first and lock
// afterwards to read its scripted answer, or it would deadlock.
void record(const std::string& call) {
    std::lock_guard<std::mutex> lock(g_mu);
    g_calls.push_back(call);
}

// The page types the menu library opens.
bool OpensPage(int type) {
    static const std::set<int> kTypes = {1,   100, 101, 102, 103, 106, 107, 108,
                                         109, 110, 111, 112, 113, 114, 115, 121};
    return kTypes.count(type) != 0;
}
}  // namespace

namespace NS_MENU {

// An empty definition gives the delete in MyFinal a complete type; m_pModel starts out null.
class CMenuModel {};

CMenuController* CMenuController::m_pMenuController = nullptr;

CMenuController::CMenuController()
    : m_pModel(nullptr), m_bSelectMode(false), m_pSelectCallback(nullptr), m_pFilteredList(new MenuItemList) {}

// Frees the filtered list made in the constructor; the model is freed by MyFinal, which therefore
// has to run before the delete, as ReleaseInstance does.
CMenuController::~CMenuController() { delete m_pFilteredList; }

CMenuController* CMenuController::GetInstance() {
    if (m_pMenuController == nullptr) {
        m_pMenuController = new CMenuController();
        m_pMenuController->MyInit();
    }
    return m_pMenuController;
}

void CMenuController::ReleaseInstance() {
    if (m_pMenuController == nullptr) return;
    m_pMenuController->MyFinal();
    delete m_pMenuController;
    m_pMenuController = nullptr;
}

bool CMenuController::MyInit() { return true; }
bool CMenuController::MyFinal() {
    delete m_pModel;
    m_pModel = nullptr;
    return true;
}
int CMenuController::MyOnLdapMessage(ORL_MsgQueueHelper::msgObject&) { return 0; }

bool CMenuController::DoAction(const std::string& action) {
    record("DoAction(" + action + ")");
    std::lock_guard<std::mutex> lock(g_mu);
    return g_doActionResult;
}

bool CMenuController::DoLongAction(const std::string&) const { return true; }

bool CMenuController::EnterPageByType(int type, int index, bool flag) {
    record("EnterPageByType(" + std::to_string(type) + "," + std::to_string(index) + "," +
           (flag ? "1" : "0") + ")");
    std::lock_guard<std::mutex> lock(g_mu);
    auto it = g_pageResults.find(type);
    // A scripted answer wins over the built-in set. Unscripted, type 103 gives true and 104 gives
    // false, although IsPageValid accepts both.
    return it != g_pageResults.end() ? it->second : OpensPage(type);
}

bool CMenuController::EnterPageByAction(const std::string&, int) { return true; }

bool CMenuController::IsPageValid(int type) { return type >= 1 && type <= 124; }

int CMenuController::GetIndexByPageEnum(int page) {
    record("GetIndexByPageEnum(" + std::to_string(page) + ")");
    std::lock_guard<std::mutex> lock(g_mu);
    auto it = g_pageIndex.find(page);
    return it == g_pageIndex.end() ? -1 : it->second;
}

std::string CMenuController::GetPriviledgeByClickAction(const std::string&) const { return std::string(); }

std::string CMenuController::GetTitleByClickAction(const std::string& action) const {
    return CMenuTitleManager::GetInstance()->GetTitleByClickAction(action);
}

bool CMenuController::IsAuthorityOK(std::string) const { return true; }

MenuItemListData CMenuController::GetMenuListByClickAction(const std::string&) const {
    return MenuItemListData();
}

// Takes the argument out of a click action and drops its extension. For
// "OpenMenu(directory_list.xml)", 28 characters with the bracket at 8, substr(9, 18) gives
// "directory_list.xml" and the resize to 14 leaves "directory_list". An action without a bracket
// skips the first step, and one that ends at the bracket gives an empty key.
std::string CMenuController::GetWebItemKeyByClickAction(std::string action) const {
    size_t open = action.find('(');
    if (open != std::string::npos && !action.empty())
        action = open + 1 < action.size() ? action.substr(open + 1, action.size() - open - 2) : std::string();
    if (action.find(".xml") != std::string::npos) action.resize(action.size() - 4);
    return action;
}

// Enters select mode and keeps the caller's pointer without owning it, so the callback must
// outlive the mode or ClearProkeyFlag must run first. A null callback is refused and leaves the
// current mode as it was.
bool CMenuController::EnterDirFormProkey(CMenuCallback* callback) {
    if (callback == nullptr) return false;
    m_bSelectMode = true;
    m_pSelectCallback = callback;
    return true;
}

// Leaves select mode, yet answers false in every case, so the result says nothing about whether
// the mode was on.
bool CMenuController::ExitDirFormProkey() {
    ClearProkeyFlag();
    return false;
}

void CMenuController::ClearProkeyFlag() {
    m_bSelectMode = false;
    m_pSelectCallback = nullptr;
}

CMenuTitleManager* CMenuTitleManager::s_pInstance = nullptr;

CMenuTitleManager* CMenuTitleManager::GetInstance() {
    if (s_pInstance == nullptr) s_pInstance = new CMenuTitleManager();
    return s_pInstance;
}

void CMenuTitleManager::ReleaseInstance() {
    delete s_pInstance;
    s_pInstance = nullptr;
}

void CMenuTitleManager::SetTitle(const std::string& action, const std::string& title) {
    m_mapTitle[action] = title;
}

// Empties the title but keeps its key, adding the key if it was unknown; a lookup then reads the
// same as for an action never set.
void CMenuTitleManager::RemoveTitle(const std::string& action) { m_mapTitle[action].clear(); }

std::string CMenuTitleManager::GetTitleByClickAction(const std::string& action) const {
    auto it = m_mapTitle.find(action);
    return it == m_mapTitle.end() ? std::string() : it->second;
}

}  // namespace NS_MENU

void Menu_SetDefaultIcon(EMenuDefaultIconType type, const std::string& path) {
    std::lock_guard<std::mutex> lock(g_mu);
    g_icons[type] = path;
}

std::string Menu_GetDefaultIcon(EMenuDefaultIconType type) {
    std::lock_guard<std::mutex> lock(g_mu);
    auto it = g_icons.find(type);
    return it == g_icons.end() ? std::string() : it->second;
}

namespace menu_double {

std::vector<std::string> calls() {
    std::lock_guard<std::mutex> lock(g_mu);
    return g_calls;
}

void setEnterPageResult(int type, bool opened) {
    std::lock_guard<std::mutex> lock(g_mu);
    g_pageResults[type] = opened;
}

void setDoActionResult(bool opened) {
    std::lock_guard<std::mutex> lock(g_mu);
    g_doActionResult = opened;
}

void setPageIndex(int page, int index) {
    std::lock_guard<std::mutex> lock(g_mu);
    g_pageIndex[page] = index;
}

// Scripts and log are cleared under the lock, which ends with the inner block before the
// singletons are deleted. The next GetInstance makes new ones, with no titles and select mode off.
void reset() {
    {
        std::lock_guard<std::mutex> lock(g_mu);
        g_calls.clear();
        g_pageResults.clear();
        g_doActionResult = true;
        g_pageIndex.clear();
        g_icons.clear();
    }
    NS_MENU::CMenuTitleManager::ReleaseInstance();
    NS_MENU::CMenuController::ReleaseInstance();
}

}  // namespace menu_double
