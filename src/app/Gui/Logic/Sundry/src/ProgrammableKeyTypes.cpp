// The key types a fixed key can take: their action and label names.
#include "ProgrammableKeyManager.h"

namespace NS_SUNDRY {

namespace {
// Ties one key type number to its two names. The pointers refer to string literals, so a caller
// may keep them for the life of the process and must not free them.
struct TypeNames {
    int type;
    const char* action;  // null: none
    const char* label;   // null: none
};

// The type numbers have gaps, so rows are matched by value and not by position. Action and label
// differ for some types and must not be swapped: 28 has the action "History" but the label
// "History_Idle", and 61 has "Favorite" and "Directories".
const TypeNames kTypeNames[] = {
    {0, nullptr, ""},
    {2, "FWD", "FWD"},
    {5, "DND", "DND"},
    {6, "Redial", "Redial"},
    {7, "CallReturn_Idle", "CallReturn_Idle"},
    {8, "SMS", "SMS"},
    {9, "Pickup_Idle", "Pickup_Idle"},
    {13, "SpeedDial_Idle", "SpeedDial_Idle"},
    {22, "XML_Idle", "XML_Idle"},
    {23, "GPickup", "GPickup"},
    {27, "Xml Browser", "Xml Browser"},
    {28, "History", "History_Idle"},
    {29, "Directory", "Directory_Idle"},
    {30, "Menu", "Menu"},
    {31, "SwitchAccount_Idle", "SwitchAccount_Idle"},
    {32, "NewSMS_Idle", "NewSMS_Idle"},
    {33, "Status", "Status"},
    {34, "Hot Desking", "Hot Desking"},
    {38, "LDAP", "LDAP"},
    {40, "Prefix_Idle", "Prefix_Idle"},
    {43, "LocalMenu_Idle", "LocalMenu_Idle"},
    {44, "BroadsoftMenu_Idle", "BroadsoftMenu_Idle"},
    {45, "Local_Idle", "Local_Idle"},
    {46, "Broadsoft_Idle", "Broadsoft_Idle"},
    {47, "XMLMenu_Idle", "XMLMenu_Idle"},
    {50, "KeypadLock_Idle", "KeypadLock_Idle"},
    {51, "SwitchAccountUp_Idle", "SwitchAccountUp_Idle"},
    {52, "SwitchAccountDown_Idle", "SwitchAccountDown_Idle"},
    {53, "NetworkLedger_Idle", "NetworkLedger_Idle"},
    {54, "NetworkLedgerGroup_Idle", "NetworkLedgerGroup_Idle"},
    {55, "Meet-me", "Meet-me"},
    {56, "RetrievePark", "RetrievePark"},
    {61, "Favorite", "Directories"},
};

// Scans from the top, so the first row with the type wins and a second row for the same type would
// never be reached.
const TypeNames* Find(int type) {
    for (const TypeNames& names : kTypeNames)
        if (names.type == type) return &names;
    return nullptr;
}
}  // namespace

// Null means that the type has no row, as for 1.
const char* ProgramKeyLabelName(int type) {
    const TypeNames* names = Find(type);
    return names ? names->label : nullptr;
}

// Null has two causes here: the type has no row, as for 1, or its row has no action, as for 0.
const char* ProgramKeyActionName(int type) {
    const TypeNames* names = Find(type);
    return names ? names->action : nullptr;
}

// On false, action keeps its old content. The null test must come before the assignment, because a
// std::string cannot be assigned from a null pointer.
bool CProgrammableKeyManager::GetTypeAction(Prokey_Type type, std::string& action) {
    const char* name = ProgramKeyActionName(type);
    if (name == nullptr) return false;
    action = name;
    return true;
}

}  // namespace NS_SUNDRY
