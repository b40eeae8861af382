/*
 * Translates the event names of the resource file into event numbers and its number texts into
 * integers. _InitKmap has to run before the first lookup, because until then the shared table is
 * empty and each name comes back as unknown.
 */
#include "GlowbarEvents.h"

#include <cstdio>

#include "GlowbarStatics.h"

namespace glowbar {

void _InitKmap() {
    static const char* const kNames[] = {
        "InCall",      "Talking",      "Mute",         "VoiceMail",    "TextMessage",
        "FailUpgrade", "abnormalNetwork", "Upgrading", "ProkeyRed1",   "ProkeyRed2",
        "ProkeyRed3",  "ProkeyRed4",   "ProkeyRed5",   "ProkeyRed6",   "ProkeyRed7",
        "ProkeyRed8",  "ProkeyRed9",   "ProkeyRed10",  "ProkeyGreen1", "ProkeyGreen2",
        "ProkeyGreen3", "ProkeyGreen4", "ProkeyGreen5", "ProkeyGreen6", "ProkeyGreen7",
        "ProkeyGreen8", "ProkeyGreen9", "ProkeyGreen10", "speaker",    "PowerOn",
        "PowerOff",    "headset",      "Custom",       "PowerDown",    "AcdAlert",
        "SetupAutopFinish",
    };
    // Catches a missing or surplus name only; the order of the names must follow the enumeration
    // by hand.
    static_assert(sizeof(kNames) / sizeof(kNames[0]) == LAMP_EVENT_SETUPAUTOPFINISH,
                  "one name per lamp event");
    std::map<std::string, LAMP_EVENTTYPE>& table = nameTable();
    table.clear();
    // Events count from 1, as 0 stands for unknown: "InCall" at index 0 becomes 1,
    // "SetupAutopFinish" at index 35 becomes 36.
    for (int i = 0; i < LAMP_EVENT_SETUPAUTOPFINISH; ++i)
        table[kNames[i]] = static_cast<LAMP_EVENTTYPE>(i + 1);
}

LAMP_EVENTTYPE _GetEventTypeByStr(const std::string& name) {
    const std::map<std::string, LAMP_EVENTTYPE>& table = nameTable();
    auto it = table.find(name);
    return it == table.end() ? LAMP_EVENT_UNKNOWN : it->second;
}

// "12ms" gives 12 and "abc" gives -1, so a text of "-1" looks the same as no number.
int _StrToInt(const char* text) {
    if (!text || !*text) return -1;
    int value = -1;
    if (std::sscanf(text, "%d", &value) != 1) return -1;
    return value;
}

void _TestCustomAndSet(LAMP_EVENTTYPE type, int lamp, int lightTime, int darkTime, tEventUnit& unit) {
    if (type != LAMP_EVENT_CUSTOM) return;
    unit.LampID = lamp;
    unit.lightTime = lightTime;
    unit.darkTime = darkTime;
}

}  // namespace glowbar
