// The key types by name, the set of valid types, and which kind of key class
// the factory builds for each type.
#pragma once
#include "ProkeyApi.h"

// One entry of the name table; the table ends with an empty name and 66.
struct ProkeyTypeName {
    const char* name;
    int type;
};
// 42 named types, then the sentinel.
extern const ProkeyTypeName g_arrProkeyTypeNames[];
enum { PROKEY_NAMED_TYPE_COUNT = 42, PROKEY_TYPE_SENTINEL = 66 };

// The number of a type name (exact, case-sensitive); 0 for an unknown name.
int Prokey_GetTypeByName(const char* name);
// The name of a type, "" for a type without one.
const char* Prokey_GetTypeName(int type);
// One of the 42 named types.
bool Prokey_IsValidType(int type);

// What the factory builds for a type.
enum ProkeyBuild {
    PROKEY_BUILD_NOTHING = 0,  // invalid: a warning, no key
    PROKEY_BUILD_NA,           // the not-available key, whatever class is registered
    PROKEY_BUILD_CLASS,        // the class registered for the type (until then the N/A key)
};
ProkeyBuild Prokey_GetBuild(int type);
