// Attribute access of the key files.
#pragma once
#include <string>

#include "pugixml.hpp"

// The default for an empty node or a null name; otherwise atoi of the
// attribute's text (a missing attribute reads 0).
int Xml_GetIntAttr(const pugi::xml_node& node, const char* name, int defaultValue);
// The default for an empty node or a null name; otherwise the text ("" when
// the attribute is missing).
std::string Xml_GetStringAttr(const pugi::xml_node& node, const char* name,
                              const char* defaultValue);
// Sets the attribute to value ("%d"), appending it when missing; false for a
// null name or an empty node.
bool SetAttribute(pugi::xml_node node, const char* name, int value);
