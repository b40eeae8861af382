// The lamp event vocabulary and one configured event.
#pragma once
#include <map>
#include <string>

#include "Glowbar.h"

namespace glowbar {

// Trace module of the library.
const int GLOWBAR_LOG_MODULE = 56;

struct tEventUnit {
    int priority = -1;   // lower number wins
    int lightTime = -1;  // ms
    int darkTime = -1;   // ms
    int LampID = -1;     // lamp number = LED bit number
};

typedef std::map<LAMP_EVENTTYPE, tEventUnit> tEventMap;

// Fills the name table with the 36 event names (cleared first).
void _InitKmap();
// The event of a resource name, 0 when the name is unknown.
LAMP_EVENTTYPE _GetEventTypeByStr(const std::string& name);
// The leading decimal number of text; -1 for null, empty or no number.
int _StrToInt(const char* text);
// For "Custom" only: the poster's lamp and times replace the unit's.
void _TestCustomAndSet(LAMP_EVENTTYPE type, int lamp, int lightTime, int darkTime, tEventUnit& unit);
// The LED mask bit of a lamp; lamps outside 0 to 31 have none.
inline int _LampBit(int lamp) { return (lamp >= 0 && lamp <= 31) ? static_cast<int>(1u << lamp) : 0; }

}  // namespace glowbar
