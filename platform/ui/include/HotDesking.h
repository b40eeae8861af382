// Hot desking: the log-in page that takes the phone over for another user.
#pragma once

bool hotDesking_Enter(void* data, int index);
// Starts hot desking; the answer is scripted (feature_testing.h), 1 unless set.
int hotDesking_Init();
