/*
 * Leaves the percent-encoding to the shared CommonAPI routine.
 */
#include "BroadSoftEncode.h"

#include "CommonAPI.h"

namespace NS_DIRECTORY {

std::string BsftPercentEncode(const std::string& text) { return CommonAPI_PercentEncode(text); }

}  // namespace NS_DIRECTORY
