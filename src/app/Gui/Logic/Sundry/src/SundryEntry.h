// The library's handler of configuration changes.
#pragma once
#include "orl_msg.h"

// Hands a changed configuration section to the manager that owns it,
// creating the manager first if needed. The sub-code-11 result for 11, else 0.
int ProcessConfigChangeMSG(ORL_MsgQueueHelper::msgObject& msg);
