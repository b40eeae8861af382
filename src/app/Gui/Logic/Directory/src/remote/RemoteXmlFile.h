// Loading the XML files of the remote phonebook (downloaded pages and the
// configured list): only regular files of a bounded size are read.
#pragma once
#include <string>

#include <pugixml.hpp>

namespace NS_DIRECTORY {

// Largest file read: what a download may bring.
const long long kRemoteMaxXmlBytes = 64LL * 1024 * 1024;

// Loads the file at a phone path with pugixml's default options and detected
// encoding; a missing, special or oversized file fails with its reason.
pugi::xml_parse_result RemoteLoadXmlFile(pugi::xml_document& doc, const std::string& phonePath);

}  // namespace NS_DIRECTORY
