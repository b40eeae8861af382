// The ini-section monitor: calls a member of a message processor, on the
// thread that asked, after a watched section of an ini file was written.
#pragma once
#include "_chList.h"
#include "orl_tmpl_registry.h"

namespace ORL_RegistryHelper {

class chRegistryMonitor
    : public ORL_ListHelper::chMapList_dynamic<regSection*, ORL_MsgQueueHelper::msgEntryPair*, 16> {
public:
    chRegistryMonitor() {}
    // Stops watching first, so no member runs for a monitor that is gone.
    ~chRegistryMonitor() { RemoveAllSections(); }
    chRegistryMonitor(const chRegistryMonitor&) = delete;
    chRegistryMonitor& operator=(const chRegistryMonitor&) = delete;

    // After each change of a value of [section] of the ini file (a phone
    // path), made by this process or another one, member runs on the calling
    // thread's queue with ORL_MSG_REGISTRY_CHANGED; a write that changes no
    // value calls nobody. Asking
    // again for the same section replaces the member. False for null or
    // empty arguments. The monitor is used on one thread and destroyed there
    // or after that thread stopped.
    bool MonitorSection(const char* file, const char* section,
                        ORL_MsgQueueHelper::chMsgProcesser* target,
                        ORL_MsgQueueHelper::msgProcFunc member);
    void RemoveAllSections();
};

}  // namespace ORL_RegistryHelper
