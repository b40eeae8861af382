// What the programmable-key double was asked, and the expansion modules it
// pretends are attached.
#pragma once
#include <string>
#include <vector>

#include "ProkeyApi.h"

namespace prokey_double {

// The attached modules: their kind (255: none) and count.
void setEXP(PROKEY_MODULE_TYPE type, int count);
// Names of the light refreshes called, in order ("prokey_UpdateFWDLight", ...).
std::vector<std::string> calls();
// Arguments of prokey_UpdateStatusByDNDOrFWDChanged.
std::vector<int> relabelledAccounts();
// No modules, nothing recorded.
void reset();

}  // namespace prokey_double
