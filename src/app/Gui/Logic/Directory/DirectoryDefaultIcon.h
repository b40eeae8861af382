// The directory's default icons, set by the phone shell from its theme.
#pragma once
#include <string>

enum EDirectoryDefaultIconType {
    DIRECTORY_ICON_CONTACT = 0,
    DIRECTORY_ICON_GROUP = 1,
    DIRECTORY_ICON_PHOTO = 2,
};

// Stores the path for the type, replacing an earlier one.
void Directory_SetDefaultIcon(EDirectoryDefaultIconType type, const std::string& path);
// The stored path, "" when none was stored.
std::string Directory_GetDefaultIcon(EDirectoryDefaultIconType type);
