/*
 * Counts key presses in one atomic that is never set back.
 */
#include <atomic>

#include "VoiceEHS.h"

namespace {
std::atomic<int> g_presses{0};
}

void voice_EHSOnKeyPressed() { ++g_presses; }

namespace voicetest {
int ehsKeyPresses() { return g_presses.load(); }
}  // namespace voicetest
