// Screen backlight of the phone, in percent (0 to 100).
#pragma once

void dev_set_backlight_level(int percent);
