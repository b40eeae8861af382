// Any bytes as a click action for the menu generator: the concrete action of
// a dynamic one, whether it builds a menu for it, and the rows it builds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "MenuData.h"
#include "MenuFuzzRoot.h"
#include "MenuGenerator.h"
#include "app_log.h"
#include "configParser.h"
#include "device_testing.h"
#include "orl_testing.h"

namespace {

// The click actions for which the generator must build a menu. The checks below demand an exact
// match in both directions, so a menu added to or dropped from the generator needs the same change
// here.
const char* const kDynamicMenus[] = {
    "OpenMenu(directory_list.xml)",
    "OpenDirectoryPage(local_contact_list.xml)",
    "OpenDirectoryPage(remote_contact_list.xml)",
    "OpenDirectoryPage(broadsoft_contact_list.xml)",
    "OpenDirectoryPage(ldpa_contact_list.xml)",
    "OpenMenu(ledger_list.xml)",
    "OpenLedgerPage(broadsoft_ledger_list.xml)",
    "OpenMenu(call_feature_list.xml)",
};

// Compares the whole string, case included; an action with extra bytes after the closing bracket,
// even a NUL, is not a dynamic menu.
bool isDynamicMenu(const std::string& action) {
    for (const char* menu : kDynamicMenus)
        if (action == menu) return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    MenuFuzzMakeRoot();
    // Nothing the generator reads starts a download.
    devtest::setNetworkReady(false);
    // Both switches are turned on before the first input, so they hold the same value for the
    // whole run.
    configParser_SetConfigInt("HistoryBlackListShowSwitch", 1);
    configParser_SetConfigInt("LDAPSwitch", 1);
    for (int module : {6, 7, 57}) app_log_set_level(module, 0);
    orl::bindGuiThread();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string action(reinterpret_cast<const char*>(data), size);
    NS_MENU::CMenuGenerator* generator = NS_MENU::CMenuGenerator::GetInstance();
    const std::string concrete = generator->Dynamic2Concrete(action);
    // An empty answer means there is no concrete action; otherwise it must be one of these three,
    // whatever the input was.
    if (!concrete.empty() && concrete != "OpenMenu(directory_list.xml)" &&
        concrete != "OpenLedgerPage(local_call_log_list.xml)" &&
        concrete != "OpenMenu(ledger_list.xml)")
        abort();
    if (generator->MayDynamicCreate(action) != isDynamicMenu(action)) abort();
    MenuItemListData answer;
    const bool built = generator->GetMenuListByClickAction(&answer, action);
    // Building must succeed for the listed actions and fail for all others, in agreement with
    // MayDynamicCreate.
    if (built != (isDynamicMenu(action))) abort();
    // The answer repeats the action it was asked for even when no menu was built; just the empty
    // action is exempt.
    if (!action.empty() && answer.m_strClickAction != action) abort();
    if (built) {
        // The row list is followed only after a successful build. It may be empty, but each row in
        // it needs a name and a click action.
        for (const MenuItemData* row : *answer.m_pMenuItemList)
            if (row == nullptr || row->m_strIdName.empty() || row->m_strClickAction.empty())
                abort();
    }
    return 0;
}
