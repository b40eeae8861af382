// The steps the menu and directory parsers share.
#pragma once
#include <string>

#include <pugixml.hpp>

namespace NS_DIRECTORY {

// A SoftKeyItem: added to the page and, when added, its page is fetched.
void RemoteParseSoftKey(pugi::xml_node node, const std::string& pageUrl);
// A Title: its untrimmed text becomes the page's title.
void RemoteParseTitle(pugi::xml_node node, const std::string& pageUrl);

}  // namespace NS_DIRECTORY
