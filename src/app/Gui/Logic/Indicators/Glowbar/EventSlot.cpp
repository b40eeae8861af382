/*
 * Enters or withdraws an event in the lists that all slots share, then turns the winner for that
 * lamp number into a call on the slot's current lamp: off, steady or flashing.
 */
#include "EventSlot.h"

#include "GlowbarLamp.h"

namespace glowbar {

CEventSlot::~CEventSlot() { ClearVLightInfo(); }

void CEventSlot::ClearVLightInfo() {
    for (tLightInfo* info : m_vLightInfo) delete info;
    m_vLightInfo.clear();
}

int CEventSlot::PostEvent(LAMP_EVENTTYPE type, const tEventUnit& unit, bool on) {
    CLightInfoTreater::TreatLightEvent(type, unit, m_vLightInfo, !on);
    return DoneListHead(unit.LampID);
}

int CEventSlot::DoneListHead(int lamp) {
    if (!m_pGlowbar) return 0;
    std::pair<int, int> times = CLightInfoTreater::GetHighestTime(lamp, m_vLightInfo);
    int light = times.first;
    int dark = times.second;
    if (light < 0 && dark < 0) {
        m_pGlowbar->LightOff();
    } else if (light == 0 && dark == 0) {
        m_pGlowbar->LightOn();
    } else if (light > 0 && dark > 0) {
        m_pGlowbar->LightFlash(light, dark);
    } else {
        // Mixed times such as (300, 0) fit no state, so the lamp stays as it was.
        return 0;
    }
    return 1;
}

}  // namespace glowbar
