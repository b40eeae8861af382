/*
 * Finds the ini file and section of a key by a linear, case-sensitive search of a fixed table; the
 * result points to static data.
 */
#include "IniKeys.h"

#include <cstring>

namespace configparser {

namespace {

const IniPlace kWatchDog = {"/config/system/system.ini", "WatchDog"};

const struct {
    const char* key;
    const IniPlace* place;
} kKeys[] = {
    {"EnableWatchDog", &kWatchDog},
    {"WatchDogTime", &kWatchDog},
};

}  // namespace

const IniPlace* IniPlaceOf(const std::string& key) {
    for (const auto& entry : kKeys) {
        if (key == entry.key) {
            return entry.place;
        }
    }
    return nullptr;
}

}  // namespace configparser
