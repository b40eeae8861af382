// The local groups as menu rows.
#include "ContactGeneralModel.h"
#include "LocalClickAction.h"
#include "MenuData.h"

namespace NS_DIRECTORY {

// The model owns the list and its rows. Each call deletes the rows of the previous one, so a
// caller must not keep row pointers across calls.
std::list<MenuItemData*>* CContactGeneralModel::MyGenLocalMenuList() {
    if (!m_pMenuList) m_pMenuList = new std::list<MenuItemData*>();
    for (MenuItemData* row : *m_pMenuList) delete row;
    m_pMenuList->clear();
    for (const GroupData& group : m_listGroup) {
        // The blacklist gets no menu row.
        if (group.m_iId == 1) continue;
        MenuItemData* row = new MenuItemData();
        row->m_strIdName = LocalGroupPageId(group.m_iId);
        row->m_strDisplayName = group.m_strDisplayName;
        row->m_strClickAction = "OpenSubPage(" + row->m_strIdName + ")";
        m_pMenuList->push_back(row);
    }
    return m_pMenuList;
}

bool CContactGeneralModel::MyClearMenuList() {
    if (!m_pMenuList) return false;
    for (MenuItemData* row : *m_pMenuList) delete row;
    delete m_pMenuList;
    // The null pointer lets MyGenLocalMenuList build a new list later and makes a second clear
    // return false.
    m_pMenuList = nullptr;
    return true;
}

}  // namespace NS_DIRECTORY
