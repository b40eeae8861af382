// The exported functions of the backlight library.
#include "BackLight.h"
#include "BackLightManager.h"
#include "app_log.h"
#include "orl_msg.h"

namespace {

// Configuration section of the backlight settings.
const WPARAM ST_BACKLIGHT = 85;

// Any other configuration section is ignored. For this one the top event is applied again, so new
// levels or a new "BacklightTime" take effect at once and the time-out starts over.
int OnBacklightMessage(ORL_MsgQueueHelper::msgObject& msg) {
    if (msg.message == BROAD_MSG_CONFIG_CHANGE && msg.wParam == ST_BACKLIGHT)
        BackLightManager::GetInstance()->RefreshEvent();
    return 0;
}

}  // namespace

void backlight_Init() {
    // Called for its side effect: building the manager reads the resource and applies the reset
    // event's level.
    BackLightManager::GetInstance();
    OrlMsgHandler_RegisterMsgHandle(BROAD_MSG_CONFIG_CHANGE, BROAD_MSG_CONFIG_CHANGE,
                                    OnBacklightMessage);
}

// A backlight call made after this builds a new manager through GetInstance, with none of the
// events raised before.
void backlight_UnInit() {
    BackLightManager::ReleaseInstance();
    OrlMsgHandler_UnregisterMsgHandle(BROAD_MSG_CONFIG_CHANGE, BROAD_MSG_CONFIG_CHANGE,
                                      OnBacklightMessage);
}

int backlight_RegisterEvent(BACK_LIGHT_TYPE type, bool on) {
    app_log(BACKLIGHT_LOG_MODULE, 6, "backlight_RegisterEvent(%d, %d)\n", static_cast<int>(type),
            on ? 1 : 0);
    BackLightManager* manager = BackLightManager::GetInstance();
    // Dropping an event that is not active still counts as accepted. Refused are types outside 1
    // to 7 and dropping BACK_LIGHT_RESET.
    bool accepted = on ? manager->AddEvent(type) : manager->EarseEvent(type);
    return accepted ? 1 : 0;
}

void backlight_Reset() { BackLightManager::GetInstance()->Reset(); }

void backlight_RefreshEvent() { BackLightManager::GetInstance()->RefreshEvent(); }

void backlight_OpenBacklightEvent(bool open) {
    BackLightManager::GetInstance()->OpenBackLightEvent(open);
}

// The level is not remembered: opening the event logic again replaces it with the top event's
// level.
void backlight_SetBacklightLevel(int level) {
    BackLightManager* manager = BackLightManager::GetInstance();
    if (!manager->IsOpenBackLight()) manager->SetBacklightLevel(level);
}
