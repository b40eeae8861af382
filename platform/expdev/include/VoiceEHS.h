// The voice library's side of the headset adapter's own key.
#pragma once

void voice_EHSOnKeyPressed();

namespace voicetest {
// Presses of the adapter's key passed on so far.
int ehsKeyPresses();
}  // namespace voicetest
