// The forward settings of one scope (the whole phone or one line): three
// kinds, what changed since the last load, and which synchronisation
// channels still have to report.
#pragma once
#include <string>

#include "DivertApi.h"

// The codes handed into SetForwardElem: on code, then off code.
struct Code_Info_s {
    std::string m_strOnCode;
    std::string m_strOffCode;
};

// Channels of a change report (also the pending bits).
enum DivertSyncChannel {
    DIVERT_SYNC_ACTION_URL = 1,
    DIVERT_SYNC_FEATURE_CODE = 2,
    DIVERT_SYNC_FEATURE_SYNC = 4,
    DIVERT_SYNC_ALL = 255,
};

class CFWDData {
public:
    CFWDData();
    virtual ~CFWDData();

    // Null, with a warning, for anything but 1, 2 or 4.
    const FWDElem* GetForwardElem(ForwardType type) const;
    FWDElem* GetForwardElemW(ForwardType type);
    static bool IsValidFWDType(int type);

    // Mask of the kinds that are on.
    int GetForwardType() const;
    int GetChangedType() const { return m_iChangedTypes; }
    int GetRemainType() const { return m_iRemainTypes; }
    int GetSyncSendTypes() const { return m_iSyncSendTypes; }
    // Remembers the current mask and forgets what changed; 1.
    int RemainFwdType();
    void AddSyncSendTypes(int types) { m_iSyncSendTypes |= types; }
    void RemoveSyncSendTypes(int types) { m_iSyncSendTypes &= ~types; }

    // Changes one kind; null arguments leave their part alone. Refused whole
    // (false, nothing applied) when it would enable a kind without any
    // target, or when the target is not safe to store. True when anything
    // changed.
    bool SetForwardElem(ForwardType type, int enable, const char* target, Code_Info_s* codes,
                        const int* rings);

    // Runs the asked channels that are pending (or all asked when forced)
    // for one line; clears each one that ran when clearEach is set.
    int SendSyncStatus(int flags, int line, int force, int clearEach);
    int SendFeatureSync(int line);
    int SendFeatureCode(int line);
    int SendActionURL(int line);

private:
    int m_iChangedTypes;
    int m_iRemainTypes;
    int m_iSyncSendTypes;
    FWDElem m_elemAlways;
    FWDElem m_elemBusy;
    FWDElem m_elemNoAnswer;
};
