// The ini mirror of the key files, read by other programs of the phone.
#include <cstdio>
#include <string>

#include "ProkeyManager.h"
#include "ProkeyModule.h"
#include "orl_misc.h"
#include "orl_registry.h"
#include "src/ProkeyLog.h"

namespace {

// The ini file and section of a key; false when the key has no file (an
// expansion module with a negative index, or a module of no ini kind).
bool iniPlaceOf(int type, int keyIndex, int expIndex, std::string& file, std::string& section) {
    char text[64];
    if (type == PMT_LINE_KEY || type == PMT_MEMORY_KEY) {
        file = PROKEY_KORDEL_INI;
        snprintf(text, sizeof(text), "memory%d", keyIndex + 1);
    } else {
        if (expIndex < 0) return false;
        char path[64];
        snprintf(path, sizeof(path), "/config/user/Flank_%014d.cfg", expIndex + 1);
        file = path;
        snprintf(text, sizeof(text), "Key%d", keyIndex);
    }
    section = text;
    return true;
}

// What a key's section holds: its type, value and line.
struct IniKey {
    std::string type;
    std::string value;
    std::string line;
    explicit IniKey(const ProkeyLogicData& record)
        : type(std::to_string(static_cast<int>(record.eType))),
          value(static_cast<const char*>(record.strValue)),
          line(std::to_string(record.iLine)) {}
};

}  // namespace

bool CProkeyManager::SaveConfigToINI(int type, int keyIndex, int expIndex) {
    CProkeyModule* module = GetProkeyModule(type, expIndex);
    ProkeyLogicData record;
    if (module == nullptr || !module->GetProkeyAttrib(keyIndex, record)) return false;
    std::string file;
    std::string section;
    HREGISTRY handle = iniPlaceOf(type, keyIndex, expIndex, file, section)
                           ? registryOpen(file.c_str(), section.c_str())
                           : nullptr;
    if (handle == nullptr) {
        PROKEY_INFO("create section failed\n");
        return false;
    }
    const IniKey key(record);
    registrySetString(handle, "PRKtype", key.type.c_str());
    registrySetString(handle, "Value", key.value.c_str());
    registrySetString(handle, "Line", key.line.c_str());
    const bool ok = registryFlush(handle);
    registryClose(handle);
    return ok;
}

void CProkeyManager::CopyXMLConfigToINI(int type, int expIndex) {
    CProkeyModule* module = GetProkeyModule(type, expIndex);
    const int count = module != nullptr ? module->GetAllProkeyNum() : 0;
    std::string file;
    std::string section;
    if (count == 0 || !iniPlaceOf(type, 0, expIndex, file, section)) return;
    // One read and at most one write of the file for the whole module: a
    // write per key made a module's mirror cost one file write per key.
    ORL_FileHelper::iniFile ini;
    if (!ini.LoadFromFile(file.c_str()) && ORL_MiscHelper::pathFileExist(file.c_str())) {
        PROKEY_ERR("CProkeyManager: %s cannot be read, not mirrored\n", file.c_str());
        return;
    }
    bool changed = false;
    auto set = [&](const char* name, const std::string& value) {
        if (ini.GetTextValue(section.c_str(), name, "\n") == value) return;
        ini.SetTextValue(section.c_str(), name, value.c_str());
        changed = true;
    };
    for (int i = 0; i < count; ++i) {
        ProkeyLogicData record;
        if (!module->GetProkeyAttrib(i, record)) continue;
        iniPlaceOf(type, i, expIndex, file, section);
        const IniKey key(record);
        set("PRKtype", key.type);
        set("Value", key.value);
        set("Line", key.line);
    }
    if (changed && !ini.SaveToFile(file.c_str()))
        PROKEY_ERR("CProkeyManager: cannot write %s\n", file.c_str());
}
