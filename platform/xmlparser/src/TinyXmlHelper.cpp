/*
 * Reads an element's attribute as text or as a number, giving the caller's default when there is
 * nothing to read.
 */
#include "TinyXmlHelper.h"

#include <cstdlib>

std::string TinyXml_GetStringAttr(const TiXmlElement* element, const char* name,
                                  const char* defaultValue) {
    // Building a std::string from a null pointer is undefined, so a null default becomes an empty
    // string.
    const char* fallback = defaultValue ? defaultValue : "";
    if (!element || !name) return fallback;
    const char* value = element->Attribute(name);
    return value ? value : fallback;
}

int TinyXml_GetIntAttr(const TiXmlElement* element, const char* name, int defaultValue) {
    if (!element || !name) return defaultValue;
    const char* value = element->Attribute(name);
    return value ? std::atoi(value) : defaultValue;
}
