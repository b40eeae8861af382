// Any bytes as the backlight resource: parsed without crashing, and every
// event kept passes the checks with a time the timer can take.
#include <cstdlib>

#include "app_log.h"

#include "BackLightEventParse.h"

// Reports of refused input are expected by the thousand: keep them quiet.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    app_log_set_default_level(0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    BackLightEventParse events;
    events.LoadEventBuffer(data, size);
    for (const BackLightEvent& event : events) {
        if (!BackLightEventParse::CheckParseResult(event)) std::abort();
        if (event.time < -1 || event.time > BackLightEventParse::MAX_EVENT_TIME) std::abort();
    }
    for (int type = BACK_LIGHT_RESET; type <= BACK_LIGHT_FORWARDCALL; ++type)
        events.GetEventDataByType(static_cast<BACK_LIGHT_TYPE>(type));
    return 0;
}
