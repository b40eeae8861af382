// The controller's life, pages by type, and its answers about menus.
#include "MenuController.h"

#include "BaseUI.h"
#include "DirectoryApi.h"
#include "DirectoryUI.h"
#include "FeatureLibraries.h"
#include "LdapLogic.h"
#include "LedgerUI.h"
#include "MenuCommon.h"
#include "MenuModel.h"
#include "MenuTitleManager.h"
#include "Setting.h"
#include "TalkUI.h"
#include "app_log.h"
#include "orl_trace.h"

namespace NS_MENU {

namespace {

// Keeps the single controller that opens menu pages and answers questions about the menus.
// GetInstance builds it on first use, and its MyInit loads the menu model and registers the
// configuration message handler; ReleaseInstance undoes both. Pages are opened by number or by
// action string through the UI libraries, while index and privilege questions go to the model.
// Titles are shared state held by CMenuTitleManager, which the LDAP message handler updates when
// that section of the configuration changes.
const int kLdapSection = 35;           // ST_LDAP
const UINT kLdapConfigChanged = 2020;  // LDAP_CONFIG_CHANGED

}  // namespace

CMenuController* CMenuController::m_pMenuController = nullptr;

CMenuController::CMenuController()
    : m_pModel(nullptr),
      m_bSelectMode(false),
      m_pSelectCallback(nullptr),
      m_pFilteredList(new MenuItemList) {}

// Frees only the list container; the rows it points to are not deleted here. The model is not
// freed here either, which is why MyFinal has to run first.
CMenuController::~CMenuController() { delete m_pFilteredList; }

CMenuController* CMenuController::GetInstance() {
    if (m_pMenuController == nullptr) {
        // The pointer is stored before MyInit runs, so a GetInstance call made while the model
        // loads would get this same object and not start a second one.
        m_pMenuController = new CMenuController();
        m_pMenuController->MyInit();
    }
    return m_pMenuController;
}

void CMenuController::ReleaseInstance() {
    if (m_pMenuController == nullptr) return;
    // MyFinal comes before the delete because the destructor neither frees the model nor
    // unregisters the handler. A later GetInstance starts over and reads the menu files again.
    m_pMenuController->MyFinal();
    delete m_pMenuController;
    m_pMenuController = nullptr;
}

bool CMenuController::MyInit() {
    // The model pointer doubles as the "already initialised" mark: a second call neither loads the
    // files again nor registers the handler twice.
    if (m_pModel == nullptr) {
        m_pModel = new CMenuModel();
        OrlMsgHandler_RegisterMsgHandle(BROAD_MSG_CONFIG_CHANGE, BROAD_MSG_CONFIG_CHANGE,
                                        &MyOnLdapMessage);
    }
    return true;
}

bool CMenuController::MyFinal() {
    delete m_pModel;
    // Null lets the lookups below answer -1 or an empty string, and lets MyInit build a new model.
    m_pModel = nullptr;
    OrlMsgHandler_UnregisterMsgHandle(BROAD_MSG_CONFIG_CHANGE, BROAD_MSG_CONFIG_CHANGE,
                                      &MyOnLdapMessage);
    return true;
}

bool CMenuController::DoLongAction(const std::string&) const { return true; }

bool CMenuController::IsPageValid(int type) {
    // Both ends are included, so 0 and 125 are refused. Being in range does not mean that a page
    // exists: a number without a case in EnterPageByType still ends in its default branch and
    // answers false.
    if (type >= 1 && type <= 124) return true;
    chWARNING("CMenuController::EnterPageByType page type error!");
    return false;
}

// Each page answers what its UI answered, so that a caller can fall back to
// another page when one could not be opened; zero-touch gives no answer and
// counts as opened.
bool CMenuController::EnterPageByType(int type, int index, bool flag) {
    if (!IsPageValid(type)) return false;
    switch (type) {
        case MENU_PAGE_MAIN_MENU:
            // The main menu uses neither index nor flag.
            return BaseUI_CreateMenu("", false);
        case MENU_PAGE_LOCAL_DIRECTORY:
            return DM_EnterLocalDir(index, flag, true);
        case MENU_PAGE_REMOTE_PHONEBOOK:
            return DM_EnterRemoteDir(index, flag, true);
        case MENU_PAGE_BROADSOFT_DIRECTORY:
            return DM_EnterBroadSoftUI(index, flag, true);
        case MENU_PAGE_LDAP:
            return DM_EnterLDAPDir(index, flag, true);
        case MENU_PAGE_LOCAL_CALL_LOG:
            return LedgerUI_EnterLocal(index, flag, true);
        case MENU_PAGE_BROADSOFT_CALL_LOG:
            return LedgerUI_EnterBroadSoft(index, flag, true);
        // The forward list always opens at the row of the forward kind.
        case MENU_PAGE_CALL_FORWARD:
            return BaseUI_CreateSubMenu("OpenPage(call_forward_list.xml)", true, index, true);
        case MENU_PAGE_CUSTOM_FORWARD:
            // The custom forward and custom DND pages open at index 0 whatever index the caller
            // gave.
            return BaseUI_CreateSubPage("OpenSubPage(call_forward_for_custom)", 0);
        case MENU_PAGE_CUSTOM_DND:
            return BaseUI_CreateSubPage("OpenSubPage(dnd_custom)", 0);
        case MENU_PAGE_TEXT_MESSAGE_LIST:
            return BaseUI_CreateSubMenu("OpenPage(text_message_list.xml)", true, index, flag);
        case MENU_PAGE_MESSAGE_MENU:
            return BaseUI_CreateSubMenu("OpenMenu(message_list.xml)", true, index, flag);
        case MENU_PAGE_NEW_TEXT_MESSAGE:
            return MyEnterPageByString("OpenSubPage(text_message_new_message)");
        case MENU_PAGE_TEXT_MESSAGE_INBOX:
            return MyEnterPageByString("OpenSubPage(text_message_inbox)");
        case MENU_PAGE_ZERO_TOUCH:
            zero_Enter(false);
            return true;
        case MENU_PAGE_FAVORITES:
            return TalkUI_OpenPool(true);
        default:
            chWARNING("CMenuController::EnterPageByType page type error!");
            return false;
    }
}

bool CMenuController::EnterPageByAction(const std::string& action, int index) {
    return BaseUI_CreateSubPage(action, index);
}

// The model turns the page number into a click action and then into a row position counted from 0.
// For example, 119 stands for "OpenSubPage(call_log_2)", and the answer is that row's place in its
// menu. -1 means no model, an unmapped number or no such row.
int CMenuController::GetIndexByPageEnum(int page) {
    return m_pModel == nullptr ? -1 : m_pModel->GetIndexByPageEnum(page);
}

std::string CMenuController::GetPriviledgeByClickAction(const std::string& action) const {
    return m_pModel == nullptr ? std::string() : m_pModel->GetPriviledgeByClickAction(action);
}

// Asks the title manager and not the model, so a title set at run time, such as a new LDAP name,
// is found as well as those read from the menu files.
std::string CMenuController::GetTitleByClickAction(const std::string& action) const {
    const CMenuTitleManager* titles = CMenuTitleManager::GetInstance();
    return titles == nullptr ? std::string() : titles->GetTitleByClickAction(action);
}

// User modes of the settings library: 0 user, 1 var, 2 admin.
bool CMenuController::IsAuthorityOK(std::string level) const {
    // An item without a level is open to everyone, and the user mode is not even read for it.
    // "var" accepts modes 1 and 2, "admin" only 2. A level with any other spelling is refused,
    // even in admin mode.
    if (level.empty() || level == "user") return true;
    const int mode = Setting_GetUserMode();
    if (level == "admin") return mode == 2;
    if (level == "var") return mode == 2 || mode == 1;
    return false;
}

int CMenuController::MyOnLdapMessage(ORL_MsgQueueHelper::msgObject& msg) {
    app_log(kMenuLogModule, kMenuLogInfo, "CMenuController::MyOnLdapMessage 0x[%x] 0x[%x]\n",
            static_cast<unsigned>(msg.message), static_cast<unsigned>(msg.wParam));
    // Changes to other configuration sections answer 0 and leave the titles alone.
    if (msg.message != BROAD_MSG_CONFIG_CHANGE || msg.wParam != kLdapSection) return false;
    std::string name = Ldap_GetName();
    if (name.empty()) name = "LDAP";
    // The title is stored before the notification goes out, so whoever handles it already finds
    // the new name. The last argument below is 1 while LDAP contacts are configured, otherwise 0.
    CMenuTitleManager::GetInstance()->SetTitle(kActionLdapPage, name);
    OrlMsgHandler_NotifyApp(false, kLdapConfigChanged, 0,
                            Directory_IsLdapContactConfigured() ? 1 : 0);
    return true;
}

}  // namespace NS_MENU
