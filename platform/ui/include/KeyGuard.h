// The keyguard: the keypad lock.
#pragma once

bool keyGuard_IsEnable();
bool keyGuard_IsLock();
// Locks (true) or unlocks the keypad; only while the keyguard is enabled.
bool keyGuard_Lock(bool lock);
