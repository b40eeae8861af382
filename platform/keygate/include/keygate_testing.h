// Scripting the keyguard check and the shared-line status screen.
#pragma once
#include <vector>

namespace keygatetest {
// Presses allowed, SCA answer 0, nothing recorded.
void reset();
void setKeysAllowed(bool allowed);
void setSCAAnswer(int answer);
// Accounts whose SCA status was asked for, in order.
std::vector<int> scaShown();
}  // namespace keygatetest
