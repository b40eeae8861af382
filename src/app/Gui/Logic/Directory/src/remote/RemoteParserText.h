// Text helpers of the page parsers and of the remote model's log lines.
#pragma once
#include <string>

#include <pugixml.hpp>

namespace NS_DIRECTORY {

// The text cut of spaces (only ' ') at both ends.
std::string RemoteTrimmed(const char* text);
// The trimmed first text of the named child element ("" when missing).
std::string RemoteChildText(pugi::xml_node node, const char* child);
// A URL as it may be logged: without the user name and password it may carry.
std::string RemoteUrlForLog(const std::string& url);

}  // namespace NS_DIRECTORY
