// The voice channel library: which audio device carries the call.
#pragma once

// Index of the electronic hook switch headset adapter, -1 when none.
int voice_GetEHSIndex();

namespace voicetest {
// The answer of voice_GetEHSIndex (-1 after start).
void setEHSIndex(int index);
}  // namespace voicetest
