// The manager's modules and what the key UI reads through it.
#include "ProkeyManager.h"

#include <cstdio>

#include "AccountManager.h"
#include "Prokey.h"
#include "ProkeyApi.h"
#include "ProkeyModule.h"
#include "ProkeyTypes.h"
#include "configParser.h"
#include "orl_msg.h"
#include "src/ProkeyLog.h"

// The manager keeps the key modules in a map and answers most questions by finding a module and
// passing the call on. Keys are addressed either by module type, expansion index and key index, or
// by one absolute place that runs through the line keys and then the expansion modules.
// InitModuleKeys fills the map through RefeshProkeyCache; before that the lookups find no module
// and the callers get null, false, 0 or -1. Modules stay in the map when they are reloaded.
CProkeyManager* GetProkeyManagerInstance() {
    // Built on the first call and kept to the end of the process, with its
    // modules and keys: the key UI and the other libraries reach them until
    // the very end, and no key is torn down while the libraries it calls
    // already are.
    static CProkeyManager* manager = new CProkeyManager();
    return manager;
}

// The current forward and DND places come from the configuration, where their setters stored them,
// so they outlast a restart. The network counts as up until a cable message says otherwise.
CProkeyManager::CProkeyManager()
    : m_bMaxTimerRunning(false),
      m_bQuietTimerRunning(false),
      m_bNetworkUp(true),
      m_iCurrentFWDKeyIndex(configParser_GetConfigInt("MemoryLightFWD")),
      m_iCurrentDNDKeyIndex(configParser_GetConfigInt("MemoryLightDND")) {
    for (uint8_t& byte : m_arrRemoteStatus) byte = 0;
}

CProkeyManager::~CProkeyManager() {
    // A timer left running would fire with the address of a freed member.
    StopRemoteStatusTimer(&m_bQuietTimerRunning);
    StopRemoteStatusTimer(&m_bMaxTimerRunning);
}

// The type fills the upper 16 bits and the expansion index the lower ones: type 3 with index 1
// gives 0x30001. A line-key module gets the same key for index -1 and 0. An expansion type without
// an index has no key, and -1 says so.
int CProkeyManager::GetPrimaryKey(int type, int expIndex) {
    if (PROKEYINFO::IsEXPModule(type) && expIndex < 0) return -1;
    int key = type << 16;
    if (expIndex >= 0) key |= expIndex;
    return key;
}

std::string CProkeyManager::GetConfigFilePath(int type, int expIndex) {
    if (PROKEYINFO::IsEXPModule(type)) {
        if (expIndex < 0) return std::string();
        char path[64];
        // The file number is the zero-based module index, so the first module reads expkey0.xml.
        // The ini mirror counts its files from 1 instead.
        snprintf(path, sizeof(path), "/config/data/expkey%d.xml", expIndex);
        return path;
    }
    if (type == PMT_LINE_KEY) return "/config/data/linekey.xml";
    if (type == PMT_MEMORY_KEY) return "/config/data/memkey.xml";
    return std::string();
}

CProkeyModule* CProkeyManager::GetProkeyModule(int type, int expIndex) const {
    const int key = GetPrimaryKey(type, expIndex);
    // A refused key stops here, and find is used so that asking for an unknown module adds no
    // empty entry to the map.
    if (key < 0) return nullptr;
    auto it = m_mapModules.find(key);
    return it == m_mapModules.end() ? nullptr : it->second;
}

int CProkeyManager::GetAllProkeyNum(int type, int expIndex) const {
    CProkeyModule* module = GetProkeyModule(type, expIndex);
    return module != nullptr ? module->GetAllProkeyNum() : 0;
}

int CProkeyManager::GetAllProkeyNum() {
    // This counts places, not configured keys, so it serves as the upper bound for a walk over
    // absolute places. Some of those places may hold no key.
    return PROKEY_LINE_KEY_PLACES +
           PROKEY_EXP_KEY_PLACES * GetEXPHelperInstance()->GetEXPModuleNum();
}

CProkey* CProkeyManager::GetProkeyInfoByKeyIndex(int n) {
    if (n < 0) return nullptr;
    if (n < PROKEY_LINE_KEY_PLACES) {
        CProkeyModule* module = GetProkeyModule(PMT_LINE_KEY, -1);
        return module != nullptr ? module->GetProkey(n, false) : nullptr;
    }
    // The rest is split into module and key. Two places into the second module, place is
    // PROKEY_EXP_KEY_PLACES + 2, so the division gives module 1 and the remainder key 2.
    const int place = n - PROKEY_LINE_KEY_PLACES;
    CProkeyModule* module =
        GetProkeyModule(CEXPHelper::GetCurrentEXPType(), place / PROKEY_EXP_KEY_PLACES);
    return module != nullptr ? module->GetProkey(place % PROKEY_EXP_KEY_PLACES, false) : nullptr;
}

CProkey* CProkeyManager::GetProkeyAction(const PROKEYINFO& id) {
    CProkeyModule* module = GetProkeyModule(id.ModuleType(), id.ExpIndex());
    return module != nullptr ? module->GetProkey(id.KeyIndex(), false) : nullptr;
}

bool CProkeyManager::OnProkeyClick(const PROKEYINFO& id) {
    // Expansion keys come through their own press and release.
    CProkeyModule* module = GetProkeyModule(id.ModuleType(), -1);
    // An expansion type has no map key at index -1, so its click finds no module and returns
    // false.
    return module != nullptr && module->OnKeyPress(id.KeyIndex());
}

CProkey* CProkeyManager::GetUnboundLineProkey(CAccount* account) {
    if (account == nullptr) return nullptr;
    // Line keys are preferred; the expansion modules follow in index order and the first free key
    // wins.
    if (CProkeyModule* line = GetProkeyModule(PMT_LINE_KEY, -1))
        if (CProkey* key = line->GetUnboundLineProkey(account)) return key;
    const int modules = GetEXPHelperInstance()->GetEXPModuleNum();
    for (int e = 0; e < modules; ++e)
        if (CProkeyModule* module = GetProkeyModule(CEXPHelper::GetCurrentEXPType(), e))
            if (CProkey* key = module->GetUnboundLineProkey(account)) return key;
    return nullptr;
}

bool CProkeyManager::GetProkeyAttrib(int type, int keyIndex, ProkeyLogicData& record,
                                     int expIndex) {
    CProkeyModule* module = GetProkeyModule(type, expIndex);
    return module != nullptr && module->GetProkeyAttrib(keyIndex, record);
}

bool CProkeyManager::GetDataForUI(int type, int keyIndex, ProkeyLogicData& record, int expIndex) {
    CProkeyModule* module = GetProkeyModule(type, expIndex);
    if (module == nullptr) return false;
    // The stored record is filled first and the key then adds to it or overrides it, so this order
    // must stay. If the key is missing the result is false, though record may already have been
    // written.
    module->GetProkeyAttrib(keyIndex, record);
    CProkey* key = module->GetProkey(keyIndex, false);
    if (key == nullptr) return false;
    key->GetDataForUI(&record);
    record.keyInfo = key->GetKeyInfo();
    return true;
}

bool CProkeyManager::GetDataForUI(int type, int start, int count,
                                  std::vector<ProkeyLogicData>& list, int expIndex) {
    CProkeyModule* module = GetProkeyModule(type, expIndex);
    if (module == nullptr) return false;
    for (int i = 0; i < count; ++i) {
        CProkey* key = module->GetProkey(start + i, false);
        // Empty places are skipped, so positions in the list do not match key indexes: start 10
        // and count 3 without key 11 give records for 10 and 12. Callers find the key through
        // keyInfo. The list is appended to, not cleared, and the result is true even if nothing
        // was added.
        if (key == nullptr) continue;
        ProkeyLogicData record;
        module->GetProkeyAttrib(start + i, record);
        key->GetDataForUI(&record);
        record.keyInfo = key->GetKeyInfo();
        list.push_back(record);
    }
    return true;
}

int CProkeyManager::QueryProkeyLocalPage(int type, int keyIndex, int* lockType) {
    // The fixed index -1 limits this query and the two after it to modules without an expansion
    // index. For an expansion type the answer is -1 and lockType is not written.
    CProkeyModule* module = GetProkeyModule(type, -1);
    return module != nullptr ? module->QueryProkeyLocalPage(keyIndex, lockType) : -1;
}

int CProkeyManager::QueryIsFloatProkey(int type, int keyIndex, int* lockType) {
    CProkeyModule* module = GetProkeyModule(type, -1);
    return module != nullptr ? module->QueryIsFloatProkey(keyIndex, lockType) : -1;
}

int CProkeyManager::QueryLockProkey(int type, int keyIndex, int* lockType) {
    CProkeyModule* module = GetProkeyModule(type, -1);
    return module != nullptr ? module->QueryLockProkey(keyIndex, lockType) : -1;
}

int CProkeyManager::GetMaxVaildProkeyIndex(int type) {
    CProkeyModule* module = GetProkeyModule(type, -1);
    return module != nullptr ? module->GetMaxVaildProkeyIndex() : 0;
}

int CProkeyManager::GetPerPageCount(int type) {
    CProkeyModule* module = GetProkeyModule(type, -1);
    return module != nullptr ? module->GetPerPageCount() : 0;
}

int CProkeyManager::GetValidProkeyNum(int type) {
    CProkeyModule* module = GetProkeyModule(type, -1);
    return module != nullptr ? module->GetValidProkeyNum() : 0;
}

void CProkeyManager::SetPerPageCount(int type, int count) {
    ForEachModule([&](int key, CProkeyModule* module) {
        // The walk compares types instead of looking up one key, so it reaches all expansion
        // modules of a type, which a lookup with index -1 could not.
        if (module != nullptr && GetTypeByPrimaryKey(key) == type) module->SetPerPageCount(count);
    });
}

int CProkeyManager::GetProkeyType(const char* name) { return Prokey_GetTypeByName(name); }

void CProkeyManager::RefeshProkeyCache(int type, int expIndex) {
    const int key = GetPrimaryKey(type, expIndex);
    if (key < 0) return;
    PROKEY_INFO("CProkeyManager::RefeshProkeyCache eType[%d] iEXPIndex[%d] iPrimaryKey[%d]\n", type,
                expIndex, key);
    // The reference points into the map, so a new module is stored by the assignment below. An
    // existing module is kept and loaded again, which keeps pointers to the module itself valid.
    CProkeyModule*& module = m_mapModules[key];
    if (module == nullptr)
        module = new CProkeyModule(static_cast<PROKEY_MODULE_TYPE>(type), expIndex);
    const std::string path = GetConfigFilePath(type, expIndex);
    if (!path.empty()) module->LoadFromFile(path.c_str());
}

void CProkeyManager::InitModuleKeys() {
    RefeshProkeyCache(PMT_LINE_KEY, -1);
    // The page size goes only to modules already in the map, so the line-key module has to be
    // created first.
    SetPerPageCount(PMT_LINE_KEY, 10);
    const int modules = GetEXPHelperInstance()->GetEXPModuleNum();
    // One module is created or reloaded for each attached expansion module; entries for others are
    // not removed here.
    for (int e = 0; e < modules; ++e) RefeshProkeyCache(CEXPHelper::GetCurrentEXPType(), e);
}
