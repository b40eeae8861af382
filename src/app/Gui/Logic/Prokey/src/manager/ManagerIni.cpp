// The ini mirror of the key files, read by other programs of the phone.
#include <cstdio>

#include "ProkeyManager.h"
#include "ProkeyModule.h"
#include "orl_registry.h"
#include "src/ProkeyLog.h"

bool CProkeyManager::SaveConfigToINI(int type, int keyIndex, int expIndex) {
    CProkeyModule* module = GetProkeyModule(type, expIndex);
    ProkeyLogicData record;
    if (module == nullptr || !module->GetProkeyAttrib(keyIndex, record)) return false;
    char file[64] = "";
    char section[32];
    if (type == PMT_LINE_KEY || type == PMT_MEMORY_KEY) {
        snprintf(file, sizeof(file), "%s", PROKEY_KORDEL_INI);
        snprintf(section, sizeof(section), "memory%d", keyIndex + 1);
    } else {
        // An expansion module with a negative index has no file.
        if (expIndex >= 0)
            snprintf(file, sizeof(file), "/config/user/Flank_%014d.cfg", expIndex + 1);
        snprintf(section, sizeof(section), "Key%d", keyIndex);
    }
    HREGISTRY handle = file[0] != '\0' ? registryOpen(file, section) : nullptr;
    if (handle == nullptr) {
        PROKEY_INFO("create section failed\n");
        return false;
    }
    char line[16];
    snprintf(line, sizeof(line), "%d", record.iLine);
    registrySetInt(handle, "PRKtype", record.eType);
    registrySetString(handle, "Value", record.strValue);
    registrySetString(handle, "Line", line);
    const bool ok = registryFlush(handle);
    registryClose(handle);
    return ok;
}

void CProkeyManager::CopyXMLConfigToINI(int type, int expIndex) {
    const int count = GetAllProkeyNum(type, expIndex);
    for (int i = 0; i < count; ++i) SaveConfigToINI(type, i, expIndex);
}
