// Timers shared by thread timers and member timers.
#pragma once
#include "msg_internal.h"

namespace orl_internal {
bool setTimer(msgThreadImpl* q, UINT_PTR id, int ms, ORL_MsgQueueHelper::chThreadTimer* member);
bool killTimer(msgThreadImpl* q, UINT_PTR id);
bool killMemberTimer(ORL_MsgQueueHelper::chThreadTimer* member);
// Runs the member timer's call on the calling thread.
void callMemberTimer(ORL_MsgQueueHelper::chThreadTimer* member);
}  // namespace orl_internal
