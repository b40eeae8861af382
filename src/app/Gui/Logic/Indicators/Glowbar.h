// The LED lamp library: lamps lit, flashed or switched off from prioritised
// events, and the key LEDs of the expansion modules.
#pragma once

namespace glowbar {

// Lamp events, named in the resource file as in the comments.
enum LAMP_EVENTTYPE : int {
    LAMP_EVENT_UNKNOWN = 0,
    LAMP_EVENT_INCALL = 1,            // "InCall"
    LAMP_EVENT_TALKING = 2,           // "Talking"
    LAMP_EVENT_MUTE = 3,              // "Mute"
    LAMP_EVENT_VOICEMAIL = 4,         // "VoiceMail"
    LAMP_EVENT_TEXTMESSAGE = 5,       // "TextMessage"
    LAMP_EVENT_FAILUPGRADE = 6,       // "FailUpgrade"
    LAMP_EVENT_ABNORMALNETWORK = 7,   // "abnormalNetwork"
    LAMP_EVENT_UPGRADING = 8,         // "Upgrading"
    LAMP_EVENT_PROKEYRED1 = 9,        // "ProkeyRed1" .. "ProkeyRed10": 9 .. 18
    LAMP_EVENT_PROKEYRED10 = 18,
    LAMP_EVENT_PROKEYGREEN1 = 19,     // "ProkeyGreen1" .. "ProkeyGreen10": 19 .. 28
    LAMP_EVENT_PROKEYGREEN10 = 28,
    LAMP_EVENT_SPEAKER = 29,          // "speaker"
    LAMP_EVENT_POWERON = 30,          // "PowerOn"
    LAMP_EVENT_POWEROFF = 31,         // "PowerOff"
    LAMP_EVENT_HEADSET = 32,          // "headset"
    LAMP_EVENT_CUSTOM = 33,           // "Custom": lamp and times come from the poster
    LAMP_EVENT_POWERDOWN = 34,        // "PowerDown"
    LAMP_EVENT_ACDALERT = 35,         // "AcdAlert"
    LAMP_EVENT_SETUPAUTOPFINISH = 36, // "SetupAutopFinish"
};

// LED value of a key on an expansion module: 0 off, 1 to 15 a colour with a
// flash mode.
enum LIGHT_Type : int {
    LIGHT_OFF = 0,
};

// Start-up: reads the lamp events, lights the power lamp unless
// "ClosePowerLight" says otherwise, follows configuration changes.
int glowbar_Init();
// Asserts (on) or withdraws (off) an event; 1 when a lamp was switched.
int glowbar_PostEvent(LAMP_EVENTTYPE type, bool on);
// "Custom" on a lamp: both times negative withdraw it; both 0 (steady) or both
// positive (flash) assert it; any other pair is refused with 0.
int glowbar_PostCustomEvent(int lamp, int lightTime, int darkTime);
// The two-colour LED of programmable key index + 1 (index 0 to 9).
int glowbar_PostTurnOnProkeyEvent(int index, int lightTime, int darkTime, bool green, bool red);
int glowbar_PostTurnOffProkeyEvent(int index);
// Sets the LED of key position (row << 8) | column on an expansion module.
int glowbar_EXPLedContrl(int module, int position, LIGHT_Type value);

}  // namespace glowbar
