// Loading the old XML files and saving the converted ones.
#pragma once
#include <tinyxml.h>

#include <string>

#include "Cfgmorph.h"

namespace cfgmorph {

enum XmlLoad { XML_MISSING, XML_BAD, XML_NO_ROOT, XML_OK };

// Loads a phone file of at most 16 MiB. XML_OK sets *root to the document's
// first child element, which must be named rootName; *error gets TinyXML's
// description when the file does not parse.
XmlLoad LoadXmlFile(const std::string& path, TiXmlDocument& doc, const char* rootName,
                    TiXmlElement** root, std::string* error = nullptr);
// Saves with TinyXML's printer, without an XML declaration, replacing the
// file atomically (its folder is made when missing).
bool SaveXmlFile(const TiXmlDocument& doc, const std::string& path);

// "<name> already converted" at level 6 when the record says so.
bool AlreadyConverted(const char* name);

// The start of a converter: false with *result set when there is nothing to
// convert (it ran before, or its input is missing: missingTrace, when given,
// is traced) or the input cannot be loaded (badTrace is traced with the path
// and TinyXML's error description). True with *root set otherwise.
bool BeginConversion(const char* name, const char* path, const char* rootName, TiXmlDocument& doc,
                     TiXmlElement** root, const char* missingTrace, const char* badTrace,
                     CfgmorphResult* result);
// Records a converter as done; FAILED when the record cannot be written.
CfgmorphResult MarkConverted(const char* name);

}  // namespace cfgmorph
