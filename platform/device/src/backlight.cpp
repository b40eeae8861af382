/*
 * Keeps the backlight levels in call order for tests to read back, under a lock of its own.
 */
#include <mutex>

#include "devBacklight.h"
#include "device_internal.h"
#include "device_testing.h"
#include "orl_recording.h"

namespace {
std::mutex g_mu;
std::vector<int> g_levels;
}  // namespace

void dev_set_backlight_level(int percent) {
    // Outside recording the level is dropped, so the list does not grow.
    if (!orl::isRecording()) return;
    std::lock_guard<std::mutex> lock(g_mu);
    g_levels.push_back(percent);
}

namespace devtest {
std::vector<int> backlightLevels() {
    std::lock_guard<std::mutex> lock(g_mu);
    return g_levels;
}
}  // namespace devtest

void devinternal::resetBacklight() {
    std::lock_guard<std::mutex> lock(g_mu);
    g_levels.clear();
}
