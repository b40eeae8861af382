/*
 * Keeps one event list per lamp number, sorted so that the event in front decides how the lamp
 * looks. TreatLightEvent finds or creates the list, adds or removes the event and sorts again if
 * something changed; GetHighestTime then reads the front.
 */
#include "LightInfo.h"

#include "GlowbarLamp.h"

namespace glowbar {

bool comparePri(const tAttrStruct& a, const tAttrStruct& b) { return a.priority < b.priority; }

tLightInfo* CLightInfoTreater::GetLightInfo(int lamp, tLightInfoList& list) {
    for (tLightInfo* info : list)
        if (info->lamp == lamp) return info;
    tLightInfo* info = new tLightInfo();
    info->lamp = lamp;
    list.push_back(info);
    return info;
}

std::pair<int, int> CLightInfoTreater::GetHighestTime(int lamp, tLightInfoList& list) {
    tLightInfo* info = GetLightInfo(lamp, list);
    if (info->events.empty()) return {-1, -1};
    const tAttrStruct& top = info->events.front();
    return {top.lightTime, top.darkTime};
}

// A type appears once per list, so posting it again only refreshes its values.
bool CLightInfoTreater::Push(tLightInfo* info, const tEventUnit& unit, LAMP_EVENTTYPE type) {
    for (tAttrStruct& event : info->events) {
        if (event.type != type) continue;
        event.priority = unit.priority;
        event.lightTime = unit.lightTime;
        event.darkTime = unit.darkTime;
        return true;
    }
    // The list sort is stable, so entering at the front lets the newest of equal priorities win: B
    // posted after A, both with priority 2, gives B, A.
    info->events.push_front({unit.priority, unit.lightTime, unit.darkTime, type});
    return true;
}

bool CLightInfoTreater::PopUp(tLightInfo* info, const tEventUnit& unit, LAMP_EVENTTYPE type) {
    (void)unit;
    for (auto it = info->events.begin(); it != info->events.end(); ++it) {
        if (it->type != type) continue;
        info->events.erase(it);
        // Stops a flash the removed event may have started; the next winner is applied afterwards
        // by the caller of TreatLightEvent.
        _GetGlowbar(info->lamp)->LightOff();
        return true;
    }
    return false;
}

void CLightInfoTreater::SortList(std::list<tAttrStruct>& events) { events.sort(comparePri); }

void CLightInfoTreater::TreatLightEvent(LAMP_EVENTTYPE type, const tEventUnit& unit,
                                        tLightInfoList& list, bool remove) {
    tLightInfo* info = GetLightInfo(unit.LampID, list);
    bool changed = remove ? PopUp(info, unit, type) : Push(info, unit, type);
    if (changed) SortList(info->events);
}

}  // namespace glowbar
