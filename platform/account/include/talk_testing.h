// What the talk stand-in was asked besides the call-outs, and the hook that
// sees each call-out's option record. Thread-safe.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "talkCallOut.h"
#include "talkLogic.h"

namespace talktest {

// Nothing recorded, call-outs answer 1, no session, no hook.
void reset();
// "talkLogic_CallReturn()", "talkLogic_EnterDialUI(<text>,<account>,<type>)",
// "talkLogic_RestartWaitPaging()".
std::vector<std::string> calls();
// Called for every call-out with its option record (null when none), on the
// calling thread, while the record still exists.
void setCallOutHook(std::function<void(const CallOutCall&, const CallOut_Param*)> hook);

}  // namespace talktest
