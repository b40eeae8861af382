// Call sessions of the talk logic stand-in: a scripted yes or no.
#include <atomic>

#include "talkLogic.h"

namespace {
std::atomic<bool> g_sessionExists(false);
}

bool talkLogic_SessionExist(bool filter) {
    (void)filter;
    return g_sessionExists.load();
}

namespace talktest {
void setSessionExist(bool exists) { g_sessionExists.store(exists); }
}  // namespace talktest
