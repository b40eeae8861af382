/*
 * Answers an empty list and holds no state to clear.
 */
#include "ProkeyPartsDouble.h"

namespace prokey_double {
std::vector<std::string> partCalls() { return {}; }
void clearPartCalls() {}
}  // namespace prokey_double
