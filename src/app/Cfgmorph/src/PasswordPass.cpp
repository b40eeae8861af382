// The password pass: every password item is brought into the lock state of
// the factory configuration, enciphered (EnLock 1) or plain (EnLock 0).
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <list>
#include <string>
#include <vector>

#include "CfgmorphLog.h"
#include "ConfigMapper.h"
#include "ConversionRecord.h"
#include "IniDocuments.h"
#include "orl_misc.h"
#include "pwCipher.h"

namespace {

const char kUserIni[] = "/config/user/user.ini";
const char kFactoryUserIni[] = "/phone/factory/user/user.ini";
const char kAccountFileFormat[] = "%s%d.cfg";
const char kAccountFilePrefix[] = "/config/user/voip/sipAccount";
// Every line of the current firmware.
const int kAccountCount = 6;

struct PasswordItem {
    std::string file;
    const CIniConfigInfo* info;
    std::string name() const { return file + "|" + info->m_strSection + "|" + info->m_strKey; }
};

// "EnLock" of a user file: 1 when passwords are stored enciphered. The result
// is NOTHING when the file is missing, FAILED when it cannot be read.
CfgmorphResult readLock(const char* path, const char* failure, int* lock) {
    ORL_FileHelper::iniFile doc;
    if (!ORL_MiscHelper::pathFileExist(path)) {
        app_log(CFGMORPH_LOG_MODULE, 4, "%s", failure);
        return CFGMORPH_NOTHING;
    }
    if (!doc.LoadFromFile(path)) {
        app_log(CFGMORPH_LOG_MODULE, 4, "%s", failure);
        return CFGMORPH_FAILED;
    }
    *lock = doc.GetIntValue("PhoneSetting", "EnLock", 0) != 0 ? 1 : 0;
    return CFGMORPH_DONE;
}

std::vector<PasswordItem> expandItems(const std::list<CIniConfigInfo*>& infos) {
    std::vector<PasswordItem> items;
    for (const CIniConfigInfo* info : infos) {
        if (!info || !info->m_bEncrypt) continue;
        if (!info->m_bAccount) {
            items.push_back(PasswordItem{info->m_strFile, info});
            continue;
        }
        for (int account = 0; account < kAccountCount; ++account) {
            char path[128];
            snprintf(path, sizeof(path), kAccountFileFormat, kAccountFilePrefix, account);
            items.push_back(PasswordItem{path, info});
        }
    }
    return items;
}

// Converts one item in its document. The value itself is never logged.
CfgmorphResult convertItem(ORL_FileHelper::iniFile& doc, const PasswordItem& item, int mode) {
    const CIniConfigInfo& info = *item.info;
    const std::string text = doc.GetTextValue(info.m_strSection.c_str(), info.m_strKey.c_str(),
                                              info.m_strDefault.c_str());
    if (text.empty()) return CFGMORPH_NOTHING;
    if (text.size() > PW_DATA_MAX_TEXT) {
        app_log(CFGMORPH_LOG_MODULE, 4, "Password [%s] [%s] of [%s] too long: left unchanged\n",
                info.m_strSection.c_str(), info.m_strKey.c_str(), item.file.c_str());
        return CFGMORPH_FAILED;
    }
    char input[PW_DATA_BUF_SIZE] = {0};
    char output[PW_DATA_BUF_SIZE] = {0};
    std::memcpy(input, text.data(), text.size());
    ORL_TraceHelper::orlTrace(2, "%s password [%s] [%s] of [%s]", mode == 0 ? "Encrypt" : "Decrypt",
                              info.m_strSection.c_str(), info.m_strKey.c_str(), item.file.c_str());
    const int answer = mode == 0 ? pw_data_encrypt(input, output) : pw_data_decrypt(input, output);
    std::memset(input, 0, sizeof(input));
    if (answer != 0) {
        app_log(CFGMORPH_LOG_MODULE, 4, "Fail to %s password [%s] [%s] of [%s]: left unchanged\n",
                mode == 0 ? "encrypt" : "decrypt", info.m_strSection.c_str(), info.m_strKey.c_str(),
                item.file.c_str());
        return CFGMORPH_FAILED;
    }
    const bool stored = doc.SetTextValue(info.m_strSection.c_str(), info.m_strKey.c_str(), output);
    std::memset(output, 0, sizeof(output));
    return stored ? CFGMORPH_DONE : CFGMORPH_FAILED;
}

}  // namespace

CfgmorphResult TransAllPasswordConfig(int mode) {
    std::list<CIniConfigInfo*> infos;
    if (!CConfigMapper::GetAllEncryptConfig(infos)) {
        ORL_TraceHelper::orlTrace(3, "Fail to get encrypt config !!");
        return CFGMORPH_FAILED;
    }
    const int wantedLock = mode == 0 ? 1 : 0;
    const int currentLock = 1 - wantedLock;
    cfgmorph::IniDocuments docs;
    std::vector<const PasswordItem*> converted;
    CfgmorphResult result = CFGMORPH_NOTHING;
    const std::vector<PasswordItem> items = expandItems(infos);
    for (const PasswordItem& item : items) {
        // An item the record already has in the wanted state was converted by
        // an earlier run that did not finish: never encipher it twice.
        if (cfgmorph::RecordGet(cfgmorph::kRecordPassword, item.name(), currentLock) ==
            wantedLock) {
            continue;
        }
        if (!ORL_MiscHelper::pathFileExist(item.file.c_str())) {
            ORL_TraceHelper::orlTrace(3, "Fail to load file [%s] !!", item.file.c_str());
            continue;
        }
        ORL_FileHelper::iniFile* doc = docs.Get(item.file);
        if (!doc) {
            ORL_TraceHelper::orlTrace(3, "Fail to load file [%s] !!", item.file.c_str());
            result = CFGMORPH_FAILED;
            continue;
        }
        const CfgmorphResult one = convertItem(*doc, item, mode);
        if (one == CFGMORPH_DONE) docs.MarkChanged(item.file);
        if (one != CFGMORPH_FAILED) converted.push_back(&item);
        result = CfgmorphWorse(result, one);
    }
    // Only the items of files that were written are recorded in their new
    // state; the others keep theirs and are tried again next time.
    std::vector<std::string> failed;
    if (!docs.SaveChanged(&failed)) result = CFGMORPH_FAILED;
    std::vector<std::string> names;
    for (const PasswordItem* item : converted) {
        if (std::find(failed.begin(), failed.end(), item->file) == failed.end()) {
            names.push_back(item->name());
        }
    }
    if (!cfgmorph::RecordSetAll(cfgmorph::kRecordPassword, names, wantedLock)) {
        return CFGMORPH_FAILED;
    }
    return result;
}

CfgmorphResult TransPasswordFiles() {
    int currentLock = 0;
    int wantedLock = 0;
    CfgmorphResult read = readLock(kUserIni, "Can's load user's inifile!\n", &currentLock);
    if (read != CFGMORPH_DONE) return read;
    read = readLock(kFactoryUserIni, "Can's load factory user's inifile!\n", &wantedLock);
    if (read != CFGMORPH_DONE) return read;
    if (currentLock == wantedLock) {
        app_log(CFGMORPH_LOG_MODULE, 6, "No need trans password file !! Current status [%s]\n",
                currentLock == 0 ? "decrypt" : "encrypt");
        return CFGMORPH_NOTHING;
    }
    const CfgmorphResult result = TransAllPasswordConfig(wantedLock == 1 ? 0 : 1);
    if (result == CFGMORPH_FAILED) return result;
    // Every item is in the wanted state now: that is the state in use.
    if (!orlSetRegistryInt(kUserIni, "PhoneSetting", "EnLock", wantedLock)) {
        app_log(CFGMORPH_LOG_MODULE, 3, "Fail to write [%s]\n", kUserIni);
        return CFGMORPH_FAILED;
    }
    return CFGMORPH_DONE;
}
