/*
 * Reads and writes node attributes. The readers use the default only for an empty node or a null
 * name; an attribute missing from a real node reads as 0 or empty text.
 */
#include "ProkeyXml.h"

#include <cstdio>
#include <cstdlib>

int Xml_GetIntAttr(const pugi::xml_node& node, const char* name, int defaultValue) {
    if (node.empty() || name == nullptr) return defaultValue;
    return atoi(node.attribute(name).value());
}

std::string Xml_GetStringAttr(const pugi::xml_node& node, const char* name,
                              const char* defaultValue) {
    if (node.empty() || name == nullptr) return defaultValue != nullptr ? defaultValue : "";
    return node.attribute(name).value();
}

bool SetAttribute(pugi::xml_node node, const char* name, int value) {
    if (name == nullptr || node.empty()) return false;
    // Enough for the longest int, -2147483648, with its terminator.
    char text[16];
    snprintf(text, sizeof(text), "%d", value);
    pugi::xml_attribute attr = node.attribute(name);
    if (!attr) attr = node.append_attribute(name);
    attr.set_value(text);
    return true;
}
