// Plain records of the local directory, handed to and from the UI and the
// other libraries (call log, menus, remote and BroadSoft directories).
#pragma once
#include <list>
#include <string>

// A contact as the UI and the other libraries see it.
struct ContactGeneralItemData {
    std::string m_strDisplayName;
    std::string m_strGroupName;  // display name of the contact's group
    std::string m_strOfficeNumber;
    std::string m_strMobileNumber;
    std::string m_strOtherNumber;
    std::string m_strRing;   // file path
    std::string m_strPhoto;  // file path
    int m_iLine;
    int m_iSelectedPhoto;

    ContactGeneralItemData() { Reset(); }
    void Reset() {
        m_strDisplayName.clear();
        m_strGroupName.clear();
        m_strOfficeNumber.clear();
        m_strMobileNumber.clear();
        m_strOtherNumber.clear();
        m_strRing.clear();
        m_strPhoto.clear();
        m_iLine = 0;
        m_iSelectedPhoto = 0;
    }
};

// A group as the UI sees it.
struct ContactGroupData {
    std::string m_strDisplayName;
    std::string m_strRing;  // file path

    ContactGroupData() { Reset(); }
    void Reset() {
        m_strDisplayName.clear();
        m_strRing.clear();
    }
};

// A group row for the menus.
struct ContactGroupSimpleData {
    std::string m_strDisplayName;
    int m_iGroupId;

    ContactGroupSimpleData() { Reset(); }
    void Reset() {
        m_strDisplayName.clear();
        m_iGroupId = -1;
    }
};

// One (name, number) pair.
struct SuperSearchItemData {
    std::string m_strName;
    std::string m_strNumber;

    SuperSearchItemData() { Reset(); }
    SuperSearchItemData(const std::string& name, const std::string& number)
        : m_strName(name), m_strNumber(number) {}
    void Reset() {
        m_strName.clear();
        m_strNumber.clear();
    }
};

// Asks the call log to name the entries of up to three numbers; the three
// numbers are equivalent, unused slots stay empty, and an empty display name
// makes the call log forget the name of those numbers.
struct LedgerUpdateData {
    std::string m_strOfficeNumber;
    std::string m_strMobileNumber;
    std::string m_strOtherNumber;
    std::string m_strDisplayName;

    LedgerUpdateData() { Reset(); }
    LedgerUpdateData(const std::string& office, const std::string& mobile, const std::string& other,
                     const std::string& name)
        : m_strOfficeNumber(office),
          m_strMobileNumber(mobile),
          m_strOtherNumber(other),
          m_strDisplayName(name) {}
    void Reset() {
        m_strOfficeNumber.clear();
        m_strMobileNumber.clear();
        m_strOtherNumber.clear();
        m_strDisplayName.clear();
    }
};

// One page of a local search, in the paged form the UI reads: the caller sets
// the begin index and the count, the search writes the rows, key and total.
struct ContactGeneralSearchItemListData {
    std::list<ContactGeneralItemData> m_listItems;
    std::string m_strKey;
    int m_iBeginIndex;
    int m_iCount;
    int m_iTotal;

    ContactGeneralSearchItemListData() { Reset(); }
    void Reset() {
        m_listItems.clear();
        m_strKey.clear();
        m_iBeginIndex = 0;
        m_iCount = 0;
        m_iTotal = 0;
    }
};
