// LED lamps of the phone: one bit per LED, bit set = lit.
#pragma once

void dev_set_led_status(int mask);
