// The backlight events of the resource file.
#pragma once
#include <list>
#include <string>

#include "BackLight.h"

// Trace module of the library.
const int BACKLIGHT_LOG_MODULE = 52;

#define BACKLIGHT_RESOURCE_PATH "/phone/resource/device-res/backLight/backLight.xml"

struct BackLightEvent {
    BACK_LIGHT_TYPE type = BACK_LIGHT_UNKNOWN;
    int initlight = 1;  // 1: start at the active level, else the inactive one
    int priority = 0;   // the smaller number wins
    int time = -1;      // ms; -1 no time-out, 0 "BacklightTime" seconds
};

class BackLightEventParse : public std::list<BackLightEvent> {
public:
    // Reads the resource file; false when it cannot be used (no events).
    bool LoadEventData();
    // The same over a document in memory (for the fuzz target).
    bool LoadEventBuffer(const void* data, size_t size);
    // The first event of the type; the default event when there is none.
    BackLightEvent GetEventDataByType(BACK_LIGHT_TYPE type) const;
    static BACK_LIGHT_TYPE StringToType(const std::string& name);
    static bool CheckParseResult(const BackLightEvent& event);

    // Longest time-out accepted from the resource, in ms.
    static const int MAX_EVENT_TIME = 24 * 60 * 60 * 1000;
};
