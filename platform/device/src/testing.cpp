/*
 * Fans one reset call out to the LED, backlight, network, watchdog and input-hook parts.
 */
#include "device_internal.h"
#include "device_testing.h"

void devtest::reset() {
    devinternal::resetLed();
    devinternal::resetBacklight();
    devinternal::resetNetwork();
    devinternal::resetWatchdog();
    devinternal::resetInputHook();
}
