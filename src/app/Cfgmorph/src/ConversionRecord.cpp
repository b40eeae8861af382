/*
 * Reads and writes whole-number entries in the program's record file, so that a later run can
 * recognise finished work. A write loads the record, changes it in memory and saves it whole,
 * which keeps the entries already there; setting one key takes the same path as setting several.
 */
#include "ConversionRecord.h"

#include "CfgmorphLog.h"
#include "orl_misc.h"
#include "orl_registry.h"
#include "orl_root.h"

namespace cfgmorph {

const char* const kRecordFile = "/config/cfgmorph.ini";
const char* const kRecordDone = "Converted";
const char* const kRecordTable = "Translated";
const char* const kRecordPassword = "Password";

int RecordGet(const char* section, const std::string& key, int defaultValue) {
    return orlGetRegistryInt(kRecordFile, section, key.c_str(), defaultValue);
}

bool RecordSet(const char* section, const std::string& key, int value) {
    return RecordSetAll(section, std::vector<std::string>{key}, value);
}

bool RecordSetAll(const char* section, const std::vector<std::string>& keys, int value) {
    // No keys means success without touching the file.
    if (keys.empty()) return true;
    ORL_FileHelper::iniFile record;
    // A record that cannot be read is never written over: it may hold the
    // lock state of the passwords.
    if (ORL_MiscHelper::pathFileExist(kRecordFile) && !record.LoadFromFile(kRecordFile)) {
        app_log(CFGMORPH_LOG_MODULE, 3, "Fail to read the conversion record [%s]\n", kRecordFile);
        return false;
    }
    phoneMakeDirs("/config");
    for (const std::string& key : keys) record.SetIntValue(section, key.c_str(), value);
    if (record.SaveToFile(kRecordFile)) return true;
    app_log(CFGMORPH_LOG_MODULE, 3, "Fail to write the conversion record [%s]\n", kRecordFile);
    return false;
}

}  // namespace cfgmorph
