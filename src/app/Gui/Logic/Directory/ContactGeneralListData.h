// Paged lists of the local directory: the caller sets the begin index and
// the count of the rows it wants, the directory appends the rows (without
// emptying the list first) and writes the total.
#pragma once
#include <list>

#include "ContactGeneralData.h"

struct ContactGeneralItemListData {
    std::list<ContactGeneralItemData> m_listItems;
    int m_iBeginIndex;
    int m_iCount;
    int m_iTotal;

    ContactGeneralItemListData() { Reset(); }
    void Reset() {
        m_listItems.clear();
        m_iBeginIndex = 0;
        m_iCount = 0;
        m_iTotal = 0;
    }
};

struct ContactGroupListData {
    std::list<ContactGroupData> m_listItems;
    int m_iBeginIndex;
    int m_iCount;
    int m_iTotal;

    ContactGroupListData() { Reset(); }
    void Reset() {
        m_listItems.clear();
        m_iBeginIndex = 0;
        m_iCount = 0;
        m_iTotal = 0;
    }
};

// The local groups as the menus list them (every group but the blacklist).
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
