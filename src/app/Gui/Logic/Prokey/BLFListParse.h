// A parsed BLF-list notification: its members, in the order the body named
// them, each with its BLF status.
#pragma once
#include <string>
#include <unordered_map>

#include "ZQList.h"
#include "_chString.h"
#include "pugixml.hpp"

struct BLF_DATE {
    typedef ORL_StringHelper::chReferenceStringT<char> Text;
    Text name;
    Text number;
    Text extension;
    char status = 3;
    Text remote_display;
    Text remote_number;
};

class CBLFListParse {
public:
    typedef ORL_StringHelper::chReferenceStringT<char> Text;

    CBLFListParse();
    ~CBLFListParse();
    CBLFListParse(const CBLFListParse&) = delete;
    CBLFListParse& operator=(const CBLFListParse&) = delete;

    // False when the body holds no list document (nothing is parsed then).
    bool Parse(const char* body);
    // The i-th member, or null.
    BLF_DATE* GetInfo(int i);
    // The strongest status of every member with that number (3 when none).
    char GetStatus(const Text& number);
    // The list document and one dialog document; a null node does nothing.
    void ParseList(pugi::xml_node* list);
    void ParseStatus(pugi::xml_node* dialogInfo);
    // The first member with that number, or the list's end.
    ZQList<BLF_DATE*>::_inner_node* GetElement(const Text& number);
    // A dialog's state text (and direction) as a BLF status code.
    char Translate(const Text& state, const Text& direction);
    // 1 for a complete list, 0 for a partial update.
    int IfFullList() const { return m_iFullState; }
    void Release();

    ZQList<BLF_DATE*> m_listData;
    int m_iFullState;

private:
    // The first member of each number the list document named, so that each
    // dialog document finds its member without walking the list: a list of
    // hundreds of members parses in its length, not its square.
    std::unordered_map<std::string, ZQList<BLF_DATE*>::_inner_node*> m_mapFirst;
};

// What GetStatus answers for each number of the list, found in one pass.
std::unordered_map<std::string, char> StrongestStatusByNumber(const CBLFListParse& parse);

// The strength of a status code: lower is stronger (talking 0 .. unknown 4,
// anything else 10).
int GetStatusLevel(char code);
// Replaces current with candidate when the candidate is strictly stronger.
void Adjust(char candidate, char& current);
// The list document of a body: its start, with cut pointing just past its
// "</list>" and saved holding the byte there (the caller may terminate the
// document in place and put the byte back). Null when the body has none.
const char* GetListXML(const char* body, char*& cut, char& saved);
