// What the menu library's sources share: its log module and the click
// actions more than one of them names.
#pragma once

namespace NS_MENU {

// app_log module of the menu library.
const int kMenuLogModule = 57;
const int kMenuLogWarning = 4;
const int kMenuLogInfo = 6;

// The folder every menu file lives in.
const char kMenuFolder[] = "/config/menu/";

const char kActionDynamicDirectory[] = "OpenDynamic(directory)";
const char kActionLdapPage[] = "OpenDirectoryPage(ldpa_contact_list.xml)";

// The menus the generator builds from the configuration and the models.
const char kActionDirectoryMenu[] = "OpenMenu(directory_list.xml)";
const char kActionLocalGroups[] = "OpenDirectoryPage(local_contact_list.xml)";
const char kActionRemoteList[] = "OpenDirectoryPage(remote_contact_list.xml)";
const char kActionBroadSoftList[] = "OpenDirectoryPage(broadsoft_contact_list.xml)";
const char kActionLedgerMenu[] = "OpenMenu(ledger_list.xml)";
const char kActionBSLedgerList[] = "OpenLedgerPage(broadsoft_ledger_list.xml)";
const char kActionCallFeature[] = "OpenMenu(call_feature_list.xml)";
const char kActionLocalLedger[] = "OpenLedgerPage(local_call_log_list.xml)";

// The configuration key that lets "var" users see the user-mode item and
// turns the rows' web-item filter on.
const char kKeyAdvancedVar[] = "AdvancedVarEnabled";

}  // namespace NS_MENU
