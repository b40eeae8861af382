// The settings library's current display levels.
#pragma once

// Contrast level of the display, 1 to 10.
int Setting_GetCurrentContrastLevel();
// Backlight level, 0 to 10.
int Setting_GetCurrentBacklightLevel();
