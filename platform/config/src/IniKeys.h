// Configuration keys that live in an ini file of their own: the programs
// that read that file (and watch its section) see what the configuration
// library writes, and the other way round.
#pragma once
#include <list>
#include <string>
#include <utility>

namespace configparser {

struct IniPlace {
    const char* file;  // phone path
    const char* section;
};

// Where the key lives; null for keys of the library's own file.
const IniPlace* IniPlaceOf(const std::string& key);

// Sets every pair, each where its key lives; false when a file could not be
// written (the pairs before it are set).
bool SetValues(const std::list<std::pair<std::string, std::string>>& changes);

}  // namespace configparser
