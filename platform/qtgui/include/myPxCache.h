// The pixmap cache: images of the style, registered by id before the first
// widget is drawn.
#pragma once
#include <string>

class myPxCache {
public:
    // Keeps the phone path for the id (a later registration replaces it);
    // false, with a warning, when the image cannot be read.
    static bool RegisterImage(int id, const std::string& path);
    static std::string GetImagePath(int id);
};
