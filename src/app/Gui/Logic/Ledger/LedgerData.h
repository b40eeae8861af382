// The plain records the call log exchanges with the UI, the talk logic and
// the global search. Copied by value into containers the caller owns.
//
// Call times are 64-bit seconds since the epoch: a 32-bit time_t of the
// target runs out in 2038 while the history is kept for years.
#pragma once
#include <cstdint>
#include <list>
#include <string>

#include "ContactGeneralData.h"

// Call types of an entry: 0 stands for every type in queries.
enum {
    LEDGER_TYPE_ALL = 0,
    LEDGER_TYPE_PLACED = 1,
    LEDGER_TYPE_RECEIVED = 2,
    LEDGER_TYPE_MISSED = 3,
    LEDGER_TYPE_FORWARDED = 4,
};

// One entry in detail.
struct LedgerDetailData {
    std::string m_strName;
    std::string m_strNumber;
    std::string m_strServer;
    std::string m_strLocalAccount;
    std::string m_strLocalServer;
    std::string m_strTime;  // the server's own time text (BroadSoft lists)
    int64_t m_tBornTick = 0;
    std::string m_strDuration;  // "hh:mm:ss", hours may take more digits
    std::string m_strCountryCode;
    std::string m_strImage;
    int m_iType = 0;

    LedgerDetailData() { Reset(); }
    // The time and the country code stay: a reused record keeps them.
    void Reset() {
        m_strName.clear();
        m_strNumber.clear();
        m_strServer.clear();
        m_strLocalAccount.clear();
        m_strLocalServer.clear();
        m_strTime.clear();
        m_strDuration.clear();
        m_strImage.clear();
        m_iType = 0;
    }
};

// One row of a paged list.
struct LedgerSimpleData {
    std::string m_strName;
    int64_t m_tBornTick;
    std::string m_strNumber;
    int m_iType;

    LedgerSimpleData() { Reset(); }
    void Reset() {
        m_strName.clear();
        m_tBornTick = 0;
        m_strNumber.clear();
        m_iType = 0;
    }
};

// A page: begin index and count in (a count of 0: every row from the
// begin on), rows and the list's total out.
template <class Row>
struct LedgerPageData {
    std::list<Row> m_listData;
    int m_nIndexFrom = 0;
    int m_nCountToGet = 0;
    int m_nTotalCount = 0;
};

struct LedgerSimpleListData : LedgerPageData<LedgerSimpleData> {};

struct LedgerSearchData {
    std::string m_strName;
    std::string m_strNumber;

    LedgerSearchData() {}
    LedgerSearchData(const std::string& name, const std::string& number)
        : m_strName(name), m_strNumber(number) {}
};

struct LedgerSearchListData : LedgerPageData<LedgerSearchData> {};

// The global search page; the search text is the UI's own.
struct SuperSearchListData : LedgerPageData<SuperSearchItemData> {
    std::string m_strSearchText;
};

struct MissedCallData {
    std::string m_strName;
    std::string m_strNumber;
    int m_nCount;

    MissedCallData() { Reset(); }
    void Reset() {
        m_strName.clear();
        m_strNumber.clear();
        m_nCount = 0;
    }
};

struct ForwardedCallData {
    std::string m_strName;
    std::string m_strForward;  // the forward target's name, else its number
    std::string m_strNumber;
    int m_nCount;

    ForwardedCallData() { Reset(); }
    void Reset() {
        m_strName.clear();
        m_strForward.clear();
        m_strNumber.clear();
        m_nCount = 0;
    }
};

typedef std::list<MissedCallData> MissedNotifyListData;
typedef std::list<ForwardedCallData> ForwardedNotifyList;

// One finished call as the talk logic reports it.
struct LedgerAddItemData {
    int m_iType = 0;
    int64_t m_tBornTick = 0;
    int m_iDuration = 0;
    std::string m_strLocalSipName;
    std::string m_strLocalSipServer;
    std::string m_strRemoteSipName;
    std::string m_strRemoteSipServer;
    std::string m_strRemoteDisplayName;
    std::string m_strForwardToNumber;
    std::string m_strForwardToServer;
    std::string m_strForwardToName;
};

enum ELedgerDefaultIconType {
    LEDGER_ICON_PLACED = 0,
    LEDGER_ICON_MISSED = 1,
    LEDGER_ICON_RECEIVED = 2,
    LEDGER_ICON_FORWARDED = 3,
};
