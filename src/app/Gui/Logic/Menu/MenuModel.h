// The menu tree read from the menu files: one menu per file, its items in
// file order, and the lookups the controller answers the UI with.
#pragma once
#include <map>
#include <string>

#include "MenuData.h"

namespace NS_MENU {

class CMenuModel {
public:
    // Loads every menu file.
    CMenuModel();
    ~CMenuModel();
    CMenuModel(const CMenuModel&) = delete;
    CMenuModel& operator=(const CMenuModel&) = delete;

    bool MyInit();
    bool MyFinal();

    // The items of the menu of that file name; null when none was loaded.
    MenuItemList* GetMenuListByXmlFileName(const std::string& name) const;
    // Position of the first item with that click action within its menu,
    // menus taken in file-name order; -1 when none.
    int GetIndexByClickAction(const std::string& action) const;
    int GetIndexByPageEnum(int page);
    std::string GetPriviledgeByClickAction(const std::string& action) const;
    std::string GetTitleByClickAction(const std::string& action) const;

    // Appends a copy; refused for an empty menu name or id name, a menu that
    // was not loaded, or an id name the menu already holds.
    bool MyInsert(const std::string& menu, const MenuItemData& item);
    bool MyExist(const std::string& menu, const std::string& id) const;
    bool MyRemove(const std::string& menu, const std::string& id);

private:
    void MyInitEnumMap();
    bool MyLoadConfigure();
    bool MyLoadXmlFile(const std::string& name);

    std::map<std::string, MenuItemList*> m_mapMenu;
    std::map<int, std::string> m_mapPageEnum;
    std::map<std::string, std::string> m_mapPriviledge;
};

}  // namespace NS_MENU
