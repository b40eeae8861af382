// Paged lists of the local directory: the caller sets the begin index and
// the count of the rows it wants, the directory appends the rows (without
// emptying the list first) and writes the total.
#pragma once
#include <list>

#include "ContactGeneralData.h"
#include "MenuGroupListData.h"

template <class Row>
struct ContactPagedListData {
    std::list<Row> m_listItems;
    int m_iBeginIndex;
    int m_iCount;
    int m_iTotal;

    ContactPagedListData() { Reset(); }
    void Reset() {
        m_listItems.clear();
        m_iBeginIndex = 0;
        m_iCount = 0;
        m_iTotal = 0;
    }
};

struct ContactGeneralItemListData : ContactPagedListData<ContactGeneralItemData> {};
struct ContactGroupListData : ContactPagedListData<ContactGroupData> {};
// The local groups as the menus list them (every group but the blacklist):
// ContactGroupSimpleListData, the menu library's record.
