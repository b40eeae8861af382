// Element rules shared by the page parsers, and two small helpers.
#include <cstdio>
#include <cstring>

#include "CommonAPI.h"
#include "ContactRemoteParser.h"
#include "RemoteDirectoryLog.h"
#include "RemoteParserText.h"
#include "devNetwork.h"

namespace NS_DIRECTORY {

// Null becomes an empty string here, because building a std::string from a null pointer is
// undefined.
std::string RemoteTrimmed(const char* text) {
    return CommonAPI_TrimString(text == nullptr ? std::string() : std::string(text), " ",
                                COMMONAPI_TRIM_BOTH);
}

std::string RemoteChildText(pugi::xml_node node, const char* child) {
    return RemoteTrimmed(node.child_value(child));
}

// True means the element was read, not that it had content: a missing Name or URL leaves an empty
// string for the caller to judge.
bool ParseSoftKeyNode(ContactRemoteHotKey* key, pugi::xml_node node) {
    if (key == nullptr || node.empty()) return false;
    key->name = RemoteChildText(node, "Name");
    key->url = RemoteChildText(node, "URL");
    return true;
}

// Works like ParseSoftKeyNode, but takes the name from the Item element.
bool ParsePageKeyNode(ContactRemotePageKey* key, pugi::xml_node node) {
    if (key == nullptr || node.empty()) return false;
    key->name = RemoteChildText(node, "Item");
    key->url = RemoteChildText(node, "URL");
    app_log(REMOTE_LOG_MODULE, REMOTE_LOG_INFO, "url = %s,name =%s\n",
            RemoteUrlForLog(key->url).c_str(), key->name.c_str());
    return true;
}

// Compares only the tail, so "AbcMenu" matches the mask "Menu". The length is tested first, as the
// unsigned subtraction would otherwise wrap. An empty mask matches any name.
bool RemoteNameEndsWith(const char* name, const std::string& mask) {
    if (name == nullptr) return false;
    const size_t length = std::strlen(name);
    if (length < mask.size()) return false;
    return mask.compare(0, mask.size(), name + (length - mask.size()), mask.size()) == 0;
}

// Looks at the top level only and takes the first match; without one the result is an empty node,
// which callers can test.
pugi::xml_node FindRootNodeByMask(pugi::xml_document& doc, const std::string& mask) {
    for (pugi::xml_node node = doc.first_child(); node; node = node.next_sibling()) {
        if (RemoteNameEndsWith(node.name(), mask)) return node;
    }
    return pugi::xml_node();
}

bool IsNetworkConnected() { return netIsNetworkReady() == 1; }

std::string IntToString(int value) {
    // The longest value, -2147483648, takes 11 characters and a terminator.
    char text[16];
    std::snprintf(text, sizeof(text), "%d", value);
    return text;
}

}  // namespace NS_DIRECTORY
