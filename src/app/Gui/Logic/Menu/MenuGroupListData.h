// One page of the local contact groups, as the menus list them: the caller
// sets the begin index and the count of the rows it wants, the directory
// appends the rows and writes the total.
#pragma once
#include <list>

#include "ContactGeneralData.h"

struct ContactGroupSimpleListData {
    std::list<ContactGroupSimpleData> m_listItems;
    int m_iBeginIndex;
    int m_iCount;
    int m_iTotal;

    ContactGroupSimpleListData() { Reset(); }
    void Reset() {
        m_listItems.clear();
        m_iBeginIndex = 0;
        m_iCount = 0;
        m_iTotal = 0;
    }
};
