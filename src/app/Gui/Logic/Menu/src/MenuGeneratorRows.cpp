// The rows of the generated menus, from the configuration and from the
// directory and call log models at the moment of the request.
#include "MenuGeneratorRows.h"

#include "BSLedgerModel.h"
#include "ContactBroadSoftModel.h"
#include "ContactGroupController.h"
#include "ContactRemoteModel.h"
#include "DirectoryApi.h"
#include "DivertApi.h"
#include "LdapLogic.h"
#include "LedgerApi.h"
#include "MenuCommon.h"
#include "MenuDefaultIcon.h"
#include "MenuGenerator.h"
#include "MenuGroupListData.h"
#include "MenuTitleManager.h"
#include "configParser.h"

namespace NS_MENU {

namespace {

// Turns configuration values and model entries into menu rows, in the order they are shown. The
// public builders run from the generator's table after it has emptied its list, and they only
// append. Fixed rows carry an icon and also set the title of their action, while numbered and
// sub-page rows do neither. Each row is allocated here and belongs to the list once pushed; the
// generator deletes it at the next request.
std::string orDefault(const std::string& text, const std::string& fallback) {
    return text.empty() ? fallback : text;
}

// A fixed row: its display name becomes the title of its click action.
void addFixed(MenuItemList& rows, const char* id, const std::string& name,
              EMenuDefaultIconType icon, const std::string& action) {
    MenuItemData* row = new MenuItemData();
    row->m_strIdName = id;
    row->m_strDisplayName = name;
    // Empty when no icon has been set for this type; the row is added all the same.
    row->m_strNormalIcon = Menu_GetDefaultIcon(icon);
    row->m_strClickAction = action;
    rows.push_back(row);
    CMenuTitleManager* titles = CMenuTitleManager::GetInstance();
    // The page opened by this row can then look its title up by action and show the same name as
    // the row. For a configured name this replaces the generator's starting title.
    if (titles != nullptr) titles->SetTitle(action, name);
}

// A row that opens the sub-page named by its own id; no icon, no title.
void addSubPage(MenuItemList& rows, const std::string& id, const std::string& name) {
    MenuItemData* row = new MenuItemData();
    row->m_strIdName = id;
    row->m_strDisplayName = name;
    row->m_strClickAction = "OpenSubPage(" + id + ")";
    rows.push_back(row);
}

// One row per configured item of a model, numbered from 1 by the item's
// place in the model's table (an unconfigured place keeps its number).
template <class Model>
void addNumbered(MenuItemList& rows, Model* model, const std::string& prefix,
                 const std::string& fallback) {
    if (model == nullptr) return;
    const int total = model->GetTotalConfigurableItemCount();
    for (int i = 0; i < total; ++i) {
        // With three places of which the second is unconfigured, the remote list gets
        // "remote_phonebook_1" and "remote_phonebook_3". Renumbering the rows without gaps would
        // make the last one open the wrong place.
        if (!model->IsItemConfigured(i)) continue;
        const std::string number = std::to_string(static_cast<long long>(i) + 1);
        addSubPage(rows, prefix + number,
                   orDefault(model->GetConfiguredItemName(i), fallback + number));
    }
}

// Any value other than 0 counts as on, unlike the blacklist switch, which has to be exactly 1.
bool bsftActive() { return configParser_GetConfigInt("BSFTActive") != 0; }

}  // namespace

// The local group row is always there, so the directory menu is never empty. The others appear
// only while their source is configured, and the checks run again at each request.
void MenuGenDirectory(MenuItemList& rows) {
    addFixed(rows, "local_contacts", "Local Group", MENU_ICON_LOCAL_DIRECTORY, kActionLocalGroups);
    if (configParser_GetConfigInt("HistoryBlackListShowSwitch") == 1) {
        addFixed(rows, "blacklist", "Blacklist", MENU_ICON_LOCAL_DIRECTORY,
                 "OpenDirectoryPage(blacklist_list.xml)");
    }
    if (Directory_IsRemoteContactConfigured()) {
        addFixed(rows, "remote_phonebook",
                 orDefault(Directory_GetRemoteDisplayName(), "Remote Contacts"),
                 MENU_ICON_REMOTE_PHONEBOOK, kActionRemoteList);
    }
    if (Directory_IsBroadSoftContactConfigured()) {
        addFixed(rows, "broadsoft_phonebook",
                 orDefault(Directory_GetBroadSoftDisplayName(), "BroadSoft PhoneBook"),
                 MENU_ICON_BROADSOFT_DIRECTORY, kActionBroadSoftList);
    }
    if (Directory_IsLdapContactConfigured()) {
        // The same "LDAP" fallback as in the controller's message handler and in MenuGenLdap, so
        // that row and page title agree when no name is set.
        addFixed(rows, "ldap_phonebook", orDefault(Ldap_GetName(), "LDAP"), MENU_ICON_LDAP,
                 kActionLdapPage);
    }
}

// Has one row or two. Dynamic2Concrete opens the local call log directly when no other one is
// configured, which spares the user a menu with a single choice.
void MenuGenLedger(MenuItemList& rows) {
    addFixed(rows, "local_ledger", "Local Ledger", MENU_ICON_LOCAL_CALL_LOG, kActionLocalLedger);
    if (Ledger_IsBroadSoftLedgerConfigured()) {
        addFixed(rows, "broadsoft_ledger",
                 orDefault(Ledger_GetBSLedgerDisplayName(), "Broadsoft Ledger"),
                 MENU_ICON_BROADSOFT_CALL_LOG, kActionBSLedgerList);
    }
}

void MenuGenCallFeature(MenuItemList& rows) {
    // With the BroadSoft features on, the server's call control page takes
    // the place of the phone's own forward and DND pages.
    const bool bsft = bsftActive();
    if (bsft) {
        addFixed(rows, "callControl", "Call Control", MENU_ICON_CALL_CONTROL,
                 "OpenSubPage(callControl)");
    } else {
        addFixed(rows, "call_forward", "Call Forward", MENU_ICON_CALL_FORWARD,
                 fwd_IsCustomMode() ? "OpenSubPage(call_forward_for_custom)"
                                    : "OpenPage(call_forward_list.xml)");
    }
    addFixed(rows, "call_waiting", "Call Waiting", MENU_ICON_CALL_WAITING,
             "OpenSubPage(call_waiting)");
    addFixed(rows, "auto_answer", "Auto Answer", MENU_ICON_AUTO_ANSWER,
             "OpenPage(auto_answer_list.xml)");
    addFixed(rows, "dss_keys", "DSS Keys", MENU_ICON_PROGRAMMABLE_KEYS,
             "OpenMenu(dss_key_list.xml)");
    // Tests the value read at the top, not the setting again, so the two choices cannot disagree.
    // The menu has either Call Control and seven rows in all, or Call Forward with DND and eight.
    if (!bsft) {
        addFixed(rows, "dnd", "DND", MENU_ICON_DND,
                 dnd_IsCustomMode() ? "OpenSubPage(dnd_custom)" : "OpenSubPage(dnd)");
    }
    addFixed(rows, "intercom", "Intercom", MENU_ICON_INTERCOM, "OpenSubPage(intercom)");
    addFixed(rows, "anonymous_call", "Anonymous", MENU_ICON_ANONYMOUS_CALL,
             "OpenPage(anonymous_call_list.xml)");
    addFixed(rows, "advanced", "Others", MENU_ICON_ADVANCED,
             "OpenPage(advanced_call_feature_list.xml)");
}

void MenuGenLocalGroups(MenuItemList& rows, const CMenuGenerator& generator) {
    NS_DIRECTORY::CContactGroupController* groups =
        NS_DIRECTORY::CContactGroupController::GetInstance();
    if (groups == nullptr) return;
    // Begin 0 and count 0: every group the directory lists.
    ContactGroupSimpleListData page;
    // Clears the request before the call, so that no limit narrows the groups asked for.
    page.Reset();
    // On failure no row is added; the generator still hands out the menu, just empty.
    if (!groups->GetGroupSimpleList(&page)) return;
    for (const ContactGroupSimpleData& group : page.m_listItems) {
        MenuItemData* row = new MenuItemData();
        if (generator.MyLocalGroup2Menu(row, group)) {
            rows.push_back(row);
        } else {
            // A group with a negative id is left out. Its row never reached the list, so nobody
            // else would free it.
            delete row;
        }
    }
}

void MenuGenRemoteList(MenuItemList& rows) {
    // The number is appended directly to both texts, hence the underscore at the end of the id
    // prefix and the space at the end of the fallback. The two builders below follow the same
    // pattern.
    addNumbered(rows, NS_DIRECTORY::CContactRemoteModel::GetInstance(), "remote_phonebook_",
                "Remote Phonkbook ");
}

void MenuGenBroadSoftList(MenuItemList& rows) {
    addNumbered(rows, NS_DIRECTORY::CContactBroadSoftModel::GetInstance(), "broadsoft_phonebook_",
                "BroadSoft Phonkbook ");
}

void MenuGenBSLedgerList(MenuItemList& rows) {
    addNumbered(rows, NS_LEDGER::CBSLedgerModel::GetInstance(), "broadsoft_ledger_",
                "BroadSoft Ledger ");
}

void MenuGenLdap(MenuItemList& rows) {
    // A menu of one row, whose action is "OpenSubPage(ldap)". It leaves the title of the LDAP list
    // page alone, because addSubPage sets none.
    addSubPage(rows, "ldap", orDefault(Ldap_GetName(), "LDAP"));
}

}  // namespace NS_MENU
