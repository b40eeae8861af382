// The voice channel stand-in: a scripted headset adapter index and Bluetooth
// mode, and the channel switches asked for.
#include <atomic>
#include <mutex>

#include "VoiceChannel.h"
#include "orl_recording.h"

namespace {
std::atomic<int> g_ehsIndex(-1);
std::atomic<bool> g_bluetooth(false);
std::mutex g_lock;
std::vector<int> g_switches;
}  // namespace

int voice_GetEHSIndex() { return g_ehsIndex.load(); }

bool voice_IsBluetoothMode() { return g_bluetooth.load(); }

void voice_SwitchChannel(CHANNEL_MODE mode) {
    if (!orl::isRecording()) return;
    std::lock_guard<std::mutex> guard(g_lock);
    g_switches.push_back(mode);
}

namespace voicetest {
void setEHSIndex(int index) { g_ehsIndex.store(index); }

void setBluetoothMode(bool on) { g_bluetooth.store(on); }

std::vector<int> switches() {
    std::lock_guard<std::mutex> guard(g_lock);
    return g_switches;
}

void reset() {
    g_bluetooth.store(false);
    std::lock_guard<std::mutex> guard(g_lock);
    g_switches.clear();
}
}  // namespace voicetest
