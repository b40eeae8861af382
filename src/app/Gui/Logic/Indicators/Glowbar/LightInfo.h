// The events asserted on each lamp, kept in priority order.
#pragma once
#include <list>
#include <utility>
#include <vector>

#include "GlowbarEvents.h"

namespace glowbar {

struct tAttrStruct {
    int priority;
    int lightTime;
    int darkTime;
    LAMP_EVENTTYPE type;
};

struct tLightInfo {
    int lamp = -1;
    std::list<tAttrStruct> events;  // the first one wins
};

typedef std::vector<tLightInfo*> tLightInfoList;

// a before b when a's priority number is smaller.
bool comparePri(const tAttrStruct& a, const tAttrStruct& b);

class CLightInfoTreater {
public:
    // Never null: a lamp without a list gets one.
    static tLightInfo* GetLightInfo(int lamp, tLightInfoList& list);
    // (lightTime, darkTime) of the lamp's winning event; (-1, -1) for none.
    static std::pair<int, int> GetHighestTime(int lamp, tLightInfoList& list);
    // An event already listed is updated in place, else it enters at the front.
    static bool Push(tLightInfo* info, const tEventUnit& unit, LAMP_EVENTTYPE type);
    // Removes the first event of the type and switches the lamp off if it did.
    static bool PopUp(tLightInfo* info, const tEventUnit& unit, LAMP_EVENTTYPE type);
    static void SortList(std::list<tAttrStruct>& events);
    static void TreatLightEvent(LAMP_EVENTTYPE type, const tEventUnit& unit, tLightInfoList& list,
                                bool remove);
};

}  // namespace glowbar
