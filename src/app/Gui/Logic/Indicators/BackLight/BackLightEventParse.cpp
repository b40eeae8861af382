/*
 * Turns the backlight XML into the list of events that the manager looks up by type. Both loaders
 * pass their parsed document to ReadEvents, which empties the list and then appends the usable
 * entries in file order. If the document cannot be used the list stays empty, and lookups then
 * return the default event.
 */
#include "BackLightEventParse.h"

#include <pugixml.hpp>

#include "BackLightWarn.h"
#include "app_log.h"
#include "orl_root.h"

namespace {

struct TypeName {
    const char* name;
    BACK_LIGHT_TYPE type;
};

// Names are compared exactly, so a different upper or lower case makes the event unknown and
// ReadEvents drops it.
const TypeName kTypeNames[] = {
    {"reset", BACK_LIGHT_RESET},     {"account", BACK_LIGHT_ACCOUNT},
    {"talk", BACK_LIGHT_TALK},       {"network", BACK_LIGHT_NETWORK},
    {"lighten", BACK_LIGHT_LIGHTEN}, {"misscall", BACK_LIGHT_MISSCALL},
    {"forwardcall", BACK_LIGHT_FORWARDCALL},
};

bool ReadEvents(const pugi::xml_document& doc, const pugi::xml_parse_result& loaded,
                BackLightEventParse& events) {
    // Emptied before the checks, so a failed reload leaves no events of the previous document
    // behind.
    events.clear();
    if (!loaded) {
        BACKLIGHT_WARNING("BackLightEventParse::LoadEventData load file error!");
        return false;
    }
    pugi::xml_node root = doc.child("backlight");
    if (!root) {
        BACKLIGHT_WARNING("BackLightEventParse::LoadEventData find root node error!");
        return false;
    }
    // Only the first element is sought by the name "event"; the siblings after it are taken
    // whatever their name, and comments or text between them are skipped by node type.
    for (pugi::xml_node node = root.child("event"); node; node = node.next_sibling()) {
        if (node.type() != pugi::node_element) continue;
        BackLightEvent event;
        event.type = BackLightEventParse::StringToType(node.attribute("eventname").value());
        // A missing number reads as 0, not as the struct's default. Without "time" the event
        // therefore uses "BacklightTime", and without "initlight" it starts at the inactive level.
        event.priority = node.attribute("priority").as_int(0);
        event.initlight = node.attribute("initlight").as_int(0);
        event.time = node.attribute("time").as_int(0);
        if (!BackLightEventParse::CheckParseResult(event)) {
            BACKLIGHT_WARNING("BackLightEventParse::LoadEventData file data error");
            continue;
        }
        // CheckParseResult has already dropped a time of -2. Other bad values only lose the
        // time-out: -3 or 86400001 becomes -1, while 86400000 (24 hours) is kept.
        if (event.time < -1 || event.time > BackLightEventParse::MAX_EVENT_TIME) {
            // A time-out the timer cannot honour: keep the event, without one.
            app_log(BACKLIGHT_LOG_MODULE, 4,
                    "BackLightEventParse: event %d has time %d, no time-out used\n",
                    static_cast<int>(event.type), event.time);
            event.time = -1;
        }
        events.push_back(event);
    }
    return true;
}

}  // namespace

bool BackLightEventParse::LoadEventData() {
    pugi::xml_document doc;
    pugi::xml_parse_result loaded = doc.load_file(phoneRealPath(BACKLIGHT_RESOURCE_PATH).c_str());
    return ReadEvents(doc, loaded, *this);
}

bool BackLightEventParse::LoadEventBuffer(const void* data, size_t size) {
    pugi::xml_document doc;
    pugi::xml_parse_result loaded = doc.load_buffer(data, size);
    return ReadEvents(doc, loaded, *this);
}

// With duplicate types the first in the file wins. The fallback has type BACK_LIGHT_UNKNOWN, so a
// caller can tell it from a real entry.
BackLightEvent BackLightEventParse::GetEventDataByType(BACK_LIGHT_TYPE type) const {
    for (const BackLightEvent& event : *this)
        if (event.type == type) return event;
    BACKLIGHT_WARNING("BackLightEventParse::GetEventDataByType input type error");
    return BackLightEvent();
}

BACK_LIGHT_TYPE BackLightEventParse::StringToType(const std::string& name) {
    for (const TypeName& entry : kTypeNames)
        if (name == entry.name) return entry.type;
    BACKLIGHT_WARNING("BackLightEventParse::StringToType string error!");
    return BACK_LIGHT_UNKNOWN;
}

// The refused values are -1 for initlight and priority but -2 for time, because a time of -1 is
// valid and means no time-out.
bool BackLightEventParse::CheckParseResult(const BackLightEvent& event) {
    return event.type != BACK_LIGHT_UNKNOWN && event.time != -2 && event.initlight != -1 &&
           event.priority != -1;
}
