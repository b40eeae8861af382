// The library's one name table; its definition sits with the other statics
// so that they are built and torn down in a known order.
#pragma once
#include <map>
#include <string>

#include "Glowbar.h"

namespace glowbar {
std::map<std::string, LAMP_EVENTTYPE>& nameTable();
}  // namespace glowbar
