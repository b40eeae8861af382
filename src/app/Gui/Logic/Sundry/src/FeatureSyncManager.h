// The hub of the server feature synchronisation.
#pragma once
#include "orl_msg.h"

class CAccount;

namespace NS_SUNDRY {

template <class T>
class CSundryInstanceGuard;

class CFeatureSyncManager {
public:
    static CFeatureSyncManager* GetInstance();
    static void ReleaseInstance();

    bool MyInit();
    void MyFinal();

    // 0xA0022 (subscription result) and 0xA0023 (feature notification); 0.
    int OnSipMessage(ORL_MsgQueueHelper::msgObject& msg);
    // Sub-code 37: switching the feature off forgets every subscription and
    // every line's sync state; 0.
    int OnConfigChange(ORL_MsgQueueHelper::msgObject& msg);

    bool PostSyncMessageToServer(int kind, int account, void* data);
    bool MySyncAccount(CAccount* account, int kind, void* data);
    void MyParseSyncFromXmlData(ORL_MsgQueueHelper::msgObject& msg);

private:
    friend class CSundryInstanceGuard<CFeatureSyncManager>;
    CFeatureSyncManager() = default;
    static CFeatureSyncManager* s_pInstance;
};

int ProcessFeatureSyncSIPMSG(ORL_MsgQueueHelper::msgObject& msg);

}  // namespace NS_SUNDRY
