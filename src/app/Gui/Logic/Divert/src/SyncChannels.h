// One run of the synchronisation channels over a forward or DND data: in
// the order feature synchronisation, feature codes, action URL, each only
// when asked for and (pending or forced); each one that ran is cleared from
// the pending bits when clearEach is set.
#pragma once
#include "FWDData.h"

template <class Data>
void RunSyncChannels(Data& data, int flags, int line, int force, int clearEach) {
    struct Channel {
        int bit;
        int (Data::*send)(int);
    };
    const Channel channels[] = {
        {DIVERT_SYNC_FEATURE_SYNC, &Data::SendFeatureSync},
        {DIVERT_SYNC_FEATURE_CODE, &Data::SendFeatureCode},
        {DIVERT_SYNC_ACTION_URL, &Data::SendActionURL},
    };
    for (const Channel& channel : channels) {
        if ((flags & channel.bit) == 0) continue;
        if ((data.GetSyncSendTypes() & channel.bit) == 0 && force == 0) continue;
        (data.*channel.send)(line);
        if (clearEach != 0) data.RemoveSyncSendTypes(channel.bit);
    }
}
