// The Sundry library's log module, named once for all of its files.
#pragma once
#include "app_log.h"

namespace NS_SUNDRY {

const int kSundryModule = 22;

}  // namespace NS_SUNDRY
