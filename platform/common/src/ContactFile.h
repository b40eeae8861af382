// The contact exchange-file probe on a loaded document (the exported
// functions load the file; the fuzz target feeds documents directly).
#pragma once
#include <pugixml.hpp>

namespace commonapi {

int ContactFileType(const pugi::xml_document& doc);
int ContactFileCheck(const pugi::xml_document& doc, int maxGroups, int maxContacts,
                     int maxBlacklist);

}  // namespace commonapi
