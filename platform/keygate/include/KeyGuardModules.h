// The keyguard's answer whether a kind of input is allowed now.
#pragma once

// Module 1 with sub-module 0 are the programmable keys; true: presses allowed.
bool keyGuard_IsEnableModuld(int module, int subModule);
