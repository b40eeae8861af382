// The option record every caller hands to the talk logic's call-out. Callers
// construct it with its defaults and set only what they need; the fields
// without a use in this system are read by the talk logic alone.
#pragma once
#include "_chString.h"

struct CallOut_Param {
    // The key's phone-wide number for a dialog pickup, otherwise -1.
    int m_nDialogPickupKey;
    bool m_bIntercom;
    ORL_StringHelper::chReferenceStringT<char> m_strTag;
    bool m_bFlag;
    // 1 for pickup and group-pickup calls.
    int m_nPickUp;
    ORL_StringHelper::chReferenceStringT<char> m_strTag2;
    // The conference code of a Meet-me call.
    ORL_StringHelper::chReferenceStringT<char> m_strExtension;

    CallOut_Param() : m_nDialogPickupKey(-1), m_bIntercom(false), m_bFlag(true), m_nPickUp(-1) {}
};
