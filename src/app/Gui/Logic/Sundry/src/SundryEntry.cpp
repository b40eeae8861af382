// Start and stop of the library's long-lived services, and the dispatch of
// configuration changes to the managers that own each section.
#include "SundryEntry.h"

#include "AccountManager.h"
#include "CallWaiting.h"
#include "ContactImageManager.h"
#include "DivertApi.h"
#include "FeatureSyncManager.h"
#include "MediaSections.h"
#include "ProgrammableKeyManager.h"
#include "RingFileManager.h"
#include "StatusManager.h"
#include "Sundry.h"
#include "SundryLog.h"
#include "WallpaperManager.h"
#include "WatchDog.h"
#include "app_log.h"

namespace {
using NS_SUNDRY::kSundryModule;

// One named start or stop action. The plain function pointer accepts a lambda only if it captures
// nothing.
struct Step {
    const char* name;
    void (*run)();
};

// First and last message are equal in each call, so each covers exactly one message.
void RegisterHandlers() {
    OrlMsgHandler_RegisterMsgHandle(BROAD_MSG_CONFIG_CHANGE, BROAD_MSG_CONFIG_CHANGE,
                                    ProcessConfigChangeMSG);
    OrlMsgHandler_RegisterMsgHandle(ACCOUNT_STATE_CHANGED, ACCOUNT_STATE_CHANGED,
                                    ProcessAccountMSG);
}

// Must name the same messages and handlers as RegisterHandlers, or one of them stays active after
// the managers are released.
void UnregisterHandlers() {
    OrlMsgHandler_UnregisterMsgHandle(BROAD_MSG_CONFIG_CHANGE, BROAD_MSG_CONFIG_CHANGE,
                                      ProcessConfigChangeMSG);
    OrlMsgHandler_UnregisterMsgHandle(ACCOUNT_STATE_CHANGED, ACCOUNT_STATE_CHANGED,
                                      ProcessAccountMSG);
}

// The forward and DND library starts once the status list exists, and before
// the contact pictures and the fixed keys.
const Step kInitSteps[] = {
    {"watchdog thread", [] { CWatchDog::CreateWatchDogThread(); }},
    {"feature sync", [] { NS_SUNDRY::CFeatureSyncManager::GetInstance(); }},
    {"status list", [] { NS_SUNDRY::CStatusManager::GetInstance(); }},
    {"divert", [] { divert_Init(); }},
    {"contact images", [] { NS_SUNDRY::CContactImageManager::GetInstance(); }},
    {"programmable keys", [] { NS_SUNDRY::CProgrammableKeyManager::GetInstance(); }},
    {"handlers", RegisterHandlers},
};

// The handlers go first, so that no change arriving later can bring a
// released manager back.
const Step kFinalSteps[] = {
    {"handlers", UnregisterHandlers},
    {"feature sync", NS_SUNDRY::CFeatureSyncManager::ReleaseInstance},
    {"contact images", NS_SUNDRY::CContactImageManager::ReleaseInstance},
    {"status list", NS_SUNDRY::CStatusManager::ReleaseInstance},
    {"watchdog thread", CWatchDog::DestoryWatchDogThread},
};

// Takes the step count from the array, so a new row needs no other change. Steps return nothing,
// so a failed one does not stop those after it. Each name is logged before its step runs, which
// leaves the name of a step that hangs as the last one in the log.
template <size_t N>
void Run(const char* entry, const Step (&steps)[N]) {
    for (const Step& step : steps) {
        app_log(kSundryModule, 7, "%s: %s\n", entry, step.name);
        step.run();
    }
}
}  // namespace

// Only the ST_FEATURE branch passes its handler's result on; the other managers' results are
// dropped and 0 is returned.
int ProcessConfigChangeMSG(ORL_MsgQueueHelper::msgObject& msg) {
    if (msg.message != BROAD_MSG_CONFIG_CHANGE) return 0;
    switch (msg.wParam) {
        case ST_FEATURE:
            return ProcessCallWaitingConfig(msg);
        case ST_FEATURE_KEY_SYNC:
            NS_SUNDRY::CFeatureSyncManager::GetInstance()->OnConfigChange(msg);
            break;
        case ST_RING: {
            // On first use, GetInstance already lists the folders, and OnConfigChange then lists
            // them once more. Without a manager the change is dropped.
            NS_SUNDRY::CRingFileManager* manager = NS_SUNDRY::CRingFileManager::GetInstance();
            if (manager != nullptr) manager->OnConfigChange(msg);
            break;
        }
        case ST_WALLPAPER: {
            NS_SUNDRY::CWallpaperManager* manager = NS_SUNDRY::CWallpaperManager::GetInstance();
            if (manager != nullptr) manager->OnConfigChange(msg);
            break;
        }
        default:
            break;
    }
    return 0;
}

// The handlers are registered as the last step, so a configuration change reaches this dispatcher
// only after the other services were started.
void Sundry_Init() { Run("Sundry_Init", kInitSteps); }

// The watchdog thread was started first and is stopped last, so it runs while the managers are
// being released.
void Sundry_Final() { Run("Sundry_Final", kFinalSteps); }
