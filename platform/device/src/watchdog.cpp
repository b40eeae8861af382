/*
 * Keeps an in-memory list of watchdog calls in place of driving a timer. Feed and close append to
 * the one list, so their relative order survives, and a mutex lets them come from different
 * threads.
 */
#include <mutex>

#include "devWatchdog.h"
#include "device_internal.h"
#include "device_testing.h"
#include "orl_recording.h"

namespace {
std::mutex g_mu;
std::vector<devtest::WatchdogCall> g_calls;
}  // namespace

void feed_watch_dog(int interval) {
    // Checked before the lock, so with recording off the call neither waits nor grows the list.
    if (!orl::isRecording()) return;
    std::lock_guard<std::mutex> lock(g_mu);
    g_calls.push_back({false, interval});
}

void close_watch_dog() {
    if (!orl::isRecording()) return;
    std::lock_guard<std::mutex> lock(g_mu);
    // A close carries no interval and is stored with 0; the flag is what tells it from a feed.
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
