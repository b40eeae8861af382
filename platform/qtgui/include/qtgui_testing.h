// What the Qt-side stand-ins were asked, in order ("LoadTheme(/phone/...)",
// "RegisterImage(1,/phone/...)", ...), while recording is on. Thread-safe.
#pragma once
#include <string>
#include <vector>

namespace qtguitest {
std::vector<std::string> calls();
void reset();
}  // namespace qtguitest
