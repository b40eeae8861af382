// A parsed BLF-list notification: its members, in the order the body named
// them, each with its BLF status.
#pragma once
#include "ZQList.h"
#include "_chString.h"

struct BLF_DATE {
    typedef ORL_StringHelper::chReferenceStringT<char> Text;
    Text name;
    Text number;
    Text extension;
    char status = 3;
    Text remote_display;
    Text remote_number;
};

class CBLFListParse {
public:
    typedef ORL_StringHelper::chReferenceStringT<char> Text;

    CBLFListParse();
    ~CBLFListParse();
    CBLFListParse(const CBLFListParse&) = delete;
    CBLFListParse& operator=(const CBLFListParse&) = delete;

    // False when the body holds no list document (nothing is parsed then).
    bool Parse(const char* body);
    // The i-th member, or null.
    BLF_DATE* GetInfo(int i);
    // The strongest status of every member with that number (3 when none).
    char GetStatus(const Text& number);
    // 1 for a complete list, 0 for a partial update.
    int IfFullList() const { return m_iFullState; }
    void Release();

    ZQList<BLF_DATE*> m_listData;
    int m_iFullState;
};
