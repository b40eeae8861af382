// The remote phonebook list: the old document under the current root name,
// padded to six entries.
#include "CfgmorphLog.h"
#include "XmlFiles.h"

namespace {
const char kOldFile[] = "/config/data/remotebook.xml";
const char kNewFile[] = "/config/data/remote_phonebook_list.xml";
const int kMinItems = 6;
}  // namespace

// Edits the loaded document in place, so the old items carry over with their attributes; just the
// root is renamed and blank items are appended.
CfgmorphResult RemoteBookV4XToV50() {
    const char* name = "RemoteBookV4XToV50";
    ORL_TraceHelper::chTraceStack scope(name);
    TiXmlDocument doc;
    TiXmlElement* root = nullptr;
    CfgmorphResult result;
    if (!cfgmorph::BeginConversion(name, kOldFile, "RemotePhoneBook", doc, &root, nullptr,
                                   "Fail to load remote phonebook !!", &result)) {
        return result;
    }
    root->SetValue("root_remote_phonebook");
    int items = 0;
    for (const TiXmlElement* item = root->FirstChildElement("item"); item;
         item = item->NextSiblingElement("item")) {
        ++items;
    }
    // Four old items get two blank ones; a list of six or more keeps its length.
    for (; items < kMinItems; ++items) {
        TiXmlElement* item = new TiXmlElement("item");
        item->SetAttribute("name", "");
        item->SetAttribute("url", "");
        root->LinkEndChild(item);
    }
    // Saved before it is marked: after a failed save the next run starts again from the old file,
    // which is not written to.
    if (!cfgmorph::SaveXmlFile(doc, kNewFile)) return CFGMORPH_FAILED;
    return cfgmorph::MarkConverted(name);
}
