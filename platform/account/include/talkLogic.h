// The talk logic's view of calls, as far as the logic libraries ask it.
#pragma once

// Whether any call session exists; the argument is the talk logic's own
// filter flag, passed through.
bool talkLogic_SessionExist(bool filter);
// Lets a paging call that waited while the phone was not to be disturbed ring
// again.
void talkLogic_RestartWaitPaging();

namespace talktest {
// Scripts the answer of talkLogic_SessionExist (false after start).
void setSessionExist(bool exists);
}  // namespace talktest
