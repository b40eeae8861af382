// The voice channel stand-in: a scripted headset adapter index.
#include <atomic>

#include "VoiceChannel.h"

namespace {
std::atomic<int> g_ehsIndex(-1);
}

int voice_GetEHSIndex() { return g_ehsIndex.load(); }

namespace voicetest {
void setEHSIndex(int index) { g_ehsIndex.store(index); }
}  // namespace voicetest
