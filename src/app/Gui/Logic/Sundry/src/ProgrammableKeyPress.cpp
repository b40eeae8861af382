// What a press of a fixed programmable key does, by its type.
#include "AccountPickup.h"
#include "CallOutParam.h"
#include "DirectoryApi.h"
#include "DivertApi.h"
#include "HotDesking.h"
#include "IdleScreenController.h"
#include "KeyGuard.h"
#include "MenuController.h"
#include "ProgrammableKeyManager.h"
#include "Setting.h"
#include "SettingUI.h"
#include "SundryLog.h"
#include "XmlBrowser.h"
#include "app_log.h"
#include "configParser.h"
#include "talkCallOut.h"
#include "talkLogic.h"

namespace NS_SUNDRY {

namespace {
using NS_SUNDRY::kSundryModule;

// Fixed-key types the key library has no name for.
enum {
    // These values share one switch with the PT_ names, so a number that equals a PT_ value used
    // there is a duplicate case and does not compile.
    TYPE_HISTORY = 28,
    TYPE_DIRECTORY = 29,
    TYPE_MENU = 30,
    TYPE_SWITCH_ACCOUNT = 31,
    TYPE_NEW_SMS = 32,
    TYPE_STATUS = 33,
    TYPE_LOCAL_MENU = 43,
    TYPE_BROADSOFT_MENU = 44,
    TYPE_XML_MENU = 47,
    TYPE_SWITCH_ACCOUNT_UP = 51,
    TYPE_SWITCH_ACCOUNT_DOWN = 52,
    TYPE_NETWORK_LEDGER = 53,
    TYPE_NETWORK_LEDGER_GROUP = 54,
};

NS_MENU::CMenuController* Menu() { return NS_MENU::CMenuController::GetInstance(); }

bool EnterPage(int page, int index, bool flag) {
    return Menu()->EnterPageByType(page, index, flag);
}

// A directory page; when it cannot be opened, the directory menu instead,
// and the press counts as failed.
bool EnterDirectoryPage(int page, int index) {
    if (EnterPage(page, index, true)) return true;
    Menu()->DoAction("OpenDynamic(directory)");
    return false;
}

// Returns true whatever becomes of the call, so a pickup press counts as handled even when the
// call does not go out.
bool CallPickup(const std::string& number, int line) {
    CallOut_Param param;
    param.m_nPickUp = 1;
    talkLogic_CallOut(number, "", line, &param);
    return true;
}

bool OpenCallLog(int line) {
    // BWLedgerandDir at 1 is enough alone; otherwise BSFTActive and NetworkLedgerSwitch must both
    // be 1. With 0, 1, 1 the result is true, with 0, 1, 0 it is false.
    bool network = configParser_GetConfigInt("BWLedgerandDir") == 1 ||
                   (configParser_GetConfigInt("BSFTActive") == 1 &&
                    configParser_GetConfigInt("NetworkLedgerSwitch") == 1);
    if (line == 1 && network)
        EnterPage(MENU_PAGE_BROADSOFT_CALL_LOG, 0, true);
    else
        EnterPage(MENU_PAGE_LOCAL_CALL_LOG, Menu()->GetIndexByPageEnum(MENU_PAGE_CALL_LOG_ALL),
                  true);
    return true;
}

bool CallMeetMe(const ProgrammableKey& key) {
    // With no number or with BSFTActive at 0 nothing is dialled, yet the press counts as handled.
    if (key.m_strValue.empty() || configParser_GetConfigInt("BSFTActive") == 0) return true;
    CallOut_Param param;
    param.m_strExtension = key.m_strExtension.c_str();
    // Unlike the other dialling types, this one reports the outcome: a negative result from the
    // call makes the press fail.
    return talkLogic_CallOut(key.m_strValue, "", key.m_nLine, &param) >= 0;
}

// Carries out the press for the record's type. The result says whether the press counts as
// handled, not whether its action succeeded: several cases ignore what the called function
// returns, or do nothing for an empty value and still return true.
bool Press(const ProgrammableKey& key) {
    const std::string& value = key.m_strValue;
    const int line = key.m_nLine;
    switch (key.m_nProkeyType) {
        case PT_FORWARD:
            fwd_OnProgrammableKeyPress();
            prokey_UpdateFWDLight();
            return true;
        case PT_DND:
            dnd_OnProgrammableKeyPress();
            return true;
        case PT_REDIAL:
            EnterPage(MENU_PAGE_LOCAL_CALL_LOG, 2, true);
            return true;
        case PT_CALL_RETURN:
            talkLogic_CallReturn();
            return true;
        case PT_SMS:
            if (Setting_GetTotalUnReadMessage() > 0)
                return EnterPage(MENU_PAGE_TEXT_MESSAGE_INBOX, 0, true);
            return EnterPage(MENU_PAGE_TEXT_MESSAGE_LIST, 0, false);
        case PT_PICKUP:
            // Without a number the dial screen opens in pickup mode on the key's line. Otherwise
            // the number follows the line's pickup code: a code of "*12" and a value of "201" dial
            // "*12201".
            if (value.empty()) {
                talkLogic_EnterDialUI("", line, TCT_PICKUP);
                return true;
            }
            return CallPickup(acc_GetPickupCodeByType(line, PICKUP_CODE_DIRECTED) + value, line);
        case PT_SPEED_DIAL:
            if (!value.empty())
                talkLogic_CallOut(value, Directory_GetContactNameByNumber(value.c_str()), line,
                                  nullptr);
            return true;
        case PT_INTERCOM:
            if (!value.empty()) {
                CallOut_Param param;
                param.m_bIntercom = true;
                talkLogic_CallOut(value, Directory_GetContactNameByNumber(value.c_str()), line,
                                  &param);
            }
            return true;
        case PT_XML_GROUP:
            // Here m_nLine is the index passed to the page, not an account.
            return EnterDirectoryPage(MENU_PAGE_REMOTE_PHONEBOOK, line);
        case PT_GROUP_PICKUP:
            // The configured value replaces the line's group code instead of following it, as it
            // does for a directed pickup: a value of "*34" dials just "*34".
            return CallPickup(
                value.empty() ? acc_GetPickupCodeByType(line, PICKUP_CODE_GROUP) : value, line);
        case PT_XML_BROWSER:
            if (!value.empty()) xmlbrowser_Enter(value, true);
            return true;
        case TYPE_HISTORY:
            return OpenCallLog(line);
        case TYPE_DIRECTORY:
        case TYPE_LOCAL_MENU:
            return EnterDirectoryPage(MENU_PAGE_LOCAL_DIRECTORY, 0);
        case TYPE_MENU:
            NS_IDLESCREEN::CIdleScreenController::GetInstance()->EnterMainMenu();
            return true;
        case TYPE_SWITCH_ACCOUNT:
        case TYPE_SWITCH_ACCOUNT_UP:
        case TYPE_SWITCH_ACCOUNT_DOWN:
            // The flag is false only for the "up" type; the plain switch and the "down" type both
            // pass true and so act alike.
            NS_IDLESCREEN::CIdleScreenController::GetInstance()->SwitchDefaultAccount(
                key.m_nProkeyType != TYPE_SWITCH_ACCOUNT_UP);
            return true;
        case TYPE_NEW_SMS:
            return EnterPage(MENU_PAGE_NEW_TEXT_MESSAGE, 0, true);
        case TYPE_STATUS:
            SettingUI_OpenStatus();
            return true;
        case PT_HOT_DESKING:
            // While a session exists the press is swallowed: hot desking does not start, but the
            // result is still true.
            if (!talkLogic_SessionExist(false)) hotDesking_Enter(nullptr, -1);
            return true;
        case PT_LDAP:
            // An unconfigured LDAP directory fails the press before any page is opened.
            if (!Directory_IsLdapContactConfigured()) return false;
            EnterPage(MENU_PAGE_LDAP, 0, true);
            return true;
        case PT_PREFIX:
            // The dial screen gets the prefix with -1 in place of the key's own line. An empty
            // prefix is only logged and still counts as handled.
            if (value.empty())
                app_log(kSundryModule, 3, "[ProgrammableKey] Error: Empty prefix value !\n");
            else
                talkLogic_EnterDialUI(value, -1, TCT_NORMAL);
            return true;
        case TYPE_BROADSOFT_MENU:
        case PT_BROADSOFT_GROUP:
            return EnterDirectoryPage(MENU_PAGE_BROADSOFT_DIRECTORY, line);
        case PT_LOCAL_GROUP:
            // The same page as for the directory types above, but with the index taken from
            // m_nLine: 2 opens index 2, where those types pass 0.
            return EnterDirectoryPage(MENU_PAGE_LOCAL_DIRECTORY, line);
        case TYPE_XML_MENU:
            return EnterDirectoryPage(MENU_PAGE_REMOTE_PHONEBOOK, 0);
        case PT_KEY_GUARD:
            // The key can only lock. When the guard is disabled or already locked, the press
            // changes nothing.
            if (keyGuard_IsEnable() && !keyGuard_IsLock()) keyGuard_Lock(true);
            return true;
        case TYPE_NETWORK_LEDGER:
            return EnterPage(MENU_PAGE_BROADSOFT_CALL_LOG, 0, true);
        case TYPE_NETWORK_LEDGER_GROUP:
            // m_nLine serves as the page index here, whereas the type above passes 0.
            return EnterPage(MENU_PAGE_BROADSOFT_CALL_LOG, line, true);
        case PT_MEET_ME:
            return CallMeetMe(key);
        case PT_DIRECTORIES:
            EnterPage(MENU_PAGE_FAVORITES, 0, true);
            return true;
        // Catches types that pass HasPressAction because they have an action name but have no case
        // in this switch.
        default:
            return false;
    }
}

// Types whose press does something; the others fail without a word.
bool HasPressAction(int type) {
    // Having an action name is what makes a type pressable, with two exceptions: intercom passes
    // without the name lookup, and PT_RETRIEVE_PARK is refused even if it has a name.
    return type == PT_INTERCOM ||
           (type != PT_RETRIEVE_PARK && ProgramKeyActionName(type) != nullptr);
}
}  // namespace

bool CProgrammableKeyManager::ProcessProgramableKey(int keyCode) {
    ProgrammableKey* key = GetProgramableKeyInfo(keyCode);
    // The null test must come first, as the type is read through the pointer. Refusing here, ahead
    // of the log call, keeps keys without an action out of the log.
    if (key == nullptr || !HasPressAction(key->m_nProkeyType)) return false;
    app_log(kSundryModule, 6, "pKeyInfo->m_nProkeyType=[%d] label=[%s] LineId[%d]\n",
            key->m_nProkeyType, key->m_strLabel.c_str(), key->m_nLine);
    // The record is passed by reference, not copied, so the action works on the manager's own
    // strings.
    return Press(*key);
}

}  // namespace NS_SUNDRY
