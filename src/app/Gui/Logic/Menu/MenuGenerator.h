// Menus whose rows come from the configuration and from the directory and
// call log models, and the concrete actions of the dynamic click actions.
#pragma once
#include <list>
#include <map>
#include <string>

#include "ContactGeneralData.h"
#include "MenuData.h"

namespace NS_MENU {

class CMenuGenerator {
public:
    struct DynamicMenuData {
        bool m_bEnabled;

        DynamicMenuData() { Reset(); }
        void Reset() { m_bEnabled = false; }
    };

    static CMenuGenerator* GetInstance();
    static void ReleaseInstance();

    bool MayDynamicCreate(const std::string& action) const;
    // Fills answer with the generated rows; they stay valid until the next
    // generation.
    bool GetMenuListByClickAction(MenuItemListData* answer, const std::string& action);
    // "" for an action that is not dynamic.
    std::string Dynamic2Concrete(const std::string& action);

    bool MyAddDynamicMenu(const std::string& action);
    bool MyRemoveDynamicMenu(const std::string& action);
    DynamicMenuData* MyFindDynamicMenu(const std::string& action);
    void MyClearMenuList();
    void MyFinalDynamicMap();
    // False (and the row untouched) for a group with a negative id.
    bool MyLocalGroup2Menu(MenuItemData* item, const ContactGroupSimpleData& group) const;

private:
    CMenuGenerator();
    ~CMenuGenerator();
    CMenuGenerator(const CMenuGenerator&) = delete;
    CMenuGenerator& operator=(const CMenuGenerator&) = delete;

    bool MyInit();
    bool MyFinal();
    bool MyInitDynamicMap();

    MenuItemList* m_pMenuList;
    std::map<std::string, DynamicMenuData*> m_mapDynamicMenu;

    static CMenuGenerator* m_pInst;
};

}  // namespace NS_MENU
