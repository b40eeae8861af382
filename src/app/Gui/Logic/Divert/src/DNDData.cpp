/*
 * Keeps one DND state with its on and off codes, and collects in m_iSyncSendTypes what still has
 * to be told to the outside. SetDNDData adds those flags, SendSyncStatus hands the object to the
 * channel runner, and the other Send methods report the state as it stands when they are called.
 */
#include "DNDData.h"

#include "ActionURL.h"
#include "DivertEI.h"
#include "DivertLog.h"
#include "ServerReports.h"
#include "SyncChannels.h"
#include "FWDData.h"
#include "SundryFeatureSync.h"

CDNDData::CDNDData() : m_iOn(0), m_iChanged(0), m_iSyncSendTypes(0) {}

int CDNDData::SetDNDData(int on, const char* onCode, const char* offCode) {
    // Describes this call alone, while m_iSyncSendTypes is only added to, so an earlier change
    // that is still unsent is not lost.
    m_iChanged = 0;
    if (on != m_iOn) {
        m_iOn = on;
        m_codes.SetSendFlag(on);
        m_iChanged = 1;
        m_iSyncSendTypes |= DIVERT_SYNC_ALL;
    }
    if (m_codes.SetOnCode(onCode)) m_iChanged = 1;
    if (m_codes.SetOffCode(offCode)) m_iChanged = 1;
    // New codes with the same state ask for the feature-code channel alone; a switch has already
    // asked for all channels above.
    if (m_iChanged != 0) m_iSyncSendTypes |= DIVERT_SYNC_FEATURE_CODE;
    return m_iChanged;
}

int CDNDData::SendSyncStatus(int flags, int line, int force, int clearEach) {
    DIVERT_LOG(6, "CDNDData::SendSyncStatus([%d],[%d],[%d]) [%d]\n", flags, line, force,
               m_iSyncSendTypes);
    if (flags == 0) return 0;
    RunSyncChannels(*this, flags, line, force, clearEach);
    return 1;
}

int CDNDData::SendFeatureSync(int line) {
    NS_DIVERT::ReportFeatureSync(FEATURE_SYNC_DND, line, nullptr);
    return 1;
}

int CDNDData::SendFeatureCode(int line) {
    // The code follows the present state, so a forced repeat without a change still sends the
    // matching one.
    if (m_iOn != 0) {
        CFeatureCode::GetInstance()->SendOnCode(line, m_codes);
    } else {
        CFeatureCode::GetInstance()->SendOffCode(line, m_codes);
    }
    return 1;
}

int CDNDData::SendActionURL(int line) {
    // Unlike forward, the state goes out every time, changed or not.
    ActionUrlData data;
    NS_DIVERT::ReportActionUrl(m_iOn != 0 ? 18 : 19, line, data);
    return 1;
}
