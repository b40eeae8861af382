// The voice channel library: which audio device carries the call.
#pragma once
#include <vector>

// Index of the electronic hook switch headset adapter, -1 when none.
int voice_GetEHSIndex();

// The channel modes are the library's own numbers.
typedef int CHANNEL_MODE;
// Whether the call's audio goes through the Bluetooth headset. Safe on any
// thread.
bool voice_IsBluetoothMode();
void voice_SwitchChannel(CHANNEL_MODE mode);

namespace voicetest {
// The answer of voice_GetEHSIndex (-1 after start).
void setEHSIndex(int index);
// The answer of voice_IsBluetoothMode (false after start).
void setBluetoothMode(bool on);
// The modes switched to, while recording is on.
std::vector<int> switches();
// Bluetooth mode off, no switch recorded.
void reset();
}  // namespace voicetest
