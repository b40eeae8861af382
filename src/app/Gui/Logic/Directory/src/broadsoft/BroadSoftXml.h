// Reading the XSI response files.
#pragma once
#include <cstddef>
#include <string>

namespace pugi {
class xml_document;
}

namespace NS_DIRECTORY {

// The largest response file read.
const size_t kBsftMaxResponseBytes = size_t{32} << 20;

// Reads the whole file at a phone path; false when it cannot be read or is
// larger than kBsftMaxResponseBytes.
bool BsftReadFile(const std::string& phonePath, std::string& out);

// Parses a response with automatic encoding detection, and again as Latin-1
// when its declaration names the encoding "ISO-8859-1" exactly. True only
// when the whole document parsed: a page cut short is refused, not taken in
// part.
bool BsftParseXml(pugi::xml_document& doc, const char* data, size_t size);

}  // namespace NS_DIRECTORY
