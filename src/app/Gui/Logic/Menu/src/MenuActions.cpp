// Click actions: the verbs of the menus and the directory choice of the
// programmable keys.
#include "BaseUI.h"
#include "CommonAPI.h"
#include "DirectoryUI.h"
#include "FeatureLibraries.h"
#include "LedgerUI.h"
#include "MenuCommon.h"
#include "MenuController.h"
#include "MenuGenerator.h"
#include "MessageUI.h"
#include "SettingUI.h"
#include "app_log.h"
#include "talkCallOut.h"

namespace NS_MENU {

// Turns click action strings such as "OpenMenu(menu_list.xml)" into calls of the UI libraries, and
// runs the directory choice of a programmable key. DoAction splits off the verb, replaces a
// dynamic action by its concrete one and hands the page to the matching opener. The choice spans
// several calls: EnterDirFormProkey stores the mode and callback, a later directory page passes
// them to the directory library, and ClearProkeyFlag forgets them.
bool CMenuController::DoAction(const std::string& action) {
    std::string verb;
    if (!CommonAPI_ParseActionInfo(&verb, nullptr, action)) return false;
    std::string page = action;
    if (verb == "OpenDynamic") {
        // Choosing the directories from a menu ends a programmable key's
        // contact choice.
        if (action == kActionDynamicDirectory) {
            ClearProkeyFlag();
            DM_SetSelectMode(0, nullptr);
        }
        CMenuGenerator* generator = CMenuGenerator::GetInstance();
        // The result may carry another verb, so it is parsed again below. A result that is empty
        // or still dynamic matches no verb there and opens nothing.
        if (generator != nullptr) page = generator->Dynamic2Concrete(action);
    }
    std::string argument;
    if (!CommonAPI_ParseActionInfo(&verb, &argument, page)) return false;
    if (verb == "OpenMenu") {
        // Opening a menu this way ends a contact choice. The verb OpenDirectoryPage leaves it
        // alone, since that is how the user gets from the directory menu to a page.
        ClearProkeyFlag();
        DM_SetSelectMode(0, nullptr);
        if (argument == "menu_list.xml") return BaseUI_CreateMenu(page, false);
        return BaseUI_CreateSubMenu(page, false, 0, false);
    }
    if (verb == "OpenPage") return BaseUI_CreateSubMenu(page, false, 0, false);
    if (verb == "OpenDirectoryPage") return MyEnterDirectoryPageByString(page);
    if (verb == "OpenLedgerPage") return MyEnterLedgerPageByString(page);
    if (verb == "OpenSubPage") {
        if (argument == "status_general") return SettingUI_OpenStatus();
        return MyEnterPageByString(page);
    }
    if (verb == "EnterDial") {
        talkLogic_EnterDialUI("", -1, TCT_NORMAL);
        return true;
    }
    return false;
}

bool CMenuController::MyEnterDirectoryPageByString(const std::string& action) {
    // Must come before the page is opened, so that the page already knows it is choosing a contact
    // and whom to tell.
    if (m_bSelectMode) DM_SetSelectMode(1, m_pSelectCallback);
    if (action == "OpenDirectoryPage(local_contact_list.xml)")
        return DM_EnterLocalDir(0, false, true);
    if (action == "OpenDirectoryPage(blacklist_list.xml)") return DM_EnterLocalBlacklist(true);
    if (action == "OpenDirectoryPage(remote_contact_list.xml)")
        return DM_EnterRemoteDir(0, false, true);
    if (action == "OpenDirectoryPage(broadsoft_contact_list.xml)")
        return DM_EnterBroadSoftUI(0, false, true);
    if (action == kActionLdapPage) return DM_EnterLDAPDir(0, false, true);
    app_log(kMenuLogModule, kMenuLogInfo,
            "CMenuController::MyEnterDirectoryPageByString Wrong ation[%s]\n", action.c_str());
    return false;
}

bool CMenuController::MyEnterLedgerPageByString(const std::string& action) {
    if (action == "OpenLedgerPage(broadsoft_ledger_list.xml)")
        return LedgerUI_EnterBroadSoft(0, true, true);
    if (action == "OpenLedgerPage(local_call_log_list.xml)")
        return LedgerUI_EnterLocal(0, true, true);
    return false;
}

bool CMenuController::MyEnterPageByString(const std::string& action) {
    app_log(kMenuLogModule, kMenuLogInfo, "CMenuController::MyEnterPageByString(%s)\n",
            action.c_str());
    if (action == "OpenPage(help_list.xml)") return SettingUI_OpenHelpPage();
    if (action == "OpenPage(zerosptouch)") {
        zero_Enter(false);
        return true;
    }
    // Tested before the general prefix below, which this action also contains and which would
    // otherwise take it.
    if (action == "OpenSubPage(text_message_new_message)") return MessageUI_GotoNewMessageDlg();
    if (action.find("OpenSubPage(text_message_") != std::string::npos)
        return MessageUI_CreateSubPage(action, 0);
    return BaseUI_CreateSubPage(SubMenuData(action));
}

std::string CMenuController::MyDirectoryChoiceAction() {
    CMenuGenerator* generator = CMenuGenerator::GetInstance();
    return generator != nullptr ? generator->Dynamic2Concrete(kActionDynamicDirectory)
                                : std::string(kActionDynamicDirectory);
}

bool CMenuController::EnterDirFormProkey(CMenuCallback* callback) {
    // Refused before any state changes, so a choice already running keeps its callback. The
    // callback is not owned and has to outlive the choice.
    if (callback == nullptr) return false;
    const std::string page = MyDirectoryChoiceAction();
    std::string verb;
    if (!CommonAPI_ParseActionInfo(&verb, nullptr, page)) return false;
    // The mode lasts while the user moves from the directory menu into a
    // directory page.
    m_bSelectMode = true;
    m_pSelectCallback = callback;
    // Calls the UI directly, because going through DoAction would clear the mode just set.
    if (verb == "OpenMenu") return BaseUI_CreateMenu(page, true);
    if (verb == "OpenDirectoryPage") return MyEnterDirectoryPageByString(page);
    return false;
}

bool CMenuController::ExitDirFormProkey() {
    // Done before parsing, so the mode ends even when the action cannot be read.
    ClearProkeyFlag();
    std::string verb;
    if (!CommonAPI_ParseActionInfo(&verb, nullptr, MyDirectoryChoiceAction())) return false;
    if (verb == "OpenMenu") {
        // The directory page was reached from the menu, so it is closed before the menu under it.
        // A choice that opened a page directly has no menu to destroy.
        DM_ExitDirectory();
        BaseUI_DestroyMenu();
    } else if (verb == "OpenDirectoryPage") {
        DM_ExitDirectory();
    }
    return false;
}

// Resets the controller's own copy only; the directory library is told separately, through
// DM_SetSelectMode in DoAction.
void CMenuController::ClearProkeyFlag() {
    m_bSelectMode = false;
    m_pSelectCallback = nullptr;
}

}  // namespace NS_MENU
