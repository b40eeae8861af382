// Hot desking: the log-in page that takes the phone over for another user.
#pragma once

bool hotDesking_Enter(void* data, int index);
