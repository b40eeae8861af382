// Each area of the stand-in keeps its own state behind its own lock;
// devtest::reset() calls these.
#pragma once

namespace devinternal {
void resetLed();
void resetBacklight();
void resetNetwork();
void resetWatchdog();
void resetInputHook();
}  // namespace devinternal
