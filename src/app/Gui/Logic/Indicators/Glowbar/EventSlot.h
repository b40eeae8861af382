// The lamp the next posting acts on, and the event lists of all lamps.
#pragma once

#include "LightInfo.h"

namespace glowbar {

class CGlowbar;

class CEventSlot {
public:
    CEventSlot() = default;
    ~CEventSlot();
    CEventSlot(const CEventSlot&) = delete;
    CEventSlot& operator=(const CEventSlot&) = delete;

    void SetGlowbar(CGlowbar* lamp) { m_pGlowbar = lamp; }
    void RemoveGlowbar(CGlowbar* lamp) {
        if (m_pGlowbar == lamp) m_pGlowbar = nullptr;
    }
    // Enters or withdraws the event, then applies the winner of unit.LampID's
    // list to the current lamp; 1 when the lamp was switched.
    int PostEvent(LAMP_EVENTTYPE type, const tEventUnit& unit, bool on);
    int DoneListHead(int lamp);

    static void ClearVLightInfo();
    static tLightInfoList m_vLightInfo;

private:
    CGlowbar* m_pGlowbar = nullptr;
};

}  // namespace glowbar
