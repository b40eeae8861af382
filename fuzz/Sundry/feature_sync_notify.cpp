// The server's feature notification (0xA0023) on arbitrary bytes: the message
// block as the SIP side delivers it, with or without its NUL.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>

#include "AccountManager.h"
#include "account_testing.h"
#include "app_log.h"
#include "configParser.h"
#include "DivertApi.h"
#include "orl_recording.h"
#include "orl_testing.h"
#include "sipMsgDefine.h"
#include "src/FeatureSyncManager.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char root[] = "/tmp/fuzz_feature_sync_XXXXXX";
    if (mkdtemp(root) != nullptr) setenv("PHONE_ROOT", root, 1);
    app_log_set_output(APP_LOG_QUIET);
    orl::bindGuiThread();
    configParser_SetConfigInt("BroadsoftFeatureKeySync", 1);
    acctest::AccountSetup setup;
    setup.id = 0;
    acctest::addAccount(setup);
    NS_SUNDRY::CFeatureSyncManager::GetInstance();
    // The notifications reach the forward and DND library itself; nothing
    // needs a record of what it reports.
    orl::setRecording(false);
    divert_Init();
    // Its reports go out as in the running phone, not into its waiting list.
    divert_SetServicesUp(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ORL_MsgQueueHelper::msgObject msg(PHONE_MSG_FEATURE_SYNC_NOTIFY, 0, 0, data, size);
    NS_SUNDRY::CFeatureSyncManager::GetInstance()->OnSipMessage(msg);
    orl::clearNotifications();
    return 0;
}
