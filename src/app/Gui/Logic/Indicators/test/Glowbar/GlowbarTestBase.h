// Lamp tests start with the resource installed and ClosePowerLight set, and
// read the LED mask as the device last received it.
#pragma once
#include "EventCenter.h"
#include "Glowbar.h"
#include "GlowbarLamp.h"
#include "IndicatorsTestBase.h"

class GlowbarTestBase : public IndicatorsTestBase {
protected:
    void StartLamps(int closePowerLight = 1, const char* fixture = "Glowbar.xml") {
        InstallFixture(fixture, GLOWBAR_RESOURCE_PATH);
        SetConfig("ClosePowerLight", closePowerLight);
        glowbar::glowbar_Init();
        // Let the start-up write go out, then watch only what follows.
        orl::advanceClock(100);
        m_writesBefore = devtest::ledWrites().size();
    }
    // Writes since StartLamps.
    std::vector<int> NewWrites() const {
        std::vector<int> all = devtest::ledWrites();
        return std::vector<int>(all.begin() + static_cast<long>(m_writesBefore), all.end());
    }
    // The mask the device holds after the write timer had its quiet 100 ms.
    static int SettledMask() {
        orl::advanceClock(100);
        std::vector<int> all = devtest::ledWrites();
        return all.empty() ? 0 : all.back();
    }
    static std::pair<int, int> WinningTimes(int lamp) {
        return glowbar::CLightInfoTreater::GetHighestTime(lamp, glowbar::CEventSlot::m_vLightInfo);
    }

    size_t m_writesBefore = 0;
};
