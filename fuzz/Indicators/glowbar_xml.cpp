// Any bytes as the lamp resource: parsed without crashing, and every event
// kept has a known type.
#include <cstdlib>

#include "app_log.h"

#include "EventParser.h"

// Reports of refused input are expected by the thousand: keep them quiet.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    app_log_set_default_level(0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    glowbar::tEventMap map;
    glowbar::CEventParser::ParseBuffer(data, size, map);
    for (const auto& entry : map)
        if (entry.first < glowbar::LAMP_EVENT_INCALL || entry.first > glowbar::LAMP_EVENT_SETUPAUTOPFINISH)
            std::abort();
    return 0;
}
