// The door phone file, rewritten in place in the current form.
#include <string>
#include <vector>

#include "CfgmorphLog.h"
#include "TinyXmlHelper.h"
#include "XmlFiles.h"

namespace {

const char kFile[] = "/config/data/doorphonedata.xml";

struct DoorPhone {
    std::string title, model, name, number, pin;
};

// Gives the text inside a child element; a missing child and one without text both give an empty
// string.
std::string childText(const TiXmlElement* item, const char* name) {
    const TiXmlElement* child = item->FirstChildElement(name);
    const char* text = child ? child->GetText() : nullptr;
    return text ? text : "";
}

// The position in the list is the number stored: "2N" gives 1 and "Custom" gives 3, so the order
// must not change and the loop bound must match the list's length. The comparison is exact, and an
// unknown or empty model gives 0, the same as "Mobotix".
int modelNumber(const std::string& model) {
    static const char* const kModels[] = {"Mobotix", "2N", "Linkcom", "Custom"};
    for (int i = 0; i < 4; ++i) {
        if (model == kModels[i]) return i;
    }
    return 0;
}

}  // namespace

CfgmorphResult DoorPhoneV4XToV50() {
    const char* name = "DoorPhoneV4XToV50";
    ORL_TraceHelper::chTraceStack scope(name);
    // The file keeps its name: only the record tells a converted one apart.
    TiXmlDocument old;
    TiXmlElement* root = nullptr;
    CfgmorphResult result;
    // The converted file has the same root and item names as the old one. Running over it again
    // would find the items but neither "title" nor the child elements, and would write them back
    // with empty values, which is why the recorded mark matters.
    if (!cfgmorph::BeginConversion(name, kFile, "DoorPhone", old, &root,
                                   "DoorPhone file not exist !",
                                   "Can't load the DoorPhone file [%s]!", &result)) {
        return result;
    }
    // Values are copied into plain structs first, so the new document is built without reference
    // to the old tree.
    std::vector<DoorPhone> phones;
    for (const TiXmlElement* item = root->FirstChildElement("item"); item;
         item = item->NextSiblingElement("item")) {
        phones.push_back(DoorPhone{TinyXml_GetStringAttr(item, "title"),
                                   childText(item, "DeviceModel"), childText(item, "DisplayName"),
                                   childText(item, "PhoneNumber"), childText(item, "UnlockPIN")});
    }
    TiXmlDocument doc;
    TiXmlElement* newRoot = new TiXmlElement("DoorPhone");
    doc.LinkEndChild(newRoot);
    for (const DoorPhone& p : phones) {
        TiXmlElement* e = new TiXmlElement("item");
        e->SetAttribute("id_name", p.title);
        e->SetAttribute("device_model", modelNumber(p.model));
        e->SetAttribute("display_name", p.name);
        e->SetAttribute("phone_number", p.number);
        e->SetAttribute("unlock_pin", p.pin);
        // These three switches have no source in the values read, so each converted door phone
        // gets 1 for all of them.
        e->SetAttribute("send_audio", 1);
        e->SetAttribute("send_video", 1);
        e->SetAttribute("full_screen", 1);
        newRoot->LinkEndChild(e);
    }
    // This replaces the very file that was read; the mark is set only once the save has succeeded.
    if (!cfgmorph::SaveXmlFile(doc, kFile)) return CFGMORPH_FAILED;
    return cfgmorph::MarkConverted(name);
}
