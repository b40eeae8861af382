// Records of the menu library shared with the other libraries and the UI.
#pragma once
#include <cstdint>
#include <list>
#include <string>

// One menu item, as read from a menu file.
struct MenuItemData {
    std::string m_strIdName;
    std::string m_strDisplayName;
    std::string m_strNormalIcon;    // icon folder + "normal_icon_name"
    std::string m_strSelectedIcon;  // icon folder + "selected_icon_name"
    std::string m_strClickAction;
    std::string m_strLongClickAction;
    std::string m_strUserLevel;  // "admin", "var", "user" or empty

    MenuItemData() {}
    void Reset() {
        m_strIdName.clear();
        m_strDisplayName.clear();
        m_strNormalIcon.clear();
        m_strSelectedIcon.clear();
        m_strClickAction.clear();
        m_strLongClickAction.clear();
        m_strUserLevel.clear();
    }
};

typedef std::list<MenuItemData*> MenuItemList;

// The rows a click action shows. The list is not owned: it belongs to the
// menu model, the controller's filtered copy or the generator, and stays
// valid until its owner rebuilds it.
struct MenuItemListData {
    std::string m_strClickAction;
    MenuItemList* m_pMenuItemList;

    MenuItemListData() { Reset(); }
    void Reset() {
        m_strClickAction.clear();
        m_pMenuItemList = nullptr;
    }
};

// A request to open a settings sub-page, for the base UI. The second word
// carries a pointer to the caller's data for the page, so it is as wide as a
// pointer; the other words are read by the UI only.
struct SubMenuData {
    int32_t m_iWord1;
    intptr_t m_pData;
    int32_t m_iWord3;
    int32_t m_iWord4;
    std::string m_strPageAction;

    SubMenuData() { Reset(); }
    explicit SubMenuData(const std::string& action) {
        Reset();
        m_strPageAction = action;
    }
    void Reset() {
        m_iWord1 = 0;
        m_pData = 0;
        m_iWord3 = 0;
        m_iWord4 = 0;
        m_strPageAction.clear();
    }
};
