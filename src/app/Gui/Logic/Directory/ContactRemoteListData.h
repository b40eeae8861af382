// One page of remote phonebook rows for the UI, and the status codes every
// remote list query answers.
#pragma once
#include <list>

#include "ContactRemoteItem.h"

// Results of the remote list queries.
enum {
    REMOTE_LIST_OK = 0,           // the rows were copied
    REMOTE_LIST_DOWNLOADING = 1,  // still downloading, or a server search started
    REMOTE_LIST_FAILED = 2,       // its download failed
    REMOTE_LIST_NO_URL = 3,       // nothing to download
    REMOTE_LIST_NO_ITEM = 4,      // no configured phonebook has that index
    REMOTE_LIST_NO_PAGE = 5,      // no page given or current, no URL, or no soft key matched
    REMOTE_LIST_CANCELLED = 8,    // its download was cancelled
    REMOTE_LIST_TOO_DEEP = 9,     // below the depth limit
    REMOTE_LIST_ERROR = 11,       // no list, no such page, or the copy failed
};

// The caller owns and prepares it (no rows, both flags false) and sets from
// and count; the queries append rows and set the rest.
struct ContactRemoteListData {
    std::list<ContactRemoteItemData> m_listData;
    int m_nFrom;
    int m_nCount;
    int m_nSelectedIndex;
    int m_nTotal;
    bool m_bHasNext;
    bool m_bHasPrev;

    ContactRemoteListData()
        : m_nFrom(0),
          m_nCount(0),
          m_nSelectedIndex(0),
          m_nTotal(0),
          m_bHasNext(false),
          m_bHasPrev(false) {}
};
