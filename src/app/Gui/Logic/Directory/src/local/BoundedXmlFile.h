// Reading an XML file of the directory that outside hands may have written:
// only a regular file within a size bound is read.
#pragma once
#include <string>

#include <pugixml.hpp>

namespace NS_DIRECTORY {

// Loads the file at a phone path with pugixml's default options and detected
// encoding. A missing file fails with status_file_not_found; a special file
// (folder, pipe, device) or one larger than maxBytes with status_io_error,
// without its bytes being read (a pipe would block). As with pugixml's own
// loader, a document that fails to parse holds what came before the fault.
// True when the phone path names a regular file of at most maxBytes (checked
// before a reader of the outside libraries, which reads whatever is there, is
// handed the path).
bool IsBoundedRegularFile(const std::string& phonePath, long long maxBytes);

pugi::xml_parse_result LoadBoundedXmlFile(pugi::xml_document& doc, const std::string& phonePath,
                                          long long maxBytes);

}  // namespace NS_DIRECTORY
