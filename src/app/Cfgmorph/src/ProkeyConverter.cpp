// The old key file to the memory-key file, with the key types as the numbers
// the key library loads.
#include <cstring>
#include <string>

#include "CfgmorphLog.h"
#include "TinyXmlHelper.h"
#include "XmlFiles.h"

namespace {

const char kOldFile[] = "/config/data/prokey.xml";
const char kNewFile[] = "/config/data/memkey.xml";
// Items past the 18th are dropped; N/A items count towards the limit.
const int kMaxKeys = 18;
const int kTypeNA = 0;

// Type names as the key files name them, with their numbers. The old
// firmware wrote two of them with a blank.
const struct {
    const char* name;
    int type;
} kTypeNames[] = {
    {"N/A", 0},
    {"Line", 15},
    {"SpeedDial", 13},
    {"BLF", 16},
    {"BLFList", 39},
    {"VoiceMail", 12},
    {"PickUp", 9},
    {"GroupPickUp", 23},
    {"CallPark", 10},
    {"Intercom", 14},
    {"DTMF", 11},
    {"Prefix", 40},
    {"LocalGroup", 45},
    {"XMLGroup", 22},
    {"XMLBrowser", 27},
    {"LDAP", 38},
    {"BroadSoftGroup", 46},
    {"Conference", 1},
    {"Forward", 2},
    {"Transfer", 3},
    {"Hold", 4},
    {"DND", 5},
    {"Redial", 6},
    {"CallReturn", 7},
    {"SMS", 8},
    {"Record", 25},
    {"URLRecord", 35},
    {"Paging", 24},
    {"GroupListen", 18},
    {"PublicHold", 19},
    {"PrivateHold", 20},
    {"ShareLine", 21},
    {"ACD", 42},
    {"Zero-SP-Touch", 41},
    {"URL", 17},
    {"HotDesking", 34},
    {"Directories", 61},
    {"Meet-me", 55},
    {"Hoteling", 57},
    {"Trace", 58},
    {"DispCode", 59},
    {"Emergency", 60},
    {"Speed Dial", 13},
    {"BLF List", 39},
};

// Exact, case-sensitive lookup: "BLF List" and "BLFList" both give 39, while "blf" matches nothing
// and becomes N/A with a log line.
int typeNumber(const std::string& name) {
    for (const auto& entry : kTypeNames) {
        if (name == entry.name) return entry.type;
    }
    app_log(CFGMORPH_LOG_MODULE, 4, "Key type [%s] unknown: written as N/A\n", name.c_str());
    return kTypeNA;
}

}  // namespace

// Builds a new document with one lower-case item for an old Item, in the same order, so a key
// keeps its position. The record is checked first, in BeginConversion, and set last, so a failed
// save leaves the conversion open for the next run.
CfgmorphResult ProkeyV4XToV50() {
    const char* name = "ProkeyV4XToV50";
    ORL_TraceHelper::chTraceStack scope(name);
    TiXmlDocument old;
    TiXmlElement* root = nullptr;
    CfgmorphResult result;
    if (!cfgmorph::BeginConversion(name, kOldFile, "Prokey", old, &root, "Prokey file not exist !",
                                   "Can't load the prokey file [%s]!", &result)) {
        return result;
    }
    TiXmlDocument doc;
    TiXmlElement* newRoot = new TiXmlElement("prokey");
    // Linked nodes belong to the document, which frees them; nothing is deleted here.
    doc.LinkEndChild(newRoot);
    int count = 0;
    for (const TiXmlElement* item = root->FirstChildElement("Item"); item && count < kMaxKeys;
         item = item->NextSiblingElement("Item"), ++count) {
        const int type = typeNumber(TinyXml_GetStringAttr(item, "Type"));
        TiXmlElement* key = new TiXmlElement("item");
        key->SetAttribute("type", type);
        newRoot->LinkEndChild(key);
        // An N/A key stays in the file as a bare item without itemdata: leaving it out would move
        // the later keys up by one. The loop still counts it.
        if (type == kTypeNA) continue;
        const TiXmlElement* data = item->FirstChildElement("ItemData");
        TiXmlElement* keyData = new TiXmlElement("itemdata");
        // Without ItemData the line is -1; with ItemData but no Line attribute it is 0.
        keyData->SetAttribute("line", data ? TinyXml_GetIntAttr(data, "Line", 0) : -1);
        keyData->SetAttribute("value", TinyXml_GetStringAttr(data, "Value"));
        keyData->SetAttribute("label", TinyXml_GetStringAttr(data, "Label"));
        keyData->SetAttribute("extension", TinyXml_GetStringAttr(data, "Extension"));
        key->LinkEndChild(keyData);
    }
    if (!cfgmorph::SaveXmlFile(doc, kNewFile)) return CFGMORPH_FAILED;
    return cfgmorph::MarkConverted(name);
}
