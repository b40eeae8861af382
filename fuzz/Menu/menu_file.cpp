// Any bytes as a menu file: loaded beside a well-formed menu, then every
// lookup over what was read.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "MenuController.h"
#include "MenuDefaultIcon.h"
#include "MenuFuzzRoot.h"
#include "MenuModel.h"
#include "MenuTitleManager.h"
#include "app_log.h"
#include "configParser.h"
#include "orl_root.h"
#include "orl_testing.h"

namespace {

void Write(const char* path, const char* data, size_t size) {
    std::ofstream out(phoneRealPath(path), std::ios::binary | std::ios::trunc);
    out.write(data, static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    MenuFuzzMakeRoot();
    phoneMakeDirs("/config/menu");
    const char kOther[] =
        "<root_menu><item id_name=\"a\" click_action=\"OpenSubPage(call_log_1)\"/></root_menu>";
    // One less than sizeof, to keep the terminating NUL out of the file.
    Write("/config/menu/a.xml", kOther, sizeof kOther - 1);
    // The user-mode item and the row filter are taken too.
    configParser_SetConfigInt("AdvancedVarEnabled", 1);
    Menu_SetDefaultIcon(MENU_ICON_FOLDER, "/phone/theme/common/menu/");
    app_log_set_level(0, 0);
    app_log_set_level(57, 0);
    orl::bindGuiThread();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Written before the model is made, so that the model finds this input's bytes. The model is
    // local and carries no menu over to the next input, unlike the controller, which is a
    // singleton.
    Write("/config/menu/fuzz.xml", reinterpret_cast<const char*>(data), size);
    NS_MENU::CMenuModel model;
    const NS_MENU::CMenuController* controller = NS_MENU::CMenuController::GetInstance();
    const MenuItemList* items = model.GetMenuListByXmlFileName("fuzz.xml");
    if (items == nullptr) abort();  // a listed file always has its menu
    for (const MenuItemData* item : *items) {
        // An item is kept only if it has a name, and it must be found again under that name in the
        // same file.
        if (item->m_strIdName.empty() || !model.MyExist("fuzz.xml", item->m_strIdName)) abort();
        // A negative index means not found. That is accepted for an item without a click action;
        // any other action just read must be known to the model.
        if (model.GetIndexByClickAction(item->m_strClickAction) < 0 &&
            !item->m_strClickAction.empty())
            abort();
        // The results of these four lookups are not checked: they are run to see that odd actions
        // and user levels do no harm.
        model.GetPriviledgeByClickAction(item->m_strClickAction);
        model.GetTitleByClickAction(item->m_strClickAction);
        controller->GetWebItemKeyByClickAction(item->m_strClickAction);
        controller->IsAuthorityOK(item->m_strUserLevel);
    }
    // Outside the loop, so it also runs when the file gave no items.
    model.GetIndexByPageEnum(116);
    // The title manager is a singleton that outlives the local model; releasing it keeps what it
    // holds from reaching the next input.
    NS_MENU::CMenuTitleManager::ReleaseInstance();
    return 0;
}
