// The key objects of a module and its stored records.
#include "Prokey.h"
#include "ProkeyFactory.h"
#include "ProkeyModule.h"
#include "ProkeyTypes.h"
#include "ProkeyUI.h"
#include "orl_msg.h"
#include "src/ProkeyLog.h"
#include "talkLogic.h"

CProkeyModule::CProkeyModule() : CProkeyModule(PMT_NONE, -1) {}

// The long-press flag starts false, so the destructor kills no timer that was never started.
CProkeyModule::CProkeyModule(PROKEY_MODULE_TYPE type, int expIndex)
    : m_eModuleType(type),
      m_iPerPageCount(0),
      m_iSetPerPageCount(0),
      m_iEXPIndex(expIndex),
      m_bEXPLPTimerStatus(false) {}

CProkeyModule::~CProkeyModule() {
    // A timer left running would fire with the address of a freed member.
    if (m_bEXPLPTimerStatus) timerKillThreadTimer(GetLongPressTimerId());
    // The module owns its keys: none outlives it.
    Clear();
}

PROKEY_MODULE_TYPE CProkeyModule::GetModuleType() const { return m_eModuleType; }

// A key not built yet is built by its first press. False means either that there is no key at this
// index or that the key itself answered false.
bool CProkeyModule::OnKeyPress(int keyIndex) {
    CProkey* key = GetProkey(keyIndex, true);
    if (key == nullptr) return false;
    PROKEY_INFO("[Prokey]CProkeyModule::OnKeyPress Type[%d] ID[%d]\n",
                static_cast<int>(key->GetProkeyType()), keyIndex);
    return key->OnKeyPress();
}

// Replaces the key object at an index with one built from its stored record. The old object is
// deleted first, so pointers taken from GetProkey or ModifyProkey before this call no longer hold.
CProkey* CProkeyModule::createProkey(const PROKEYINFO& id) {
    const int keyIndex = id.KeyIndex();
    PROKEY_INFO("createProkey:currenttype:%d, module type: %d, keyindex:%d, expIndex:%d\n",
                static_cast<int>(m_eModuleType), static_cast<int>(id.ModuleType()), keyIndex,
                id.ExpIndex());
    std::map<int, CProkey*>::iterator it = m_mapKeys.find(keyIndex);
    if (it != m_mapKeys.end() && it->second != nullptr) {
        delete it->second;
        it->second = nullptr;
    }
    // The null entry stays when there is no record or the factory builds nothing. GetProkey then
    // answers null without trying again until ModifyProkey rebuilds the key or DestoryProkey
    // removes the entry.
    m_mapKeys[keyIndex] = nullptr;
    KeyDataList::iterator stored = findProkeyData(keyIndex);
    if (stored == m_vecKeyData.end()) return nullptr;
    CProkey* key = CProkeyFactory::GetInstance().Create(stored->eType);
    if (key == nullptr) return nullptr;
    // Entered in the map before InitProkey, so a lookup made during initialization finds this
    // object and does not build a second one.
    m_mapKeys[keyIndex] = key;
    key->InitProkey(keyIndex, this);
    return key;
}

CProkey* CProkeyModule::GetProkey(int keyIndex, bool create) {
    std::map<int, CProkey*>::iterator it = m_mapKeys.find(keyIndex);
    if (it != m_mapKeys.end()) return it->second;
    // Keys are built on demand for indexes 0 to 63; index 64 gives null and leaves no entry in the
    // map.
    if (!create || keyIndex < 0 || keyIndex >= 64) return nullptr;
    return createProkey(PROKEYINFO(m_eModuleType, keyIndex, m_iEXPIndex));
}

// Overwrites the stored record and rebuilds the key from it. Null can also mean that the factory
// built nothing, and then the record has changed all the same.
CProkey* CProkeyModule::ModifyProkey(const PROKEYINFO& id, const ProkeyLogicData& record) {
    const int keyIndex = id.KeyIndex();
    KeyDataList::iterator stored = findProkeyData(keyIndex);
    if (stored == m_vecKeyData.end()) {
        PROKEY_WARN("ModifyProkey prokey EXP:[%d] Key:[%d]failed!\n", id.ExpIndex(), keyIndex);
        return nullptr;
    }
    *stored = record;
    // The caller's record may carry another index or module type, or none set, while the paging
    // lookups search by iKeyIndex.
    stored->iKeyIndex = keyIndex;
    stored->eModuleType = m_eModuleType;
    // The new type can add or remove the last configured key beyond the first page, which changes
    // the keys per page of a line-key module.
    CorrectActualPagePageCount();
    return createProkey(id);
}

// Removes the object but not its record, so a later GetProkey with create set builds the key
// again. The entry is erased before the delete, so the map never holds a pointer to a dying key.
void CProkeyModule::DestoryProkey(int keyIndex) {
    std::map<int, CProkey*>::iterator it = m_mapKeys.find(keyIndex);
    if (it == m_mapKeys.end()) return;
    CProkey* key = it->second;
    m_mapKeys.erase(it);
    delete key;
}

void CProkeyModule::DestoryProkey(CProkey* key) {
    if (key != nullptr) DestoryProkey(key->GetProkeyID());
}

void CProkeyModule::Clear() {
    m_strConfigFile.clear();
    m_vecKeyData.clear();
    std::map<int, CProkey*> keys;
    // The keys move to a local map first, so a lookup made from a key's destructor finds the
    // module already empty.
    keys.swap(m_mapKeys);
    for (auto& entry : keys) delete entry.second;
}

CProkeyModule::KeyDataList::iterator CProkeyModule::findProkeyData(int keyIndex) {
    if (keyIndex < 0 || keyIndex >= GetAllProkeyNum()) return m_vecKeyData.end();
    return m_vecKeyData.begin() + keyIndex;
}

bool CProkeyModule::findProkeyData(ProkeyLogicData& record, int keyIndex) const {
    if (keyIndex < 0 || keyIndex >= GetAllProkeyNum()) return false;
    record = m_vecKeyData[keyIndex];
    return true;
}

bool CProkeyModule::GetProkeyAttrib(int keyIndex, ProkeyLogicData& record) const {
    return findProkeyData(record, keyIndex);
}

// Copies up to count records from start on: with 4 records, start 2 and count 3 give records 2 and
// 3. A start out of range leaves the list untouched; a count of 0 empties it and returns false.
bool CProkeyModule::GetProkeyAttrib(int start, int count,
                                    std::vector<ProkeyLogicData>& list) const {
    if (start < 0 || start >= GetAllProkeyNum()) return false;
    list.clear();
    for (int i = start; i < GetAllProkeyNum() && i - start < count; ++i)
        list.push_back(m_vecKeyData[i]);
    return !list.empty();
}

void CProkeyModule::ShowProkey(ProkeyLogicData& record) { prokeyUI_RefreshProkey(record); }

// Goes by the number range alone, so a type that is never built, such as 6, counts too.
int CProkeyModule::GetValidProkeyNum() const {
    int count = 0;
    for (const ProkeyLogicData& record : m_vecKeyData)
        if (record.eType >= 1 && record.eType <= 65) ++count;
    return count;
}

// Gives 0 with no records at all, but -1 when there are records and all are N/A.
int CProkeyModule::GetMaxVaildProkeyIndex() const {
    if (m_vecKeyData.empty()) return 0;
    for (int i = GetAllProkeyNum() - 1; i >= 0; --i)
        if (m_vecKeyData[i].eType != PT_NA) return i;
    return -1;
}

bool CProkeyModule::IsValidProkeyType(int type) { return Prokey_IsValidType(type); }

bool CProkeyModule::OnTimer(UINT_PTR timerId) {
    if (timerId == GetLongPressTimerId()) {
        timerKillThreadTimer(GetLongPressTimerId());
        m_bEXPLPTimerStatus = false;
        if (m_keyLongPress.valid() && !talkLogic_SessionExist(false))
            prokeyUI_EnterProkeyConfigPage(m_keyLongPress.ModuleType(), m_keyLongPress.KeyIndex(),
                                           m_keyLongPress.ExpIndex());
        // Forgotten even when a session kept the page from opening, so the long press does not
        // take effect after the call.
        m_keyLongPress = PROKEYINFO();
        return true;
    }
    // The first key to claim the timer ends the walk. A handler that returns false must not have
    // removed its own entry, because the loop steps on from it.
    for (auto& entry : m_mapKeys)
        if (entry.second != nullptr && entry.second->OnTimer(timerId)) return true;
    return false;
}
