/*
 * Keeps injected keys in call order, and the latest hook setting, for tests to read back; one lock
 * guards both.
 */
#include <mutex>

#include "device_internal.h"
#include "device_testing.h"
#include "inputHook.h"
#include "orl_recording.h"

namespace {
std::mutex g_mu;
std::vector<devtest::KeyCall> g_keys;
int g_enabled = -1;
}  // namespace

void inputHook_SendKey(int key, bool pressed) {
    if (!orl::isRecording()) return;
    std::lock_guard<std::mutex> lock(g_mu);
    g_keys.push_back({key, pressed});
}

void inputHook_EnableHook(int enable) {
    // Stored even while nothing is recorded, unlike the keys: it is one value that each call
    // overwrites, so it cannot grow.
    std::lock_guard<std::mutex> lock(g_mu);
    g_enabled = enable;
}

namespace devtest {
std::vector<KeyCall> injectedKeys() {
    std::lock_guard<std::mutex> lock(g_mu);
    return g_keys;
}
int hookEnabled() {
    std::lock_guard<std::mutex> lock(g_mu);
    return g_enabled;
}
}  // namespace devtest

void devinternal::resetInputHook() {
    std::lock_guard<std::mutex> lock(g_mu);
    g_keys.clear();
    g_enabled = -1;
}
