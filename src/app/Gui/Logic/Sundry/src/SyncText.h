// Small text readers shared by the CSTA event processors.
#pragma once
#include <string>

namespace NS_SUNDRY {

// "true" or "false" in any letter case; false for anything else.
bool ParseCstaBoolean(const std::string& text, bool* value);
// The decimal number at the start of the text as atoi reads it (0 when there
// is none); values beyond int are clamped instead of overflowing.
int ParseLeadingInt(const std::string& text);

}  // namespace NS_SUNDRY
