// Any bytes as a click action: the settings' item key cut from it, and the
// rows it would show.
#include <cstddef>
#include <cstdint>
#include <string>

#include "MenuController.h"
#include "MenuFuzzRoot.h"
#include "app_log.h"
#include "configParser.h"
#include "orl_testing.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    MenuFuzzMakeRoot();
    configParser_SetConfigInt("AdvancedVarEnabled", 1);
    app_log_set_level(57, 0);
    orl::bindGuiThread();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string action(reinterpret_cast<const char*>(data), size);
    NS_MENU::CMenuController* controller = NS_MENU::CMenuController::GetInstance();
    const std::string key = controller->GetWebItemKeyByClickAction(action);
    // The key is always a piece of the action.
    if (key.size() > action.size()) abort();
    controller->GetMenuListByClickAction(action);
    controller->GetPriviledgeByClickAction(action);
    controller->IsAuthorityOK(action);
    return 0;
}
