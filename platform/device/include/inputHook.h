// The global key input of the phone: keys injected here reach the UI as if
// pressed on the keypad.
#pragma once

void inputHook_SendKey(int key, bool pressed);
void inputHook_EnableHook(int enable);
