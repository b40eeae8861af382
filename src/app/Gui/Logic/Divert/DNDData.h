// The DND state of one scope (the whole phone or one line), its codes, and
// which synchronisation channels still have to report.
#pragma once
#include "FeatureCode.h"

class CDNDData {
public:
    CDNDData();

    int IsOn() const { return m_iOn; }
    int IsChanged() const { return m_iChanged; }
    const CCodeInfo& GetCodes() const { return m_codes; }
    int GetSyncSendTypes() const { return m_iSyncSendTypes; }

    // Changes state and codes (null codes are left alone); whether anything
    // changed. A change of the codes alone asks for the feature-code channel
    // only.
    int SetDNDData(int on, const char* onCode, const char* offCode);
    void AddSyncSendTypes(int types) { m_iSyncSendTypes |= types; }
    void RemoveSyncSendTypes(int types) { m_iSyncSendTypes &= ~types; }

    int SendSyncStatus(int flags, int line, int force, int clearEach);
    int SendFeatureSync(int line);
    int SendFeatureCode(int line);
    int SendActionURL(int line);

private:
    int m_iOn;
    int m_iChanged;
    CCodeInfo m_codes;
    int m_iSyncSendTypes;
};
