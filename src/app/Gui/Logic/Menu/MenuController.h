// The menu library's entry point: click actions, pages by type, the rows and
// titles of menus, and the directory choice of the programmable keys.
#pragma once
#include <string>

#include "MenuData.h"
#include "orl_msg.h"

class CMenuCallback;

// Page types of EnterPageByType; valid are 1 to 124.
enum EMenuPageType {
    MENU_PAGE_MAIN_MENU = 1,
    MENU_PAGE_LOCAL_DIRECTORY = 100,
    MENU_PAGE_REMOTE_PHONEBOOK = 101,
    MENU_PAGE_BROADSOFT_DIRECTORY = 102,
    MENU_PAGE_LDAP = 103,
    MENU_PAGE_LOCAL_CALL_LOG = 106,
    MENU_PAGE_BROADSOFT_CALL_LOG = 107,
    MENU_PAGE_CALL_FORWARD = 108,
    MENU_PAGE_CUSTOM_FORWARD = 109,
    MENU_PAGE_CUSTOM_DND = 110,
    MENU_PAGE_TEXT_MESSAGE_LIST = 111,
    MENU_PAGE_MESSAGE_MENU = 112,
    MENU_PAGE_NEW_TEXT_MESSAGE = 113,
    MENU_PAGE_TEXT_MESSAGE_INBOX = 114,
    MENU_PAGE_ZERO_TOUCH = 115,
    // Sub-pages of the local call log, reached through 106 with the position
    // GetIndexByPageEnum gives.
    MENU_PAGE_CALL_LOG_ALL = 116,
    MENU_PAGE_CALL_LOG_3 = 117,
    MENU_PAGE_CALL_LOG_4 = 118,
    MENU_PAGE_CALL_LOG_2 = 119,
    MENU_PAGE_CALL_LOG_5 = 120,
    MENU_PAGE_FAVORITES = 121,
};

namespace NS_MENU {

class CMenuModel;

class CMenuController {
public:
    // Created, with its model, on the first call.
    static CMenuController* GetInstance();
    static void ReleaseInstance();

    bool DoAction(const std::string& action);
    bool DoLongAction(const std::string& action) const;
    bool EnterPageByType(int type, int index, bool flag);
    bool EnterPageByAction(const std::string& action, int index);
    bool IsPageValid(int type);
    // Position of the page's item in its menu; -1 without a model.
    int GetIndexByPageEnum(int page);
    std::string GetPriviledgeByClickAction(const std::string& action) const;
    std::string GetTitleByClickAction(const std::string& action) const;
    bool IsAuthorityOK(std::string level) const;
    MenuItemListData GetMenuListByClickAction(const std::string& action) const;
    std::string GetWebItemKeyByClickAction(std::string action) const;
    bool EnterDirFormProkey(CMenuCallback* callback);
    bool ExitDirFormProkey();
    void ClearProkeyFlag();

private:
    CMenuController();
    ~CMenuController();
    CMenuController(const CMenuController&) = delete;
    CMenuController& operator=(const CMenuController&) = delete;

    bool MyInit();
    bool MyFinal();
    static int MyOnLdapMessage(ORL_MsgQueueHelper::msgObject& msg);
    bool MyEnterDirectoryPageByString(const std::string& action);
    bool MyEnterLedgerPageByString(const std::string& action);
    bool MyEnterPageByString(const std::string& action);
    // The page the directory choice of a programmable key opens.
    static std::string MyDirectoryChoiceAction();

    CMenuModel* m_pModel;
    bool m_bSelectMode;
    CMenuCallback* m_pSelectCallback;
    MenuItemList* m_pFilteredList;

    static CMenuController* m_pMenuController;
};

}  // namespace NS_MENU
