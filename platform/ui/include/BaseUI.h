// The base UI library: menus and settings sub-pages opened by click action.
#pragma once
#include <string>

struct SubMenuData;

// The main menu (or the menu the action names); flag: opened for a choice.
bool BaseUI_CreateMenu(const std::string& action, bool flag);
// A sub-menu at a row position; the flags are the base UI's own.
bool BaseUI_CreateSubMenu(const std::string& action, bool flag, int index, bool flag2);
bool BaseUI_CreateSubPage(const std::string& action, int index);
bool BaseUI_CreateSubPage(const SubMenuData& page);
bool BaseUI_DestroyMenu();
