// Backlight tests: levels 8 active and 2 inactive, a 30 s time-out, and the
// percentages the screen received.
#pragma once
#include "BackLight.h"
#include "BackLightManager.h"
#include "IndicatorsTestBase.h"

// The settings are stored before a test calls Start, because the initial level and time-out are
// taken from them.
class BackLightTestBase : public IndicatorsTestBase {
protected:
    void SetUp() override {
        IndicatorsTestBase::SetUp();
        SetConfig("ActiveLevel", 8);
        SetConfig("InactiveLevel", 2);
        SetConfig("BacklightTime", 30);
    }
    void TearDown() override {
        // Released before the base class tears down its environment, also in tests that never
        // called Start.
        backlight_UnInit();
        IndicatorsTestBase::TearDown();
    }
    // Pass null to start without a resource file.
    void Start(const char* fixture = "backLight.xml") {
        if (fixture) InstallFixture(fixture, BACKLIGHT_RESOURCE_PATH);
        backlight_Init();
    }
    // The value -1 means nothing was written, which keeps it apart from a dark screen at 0.
    static int LastPercent() {
        std::vector<int> levels = devtest::backlightLevels();
        return levels.empty() ? -1 : levels.back();
    }
    static size_t Writes() { return devtest::backlightLevels().size(); }
    // Searches for part of a line in the log of every module.
    static bool LoggedAny(const std::string& text) {
        for (const applog::Line& line : applog::captured())
            if (line.text.find(text) != std::string::npos) return true;
        return false;
    }
};
