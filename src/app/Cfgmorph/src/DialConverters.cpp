// The dial plan and dial-now files: one record per element, attributes
// renamed.
#include <string>
#include <utility>
#include <vector>

#include "CfgmorphLog.h"
#include "TinyXmlHelper.h"
#include "XmlFiles.h"

namespace {

// Describes one conversion as data, so that both converters can share the code below. The text
// pointers are not owned and must stay valid during the call, as the string literals used here do.
// The scope also serves as the name the conversion is begun and marked under.
struct RenamedFile {
    const char* scope;
    const char* oldFile;
    const char* oldRoot;
    const char* newFile;
    const char* newRoot;
    std::vector<std::pair<const char*, const char*>> attributes;  // old name, new name
};

// Builds a new document with one "data" element for each old "Data" element, in the same order,
// copying only the attributes listed; others are dropped.
CfgmorphResult convertRenamed(const RenamedFile& f) {
    ORL_TraceHelper::chTraceStack scope(f.scope);
    TiXmlDocument old;
    TiXmlElement* root = nullptr;
    CfgmorphResult result;
    if (!cfgmorph::BeginConversion(f.scope, f.oldFile, f.oldRoot, old, &root,
                                   "The file [%s] is not found !!",
                                   "The file [%s] can't be loaded !", &result)) {
        return result;
    }
    TiXmlDocument doc;
    TiXmlElement* newRoot = new TiXmlElement(f.newRoot);
    doc.LinkEndChild(newRoot);
    for (const TiXmlElement* data = root->FirstChildElement("Data"); data;
         data = data->NextSiblingElement("Data")) {
        TiXmlElement* e = new TiXmlElement("data");
        // A missing old attribute is written as empty text, so each new element has the full set.
        // With the dial plan's list, Prefix="9" and Replace="0" without Account become rule="9"
        // replace="0" lines="".
        for (const auto& a : f.attributes)
            e->SetAttribute(a.second, TinyXml_GetStringAttr(data, a.first));
        newRoot->LinkEndChild(e);
    }
    // The mark follows only a successful save, so a failed write is not recorded as converted.
    if (!cfgmorph::SaveXmlFile(doc, f.newFile)) return CFGMORPH_FAILED;
    return cfgmorph::MarkConverted(f.scope);
}

}  // namespace

// The old and new file names differ only in letter case, so they are two separate files only where
// the file system tells case apart.
CfgmorphResult DialPlanV4XToV50() {
    return convertRenamed(
        RenamedFile{"DialPlanV4XToV50",
                    "/config/data/dialplan.xml",
                    "DialRule",
                    "/config/data/DialPlan.xml",
                    "dialRule",
                    {{"Prefix", "rule"}, {"Replace", "replace"}, {"Account", "lines"}}});
}

CfgmorphResult DialNowV4XToV50() {
    return convertRenamed(RenamedFile{"DialNowV4XToV50",
                                      "/config/data/dialnow.xml",
                                      "DialNow",
                                      "/config/data/DialNow.xml",
                                      "dialNow",
                                      {{"DialNowRule", "rule"}, {"Account", "lines"}}});
}
