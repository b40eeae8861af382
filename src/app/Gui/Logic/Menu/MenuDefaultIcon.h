// Default icons of the menus, filled by the phone shell.
#pragma once
#include <string>

enum EMenuDefaultIconType {
    MENU_ICON_LOCAL_DIRECTORY = 0,
    MENU_ICON_REMOTE_PHONEBOOK = 1,
    MENU_ICON_BROADSOFT_DIRECTORY = 2,
    MENU_ICON_LDAP = 3,
    MENU_ICON_UC_CONTACT = 4,  // registered, unused
    MENU_ICON_LOCAL_CALL_LOG = 5,
    MENU_ICON_BROADSOFT_CALL_LOG = 6,
    MENU_ICON_CALL_CONTROL = 7,
    MENU_ICON_CALL_FORWARD = 8,
    MENU_ICON_CALL_WAITING = 9,
    MENU_ICON_AUTO_ANSWER = 10,
    MENU_ICON_PROGRAMMABLE_KEYS = 11,
    MENU_ICON_DND = 12,
    MENU_ICON_INTERCOM = 13,
    MENU_ICON_ANONYMOUS_CALL = 14,
    MENU_ICON_ADVANCED = 15,
    MENU_ICON_BROADSOFT_DIRECTORY_2 = 16,  // registered, unused
    MENU_ICON_BROADSOFT_CALL_LOG_2 = 17,   // registered, unused
    MENU_ICON_FOLDER = 18,  // the menu icon folder, ending in "/"
};

void Menu_SetDefaultIcon(EMenuDefaultIconType type, const std::string& path);
// "" when nothing was stored.
std::string Menu_GetDefaultIcon(EMenuDefaultIconType type);
