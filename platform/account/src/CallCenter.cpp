/*
 * Counts calls of the after-login step and returns a scripted answer, both kept in atomics so no
 * lock is needed.
 */
#include "CallCenter.h"

#include <atomic>

#include "AccountStore.h"
#include "account_testing.h"
#include "callcenter_testing.h"

namespace {
std::atomic<bool> g_afterLoginResult{true};
std::atomic<int> g_afterLoginCalls{0};
}  // namespace

bool ACD_ProcessAfterLogin() {
    ++g_afterLoginCalls;
    return g_afterLoginResult;
}

namespace acctest {
void setAcdAfterLoginResult(bool result) { g_afterLoginResult = result; }
int acdAfterLoginCalls() { return g_afterLoginCalls; }
namespace detail {
// Also clears the scripted feature states and recorded requests.
void resetCallCenter() {
    callcentertest::reset();
    g_afterLoginResult = true;
    g_afterLoginCalls = 0;
}
}  // namespace detail
}  // namespace acctest
