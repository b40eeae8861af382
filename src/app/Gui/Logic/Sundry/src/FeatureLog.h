// Logging of the feature-code and feature-synchronisation code.
#pragma once
#include <string>

#include "SundryLog.h"

namespace NS_SUNDRY {

// At most max bytes of an outside text, marked when cut, for a log line.
std::string BoundedForLog(const std::string& text, size_t max = 512);

}  // namespace NS_SUNDRY
