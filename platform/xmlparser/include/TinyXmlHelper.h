// Attribute readers of the XML parser library over TinyXML elements.
#pragma once
#include <tinyxml.h>

#include <string>

// The attribute's text; the default when the element is null, the name is
// null or the attribute is absent.
std::string TinyXml_GetStringAttr(const TiXmlElement* element, const char* name,
                                  const char* defaultValue = "");
// The attribute's leading decimal number (atoi); the default when the element
// is null, the name is null or the attribute is absent.
int TinyXml_GetIntAttr(const TiXmlElement* element, const char* name, int defaultValue = 0);
