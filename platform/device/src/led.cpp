/*
 * Keeps the LED masks in call order for tests to read back, repeated masks included, under a lock
 * of its own.
 */
#include <mutex>

#include "devLed.h"
#include "device_internal.h"
#include "device_testing.h"
#include "orl_recording.h"

namespace {
std::mutex g_mu;
std::vector<int> g_writes;
}  // namespace

void dev_set_led_status(int mask) {
    // Outside recording the mask is dropped, so the list does not grow.
    if (!orl::isRecording()) return;
    std::lock_guard<std::mutex> lock(g_mu);
    g_writes.push_back(mask);
}

namespace devtest {
std::vector<int> ledWrites() {
    std::lock_guard<std::mutex> lock(g_mu);
    return g_writes;
}
}  // namespace devtest

void devinternal::resetLed() {
    std::lock_guard<std::mutex> lock(g_mu);
    g_writes.clear();
}
