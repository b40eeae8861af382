/*
 * Keeps one process-wide recording flag, off at start, that threads share without locking.
 */
#include <atomic>

#include "orl_recording.h"

namespace {
std::atomic<bool> g_recording(false);
}  // namespace

void orl::setRecording(bool on) { g_recording.store(on, std::memory_order_relaxed); }

bool orl::isRecording() { return g_recording.load(std::memory_order_relaxed); }
