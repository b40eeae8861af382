// The exported functions of the lamp library and its configuration follow-up.
#include "EventCenter.h"
#include "Glowbar.h"
#include "ProkeyApi.h"
#include "app_log.h"
#include "configParser.h"
#include "orl_msg.h"

namespace glowbar {

namespace {

// Configuration section of the power lamp setting.
const WPARAM ST_POWER_LIGHT = 11;

// The power lamp state last posted; a change message that leaves the setting equal to it posts
// nothing.
bool g_bPowerLightOn = false;

// The setting is inverted: 0 lights the power lamp, and a value other than 0 keeps it dark.
bool PowerLightWanted() { return configParser_GetConfigInt("ClosePowerLight") == 0; }

// Returns 0 for another message or section, and 1 once the power section is dealt with, even when
// the state did not change.
int glowbar_OnConfigChange(ORL_MsgQueueHelper::msgObject& msg) {
    if (msg.message != BROAD_MSG_CONFIG_CHANGE || msg.wParam != ST_POWER_LIGHT) return 0;
    bool on = PowerLightWanted();
    if (on == g_bPowerLightOn) return 1;
    app_log(GLOWBAR_LOG_MODULE, 6, "Change power light status to [%s].\n", on ? "On" : "Off");
    g_bPowerLightOn = on;
    glowbar_PostEvent(LAMP_EVENT_POWERON, on);
    return 1;
}

}  // namespace

int glowbar_Init() {
    CEventCenter::Instance()->Init();
    // The state is stored before the handler is registered, so the first change message already
    // has a value to compare with.
    g_bPowerLightOn = PowerLightWanted();
    if (g_bPowerLightOn) glowbar_PostEvent(LAMP_EVENT_POWERON, true);
    OrlMsgHandler_RegisterMsgHandle(BROAD_MSG_CONFIG_CHANGE, BROAD_MSG_CONFIG_CHANGE,
                                    glowbar_OnConfigChange);
    return 1;
}

int glowbar_PostEvent(LAMP_EVENTTYPE type, bool on) {
    return CEventCenter::Instance()->PostEvent(type, on, 0, 0, 0);
}

// The signs of the two times choose the action: both negative withdraw the event, both zero light
// the lamp steadily, both positive flash it. A mix such as (500, 0) returns 0 before it reaches
// the event centre.
int glowbar_PostCustomEvent(int lamp, int lightTime, int darkTime) {
    bool withdraw = lightTime < 0 && darkTime < 0;
    bool steady = lightTime == 0 && darkTime == 0;
    bool flash = lightTime > 0 && darkTime > 0;
    if (!withdraw && !steady && !flash) return 0;
    return CEventCenter::Instance()->PostEvent(LAMP_EVENT_CUSTOM, !withdraw, lamp, lightTime,
                                               darkTime);
}

int glowbar_PostTurnOnProkeyEvent(int index, int lightTime, int darkTime, bool green, bool red) {
    return CEventCenter::Instance()->PostProkeyEvent(index, lightTime, darkTime, green, red);
}

// Takes the same path as turning on, with -1 for both times and both colours selected.
int glowbar_PostTurnOffProkeyEvent(int index) {
    return CEventCenter::Instance()->PostProkeyEvent(index, -1, -1, true, true);
}

int glowbar_EXPLedContrl(int module, int position, LIGHT_Type value) {
    ExpDrawCommandData data{module, position};
    msgThread drawer = msgGetThreadByName(EXP_DRAW_THREAD_NAME);
    // A failed post leaves only the log line; the result is 1 either way.
    if (!msgPostMsgToThreadEx(drawer, EXP_DRAW_COMMAND, EXT_LED_CTRL, value, sizeof data, &data))
        app_log(GLOWBAR_LOG_MODULE, 4, "Glowbar: no expansion drawing thread for LED %d/%d\n",
                module, position);
    return 1;
}

}  // namespace glowbar
