// Any bytes as a key-status array for the pickup menu, as a complete and as
// an incremental update, then the menu lines and entries read back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzRoot.h"
#include "PickupMenu.h"
#include "app_log.h"
#include "configParser.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    prokey_fuzz::makeRoot("prokey-pickup-fuzz");
    app_log_set_default_level(0);
    configParser_SetConfigInt("IndicationBLFPickup", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CPickupMenu* menu = CPickupMenu::GetInstance();
    const long kinds[] = {size > 0 ? data[0] % 2 : 0, 1};
    for (long lParam : kinds) {
        ORL_MsgQueueHelper::msgObject msg(PHONE_MSG_BLF_KEY_STATUS, 0, lParam, data, size);
        OnPickupMessage(msg);
    }
    ZQList<std::string> lines;
    menu->GetMenuList(lines);
    key_status out;
    for (int i = -1; menu->GetKeyStatusByIndex(out, i) || i < 0; ++i) {
    }
    menu->ClearList();
    return 0;
}
