// The records of the ini-section monitor: the watched section and the member
// to call when it changes.
#pragma once
#include <string>

#include "orl_thread.h"

// The message handed to a monitor's member after its section changed;
// wParam is 0, lParam 0.
#define ORL_MSG_REGISTRY_CHANGED 0x8131

namespace ORL_RegistryHelper {

struct regSection {
    std::string strFile;     // phone path of the ini file
    std::string strSection;  // section name (compared exactly, as the ini files do)
};

}  // namespace ORL_RegistryHelper

namespace ORL_MsgQueueHelper {

struct msgEntryPair {
    chMsgProcesser* pTarget;
    msgProcFunc pMember;
    msgThread hThread;  // the thread that asked: the member runs there
};

}  // namespace ORL_MsgQueueHelper
