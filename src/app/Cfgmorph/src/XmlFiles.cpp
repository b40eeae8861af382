/*
 * Reads and writes whole XML files and frames a conversion with the done record. A converter calls
 * BeginConversion, which checks the record before it loads the old file, then builds its output,
 * calls SaveXmlFile and lastly MarkConverted. Marking before the save would lose the data when the
 * save fails, since later runs would skip the converter.
 */
#include "XmlFiles.h"

#include <sys/stat.h>

#include "CfgmorphLog.h"
#include "ConversionRecord.h"
#include "orl_misc.h"
#include "orl_registry.h"
#include "orl_root.h"

namespace cfgmorph {

namespace {
const off_t kMaxFileSize = 16 * 1024 * 1024;
}

XmlLoad LoadXmlFile(const std::string& path, TiXmlDocument& doc, const char* rootName,
                    TiXmlElement** root, std::string* error) {
    *root = nullptr;
    if (!ORL_MiscHelper::pathFileExist(path.c_str())) return XML_MISSING;
    struct stat info;
    std::string text;
    // stat needs the real path, while the orl helpers are given the phone path. The size is
    // checked before reading, so an oversized file is not pulled into memory; exactly 16 MiB still
    // passes.
    if (stat(phoneRealPath(path).c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
        info.st_size > kMaxFileSize) {
        if (error) *error = "not a regular file of at most 16 MiB";
        return XML_BAD;
    }
    if (!ORL_FileHelper::orlReadBinFile(path.c_str(), text)) {
        if (error) *error = "cannot be read";
        return XML_BAD;
    }
    doc.Parse(text.c_str(), nullptr, TIXML_ENCODING_UNKNOWN);
    if (doc.Error()) {
        if (error) *error = doc.ErrorDesc();
        return XML_BAD;
    }
    TiXmlElement* first = doc.FirstChildElement();
    if (!first || first->ValueStr() != rootName) return XML_NO_ROOT;
    *root = first;
    // *root points into doc, so it can be used only as long as doc lives.
    return XML_OK;
}

bool SaveXmlFile(const TiXmlDocument& doc, const std::string& path) {
    TiXmlPrinter printer;
    doc.Accept(&printer);
    // A slash at position 0 means the root folder, which needs no making.
    const size_t slash = path.rfind('/');
    if (slash != std::string::npos && slash > 0) phoneMakeDirs(path.substr(0, slash));
    if (ORL_FileHelper::orlWriteBinFile(path.c_str(), printer.CStr(), printer.Size())) return true;
    ORL_TraceHelper::orlTrace(2, "Fail to save file [%s]", path.c_str());
    return false;
}

bool AlreadyConverted(const char* name) {
    if (RecordGet(kRecordDone, name, 0) == 0) return false;
    app_log(CFGMORPH_LOG_MODULE, 6, "%s already converted\n", name);
    return true;
}

bool BeginConversion(const char* name, const char* path, const char* rootName, TiXmlDocument& doc,
                     TiXmlElement** root, const char* missingTrace, const char* badTrace,
                     CfgmorphResult* result) {
    *result = CFGMORPH_NOTHING;
    if (AlreadyConverted(name)) return false;
    // Preset for XML_NO_ROOT, where LoadXmlFile leaves the text alone; XML_BAD overwrites it with
    // its own reason.
    std::string error = "no root element";
    switch (LoadXmlFile(path, doc, rootName, root, &error)) {
        case XML_MISSING:
            if (missingTrace) ORL_TraceHelper::orlTrace(2, missingTrace, path);
            return false;
        case XML_BAD:
        case XML_NO_ROOT:
            ORL_TraceHelper::orlTrace(2, badTrace, path, error.c_str());
            *result = CFGMORPH_FAILED;
            return false;
        case XML_OK:
            break;
    }
    return true;
}

CfgmorphResult MarkConverted(const char* name) {
    return RecordSet(kRecordDone, name, 1) ? CFGMORPH_DONE : CFGMORPH_FAILED;
}

}  // namespace cfgmorph
