// Default icon paths that the phone shell hands the library at start-up.
#pragma once
#include <string>

enum ESundryDefaultIconType : int {
    SUNDRY_DEFAULT_ICON_CONTACT_IMAGE = 0,
};

// Stores path under type, replacing an earlier one.
void Sundry_SetDefaultIcon(ESundryDefaultIconType type, const std::string& path);
// The stored path, or the empty text when none was stored.
std::string Sundry_GetDefaultIcon(ESundryDefaultIconType type);
