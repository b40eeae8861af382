// The shared-call-appearance library's status screen of an account.
#pragma once

// Non-zero when it showed the status of that account.
int bsSCA_ShowSCAStatus(int account);
