// The translation-table pass: values copied from old ini keys to their
// current places, as /phone/resource/cfgmorph.xml lists them.
#include <string>
#include <vector>

#include "CfgmorphLog.h"
#include "ConversionRecord.h"
#include "IniDocuments.h"
#include "TinyXmlHelper.h"
#include "XmlFiles.h"
#include "orl_misc.h"

namespace {

const char kTableFile[] = "/phone/resource/cfgmorph.xml";

struct IniPlace {
    std::string file, section, key;
    // A file is a whole phone path that stays inside the phone's folders.
    bool complete() const {
        // The size check refuses a lone "/" and also keeps file[0] from being read on an empty
        // path.
        return file.size() > 1 && file[0] == '/' && !hasDotDot(file) && !section.empty() &&
               !key.empty();
    }
    // True when ".." is a whole path component: "/config/../x" and "/config/.." match,
    // "/config/a..b" does not. The search moves on by one character, so overlapping dots are
    // looked at too.
    static bool hasDotDot(const std::string& path) {
        for (size_t at = path.find(".."); at != std::string::npos; at = path.find("..", at + 1)) {
            const bool starts = at == 0 || path[at - 1] == '/';
            const bool ends = at + 2 == path.size() || path[at + 2] == '/';
            if (starts && ends) return true;
        }
        return false;
    }
    // Identifies a destination in the conversion record; with another format, finished copies
    // would look undone and run again.
    std::string name() const { return file + "|" + section + "|" + key; }
};

IniPlace placeOf(const TiXmlElement* record, const char* file, const char* section,
                 const char* key) {
    return IniPlace{TinyXml_GetStringAttr(record, file), TinyXml_GetStringAttr(record, section),
                    TinyXml_GetStringAttr(record, key)};
}

}  // namespace

// Copies values between cached documents, saves those together and records the destinations last.
// If a save fails nothing is recorded, and the copies of this run are tried again next time, even
// those whose file was written.
CfgmorphResult SyncConfigByTable() {
    if (!ORL_MiscHelper::pathFileExist(kTableFile)) {
        app_log(CFGMORPH_LOG_MODULE, 4, "The file [%s] not exist !\n", kTableFile);
        return CFGMORPH_NOTHING;
    }
    TiXmlDocument doc;
    TiXmlElement* root = nullptr;
    std::string error;
    // The root's name is not looked at: take whatever the first element is.
    const cfgmorph::XmlLoad loaded = cfgmorph::LoadXmlFile(kTableFile, doc, "", &root, &error);
    // The text parsed but root was left null, so the first element is fetched directly. In a
    // document without elements it stays null and is caught below.
    if (loaded == cfgmorph::XML_NO_ROOT) root = doc.FirstChildElement();
    if (!root || !root->FirstChildElement()) {
        app_log(CFGMORPH_LOG_MODULE, 4, "No config translate record!\n");
        // A table that cannot be loaded is a failure; one without records is just nothing to do.
        return loaded == cfgmorph::XML_BAD ? CFGMORPH_FAILED : CFGMORPH_NOTHING;
    }

    cfgmorph::IniDocuments docs;
    std::vector<std::string> written;
    CfgmorphResult result = CFGMORPH_NOTHING;
    for (const TiXmlElement* record = root->FirstChildElement(); record;
         record = record->NextSiblingElement()) {
        const IniPlace src = placeOf(record, "srcFile", "srcSec", "srcKey");
        const IniPlace dst = placeOf(record, "dstFile", "dstSec", "dstKey");
        // A record that names no complete source would only wipe the current
        // value: it is refused like one without a destination.
        if (!dst.complete() || !src.complete()) {
            app_log(CFGMORPH_LOG_MODULE, 4, "Sync config fail!\n");
            continue;
        }
        // The record is written after the loop, so two table entries with the same destination can
        // both run, and the later value wins.
        if (cfgmorph::RecordGet(cfgmorph::kRecordTable, dst.name(), 0) != 0) continue;
        ORL_FileHelper::iniFile* from = docs.Get(src.file);
        ORL_FileHelper::iniFile* to = docs.Get(dst.file);
        // One unreadable file fails the result but does not stop the remaining records.
        if (!from || !to) {
            result = CFGMORPH_FAILED;
            continue;
        }
        // Skipped without being recorded, so a source key that turns up later is still copied by a
        // later run.
        if (!cfgmorph::IniDocuments::HasKey(*from, src.section.c_str(), src.key.c_str())) {
            app_log(CFGMORPH_LOG_MODULE, 6, "No value at [%s] [%s] [%s]: [%s] kept\n",
                    src.file.c_str(), src.section.c_str(), src.key.c_str(), dst.key.c_str());
            continue;
        }
        const std::string value = from->GetTextValue(src.section.c_str(), src.key.c_str(), "");
        if (!to->SetTextValue(dst.section.c_str(), dst.key.c_str(), value.c_str())) {
            app_log(CFGMORPH_LOG_MODULE, 4, "Sync config fail!\n");
            result = CFGMORPH_FAILED;
            continue;
        }
        docs.MarkChanged(dst.file);
        written.push_back(dst.name());
    }
    if (!docs.SaveChanged()) return CFGMORPH_FAILED;
    if (!cfgmorph::RecordSetAll(cfgmorph::kRecordTable, written, 1)) return CFGMORPH_FAILED;
    return written.empty() ? result : CfgmorphWorse(result, CFGMORPH_DONE);
}
