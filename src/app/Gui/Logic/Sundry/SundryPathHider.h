// Media paths as stored in configuration and data files: the real folder of a
// media file is replaced by a short prefix ("Resource:", "Booked:", "Config:",
// "Default:") that stands for it.
#pragma once
#include <string>

// The media kind of a hidden path.
enum PHFileType : int {
    PHFileType_ContactImage = 1,
    PHFileType_Photo = 2,
    PHFileType_Ring = 3,
    PHFileType_Wallpaper = 4,
};

// Both change the caller's text as well as returning the result; a path that
// does not match (or a kind outside 1..4) comes back unchanged.
std::string Sundry_Real2Hide(std::string& path, PHFileType kind);
std::string Sundry_Hide2Real(std::string& path, PHFileType kind);
