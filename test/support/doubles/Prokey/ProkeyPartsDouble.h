// What the key-library double once answered for the parts of the key library
// not built yet. Every such part is built now; nothing is recorded any more.
#pragma once
#include <string>
#include <vector>

namespace prokey_double {

// Empty: the parts are the library's own.
std::vector<std::string> partCalls();
void clearPartCalls();

}  // namespace prokey_double
