#include <mutex>

#include "devWatchdog.h"
#include "device_internal.h"
#include "device_testing.h"

namespace {
std::mutex g_mu;
std::vector<devtest::WatchdogCall> g_calls;
}  // namespace

void feed_watch_dog(int interval) {
    std::lock_guard<std::mutex> lock(g_mu);
    g_calls.push_back({false, interval});
}

void close_watch_dog() {
    std::lock_guard<std::mutex> lock(g_mu);
    g_calls.push_back({true, 0});
}

namespace devtest {
std::vector<WatchdogCall> watchdogCalls() {
    std::lock_guard<std::mutex> lock(g_mu);
    return g_calls;
}
}  // namespace devtest

void devinternal::resetWatchdog() {
    std::lock_guard<std::mutex> lock(g_mu);
    g_calls.clear();
}
