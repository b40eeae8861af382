// The backlight library: the screen backlight level follows the most
// important active backlight event, with its time-out.
#pragma once

enum BACK_LIGHT_TYPE : int {
    BACK_LIGHT_UNKNOWN = 0,
    BACK_LIGHT_RESET = 1,        // "reset"
    BACK_LIGHT_ACCOUNT = 2,      // "account"
    BACK_LIGHT_TALK = 3,         // "talk"
    BACK_LIGHT_NETWORK = 4,      // "network"
    BACK_LIGHT_LIGHTEN = 5,      // "lighten"
    BACK_LIGHT_MISSCALL = 6,     // "misscall"
    BACK_LIGHT_FORWARDCALL = 7,  // "forwardcall"
};

void backlight_Init();
void backlight_UnInit();
// Raises (on) or drops (off) an event; 1 when the type was accepted, else 0.
int backlight_RegisterEvent(BACK_LIGHT_TYPE type, bool on);
void backlight_Reset();
void backlight_RefreshEvent();
// While closed, events are still tracked but no level reaches the screen.
void backlight_OpenBacklightEvent(bool open);
// Sets a level (0 to 10) directly, only while the event logic is closed.
void backlight_SetBacklightLevel(int level);
