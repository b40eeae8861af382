// The fixed programmable keys: the soft keys under the screen, the
// navigation and OK keys and five further keys, whose function the
// administrator assigns in /config/data/programkey.xml.
#pragma once
#include <string>

// Key codes (as the UI reports them) of the keys that have an assignment.
enum ProgrammableKeyCode {
    PROGRAMKEY_F1 = 0x01000030,  // soft keys 1 to 4
    PROGRAMKEY_F2 = 0x01000031,
    PROGRAMKEY_F3 = 0x01000032,
    PROGRAMKEY_F4 = 0x01000033,
    PROGRAMKEY_UP = 0x01000013,
    PROGRAMKEY_DOWN = 0x01000015,
    PROGRAMKEY_LEFT = 0x01000012,
    PROGRAMKEY_RIGHT = 0x01000014,
    PROGRAMKEY_OK = 0x01000004,
    PROGRAMKEY_F13 = 0x0100003C,
    PROGRAMKEY_F21 = 0x01000044,
    PROGRAMKEY_F20 = 0x01000043,
    PROGRAMKEY_F7 = 0x01000036,
    PROGRAMKEY_F8 = 0x01000037,
};

// The label and action name a key shows on the idle screen; defaultLabel
// tells that the label is the type's own rather than the configured one.
// False for a key without an assignment or a type without a label.
bool Sundry_GetProgramablekeyInfo(int keyCode, std::string& label, std::string& action,
                                  bool& defaultLabel);
// Performs the key's assigned action; false for a key without one.
bool Sundry_OnProgramablekeyProcess(int keyCode);
