// Logging of the feature-code and feature-synchronisation code.
#pragma once
#include <string>

#include "app_log.h"

namespace NS_SUNDRY {

const int kFeatureLogModule = 22;

// At most max bytes of an outside text, marked when cut, for a log line.
std::string BoundedForLog(const std::string& text, size_t max = 512);

}  // namespace NS_SUNDRY
