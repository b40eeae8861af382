/*
 * Keeps one atomic flag that tests script and the test-mode query reads; a reset turns it off.
 */
#include <atomic>

#include "TestMode.h"
#include "ui_record.h"
#include "ui_testing.h"

namespace {
std::atomic<bool> g_running{false};
}  // namespace

bool TestMode_IsTestRunning() { return g_running.load(); }

void uitest::setTestRunning(bool running) { g_running.store(running); }

void uiinternal::resetTestMode() { g_running.store(false); }
