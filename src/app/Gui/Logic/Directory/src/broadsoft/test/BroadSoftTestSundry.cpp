// The last-error registry of the Sundry library, as far as these tests need
// it while that library does not offer it yet: the id stored, the previous
// one returned.
#include <atomic>

#include "BroadSoftOutside.h"

namespace {
std::atomic<int> g_lastError(0);
}

int Sundry_SetErrorId(int id) { return g_lastError.exchange(id); }
