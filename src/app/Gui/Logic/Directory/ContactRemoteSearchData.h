// Records of the remote phonebook search: one hit, and one request with its
// page of hits.
#pragma once
#include <list>
#include <string>
#include <vector>

// One hit.
struct RemoteSearchItemData {
    std::string m_strName;
    int m_nType;  // 1 menu, 2 unit; 0 after Reset()
    std::vector<std::string> m_vecNumbers;

    RemoteSearchItemData() { Reset(); }
    RemoteSearchItemData(const RemoteSearchItemData&) = default;
    RemoteSearchItemData& operator=(const RemoteSearchItemData&) = default;
    void Reset() {
        m_strName.clear();
        m_nType = 0;
        m_vecNumbers.clear();
    }
};

// One search: the caller sets key, from and count; the search appends hits
// and sets the total of all hits.
struct RemoteSearchListData {
    std::list<RemoteSearchItemData> m_listData;
    std::string m_strKey;
    int m_nFrom;
    int m_nCount;
    int m_nTotal;

    RemoteSearchListData() { Reset(); }
    RemoteSearchListData(const RemoteSearchListData&) = default;
    RemoteSearchListData& operator=(const RemoteSearchListData&) = default;
    void Reset() {
        m_listData.clear();
        m_strKey.clear();
        m_nFrom = 0;
        m_nCount = 0;
        m_nTotal = 0;
    }
};
