// Parsers of the three remote phonebook page dialects: menu pages
// ("...IPPhoneMenu"), directory pages ("...IPPhoneDirectory") and book pages
// ("...IPPhoneBook"). A parser keeps no state: what it finds goes straight
// into the remote model through the model's own operations.
#pragma once
#include <string>

#include <pugixml.hpp>

#include "ContactRemoteItem.h"

namespace NS_DIRECTORY {

class CContactRemoteParserBase {
public:
    virtual ~CContactRemoteParserBase() {}
    // filePath: the local file (for log lines); pageUrl: the key of the
    // page's node; root: the page's top-level element.
    virtual bool Parse(const std::string& filePath, const std::string& pageUrl,
                       pugi::xml_node root) = 0;
};

class CContactRemoteMenuParser : public CContactRemoteParserBase {
public:
    bool Parse(const std::string& filePath, const std::string& pageUrl,
               pugi::xml_node root) override;
};

class CContactRemoteUnitParser : public CContactRemoteParserBase {
public:
    bool Parse(const std::string& filePath, const std::string& pageUrl,
               pugi::xml_node root) override;
};

class CContactRemoteMixedParser : public CContactRemoteParserBase {
public:
    bool Parse(const std::string& filePath, const std::string& pageUrl,
               pugi::xml_node root) override;
};

// Holds the parser of one page (a menu parser until switched).
class CContactRemoteParserDelegator {
public:
    CContactRemoteParserDelegator();
    virtual ~CContactRemoteParserDelegator();
    CContactRemoteParserDelegator(const CContactRemoteParserDelegator&) = delete;
    CContactRemoteParserDelegator& operator=(const CContactRemoteParserDelegator&) = delete;

    void ToMenuParser();
    void ToUnitParser();
    void ToMixedParser();
    virtual bool Parse(const std::string& filePath, const std::string& pageUrl,
                       pugi::xml_node root);

private:
    CContactRemoteParserBase* m_pParser;
};

bool ParseSoftKeyNode(ContactRemoteHotKey* key, pugi::xml_node node);
bool ParsePageKeyNode(ContactRemotePageKey* key, pugi::xml_node node);
// The first top-level node whose name ends with mask (case-sensitive).
pugi::xml_node FindRootNodeByMask(pugi::xml_document& doc, const std::string& mask);
// Whether a node name ends with mask (a shorter name never does).
bool RemoteNameEndsWith(const char* name, const std::string& mask);
bool IsNetworkConnected();
std::string IntToString(int value);

}  // namespace NS_DIRECTORY
