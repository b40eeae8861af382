/*
 * Fills the lamp event map from an XML file or a memory buffer. Both entry points call _InitKmap
 * first and then share ReadEvents, which turns event names into types and adds one unit per known
 * type.
 */
#include "EventParser.h"

#include <pugixml.hpp>

#include "app_log.h"
#include "orl_root.h"

namespace glowbar {

namespace {

bool ReadEvents(const pugi::xml_document& doc, const pugi::xml_parse_result& loaded,
                const std::string& source, tEventMap& map) {
    if (!loaded) {
        app_log(GLOWBAR_LOG_MODULE, 3, "Glowbar: cannot load %s (%s), no lamp events\n",
                source.c_str(), loaded.description());
        return false;
    }
    // The root element may have any name; it only needs a child called "event".
    pugi::xml_node event = doc.document_element().child("event");
    if (!event) {
        app_log(GLOWBAR_LOG_MODULE, 3, "Glowbar: %s has no event element, no lamp events\n",
                source.c_str());
        return false;
    }
    for (; event; event = event.next_sibling()) {
        if (event.type() != pugi::node_element) continue;
        LAMP_EVENTTYPE type = _GetEventTypeByStr(event.attribute("eventname").value());
        // An unknown name costs only its own entry, and the rest of the file is still read.
        if (type == LAMP_EVENT_UNKNOWN) continue;
        tEventUnit unit;
        unit.priority = _StrToInt(event.attribute("priority").value());
        unit.lightTime = _StrToInt(event.attribute("lightTime").value());
        unit.darkTime = _StrToInt(event.attribute("darkTime").value());
        unit.LampID = _StrToInt(event.attribute("LampID").value());
        // emplace never replaces an entry, so the first of duplicate events wins, and so does a
        // type already in the map before parsing.
        map.emplace(type, unit);
    }
    return true;
}

}  // namespace

// The map is added to, not cleared, and a failed load leaves it as it was.
bool CEventParser::Parse(const std::string& path, tEventMap& map) {
    _InitKmap();
    pugi::xml_document doc;
    pugi::xml_parse_result loaded = doc.load_file(phoneRealPath(path).c_str());
    return ReadEvents(doc, loaded, path, map);
}

bool CEventParser::ParseBuffer(const void* data, size_t size, tEventMap& map) {
    _InitKmap();
    pugi::xml_document doc;
    pugi::xml_parse_result loaded = doc.load_buffer(data, size);
    return ReadEvents(doc, loaded, "buffer", map);
}

}  // namespace glowbar
