/*
 * Maps key codes to configuration records and works out the label and action that belong to a key.
 * The label query and the press handling both start from the same record lookup. The free
 * functions at the end fetch the singleton and report false when there is none, leaving the
 * caller's strings untouched.
 */
#include "ProgrammableKeyManager.h"

#include "SundryProgramKey.h"

namespace NS_SUNDRY {

namespace {
struct KeyRecord {
    int keyCode;
    int record;
};

// The record number is the item's position in the configuration file, so the order of items there
// matters. It cannot be computed from the code: PROGRAMKEY_F21 has record 10 and PROGRAMKEY_F20
// has 11.
const KeyRecord kKeyRecords[] = {
    {PROGRAMKEY_F1, 0},  {PROGRAMKEY_F2, 1},   {PROGRAMKEY_F3, 2},   {PROGRAMKEY_F4, 3},
    {PROGRAMKEY_UP, 4},  {PROGRAMKEY_DOWN, 5}, {PROGRAMKEY_LEFT, 6}, {PROGRAMKEY_RIGHT, 7},
    {PROGRAMKEY_OK, 8},  {PROGRAMKEY_F13, 9},  {PROGRAMKEY_F21, 10}, {PROGRAMKEY_F20, 11},
    {PROGRAMKEY_F7, 12}, {PROGRAMKEY_F8, 13},
};

bool IsSoftKey(int keyCode) { return keyCode >= PROGRAMKEY_F1 && keyCode <= PROGRAMKEY_F4; }
}  // namespace

// The pointer leads into the manager's own array, so the caller must not free it, and writes
// through it change the assignment.
ProgrammableKey* CProgrammableKeyManager::GetProgramableKeyInfo(int keyCode) {
    for (const KeyRecord& entry : kKeyRecords)
        if (entry.keyCode == keyCode) return &m_aKeys[entry.record];
    return nullptr;
}

bool CProgrammableKeyManager::GetSoftkeyInfo(int keyCode, std::string& label, std::string& action,
                                             bool& defaultLabel) {
    ProgrammableKey* key = GetProgramableKeyInfo(keyCode);
    if (key == nullptr) return false;
    // Set before any label is found, so a false return for a type without a label name still
    // delivers the action.
    action = key->m_strAction;
    defaultLabel = false;
    if (IsSoftKey(keyCode)) {
        // A configured label wins only when the type is not PT_NA. Otherwise the soft key takes
        // the type's name and defaultLabel becomes true; for other keys defaultLabel stays false
        // even though they use that name too.
        if (!key->m_strLabel.empty() && key->m_nProkeyType != PT_NA) {
            label = key->m_strLabel;
            return true;
        }
        defaultLabel = true;
    }
    const char* name = ProgramKeyLabelName(key->m_nProkeyType);
    if (name == nullptr) return false;
    label = name;
    return true;
}

}  // namespace NS_SUNDRY

bool Sundry_GetProgramablekeyInfo(int keyCode, std::string& label, std::string& action,
                                  bool& defaultLabel) {
    NS_SUNDRY::CProgrammableKeyManager* manager = NS_SUNDRY::CProgrammableKeyManager::GetInstance();
    return manager != nullptr && manager->GetSoftkeyInfo(keyCode, label, action, defaultLabel);
}

bool Sundry_OnProgramablekeyProcess(int keyCode) {
    NS_SUNDRY::CProgrammableKeyManager* manager = NS_SUNDRY::CProgrammableKeyManager::GetInstance();
    return manager != nullptr && manager->ProcessProgramableKey(keyCode);
}
