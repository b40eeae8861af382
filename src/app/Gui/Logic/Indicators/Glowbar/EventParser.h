// Reads the lamp events of the resource file.
#pragma once
#include <string>

#include "GlowbarEvents.h"

namespace glowbar {

class CEventParser {
public:
    // Fills the name table, then the map from the file; the first occurrence
    // of a type stays. True when the file loaded and its root has an "event".
    static bool Parse(const std::string& path, tEventMap& map);
    // The same over a document already in memory (for the fuzz target).
    static bool ParseBuffer(const void* data, size_t size, tEventMap& map);
};

}  // namespace glowbar
