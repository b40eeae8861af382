/*
 * Translates key types between numbers and configuration names, and sorts them by what is to be
 * built for them. The name lookups and the validity check scan one table, while the build choice
 * is a separate switch, so a new type has to be entered in both. The two differ on purpose in
 * places: redial has a name but is not built, while key guard and retrieve park have a class but
 * no name.
 */
#include "ProkeyTypes.h"

#include <cstring>

// In the order the web and the provisioning files list them.
const ProkeyTypeName g_arrProkeyTypeNames[] = {
    {"N/A", 0},
    {"Line", 15},
    {"SpeedDial", 13},
    {"BLF", 16},
    {"BLFList", 39},
    {"VoiceMail", 12},
    {"PickUp", 9},
    {"GroupPickUp", 23},
    {"CallPark", 10},
    {"Intercom", 14},
    {"DTMF", 11},
    {"Prefix", 40},
    {"LocalGroup", 45},
    {"XMLGroup", 22},
    {"XMLBrowser", 27},
    {"LDAP", 38},
    {"BroadSoftGroup", 46},
    {"Conference", 1},
    {"Forward", 2},
    {"Transfer", 3},
    {"Hold", 4},
    {"DND", 5},
    {"Redial", 6},
    {"CallReturn", 7},
    {"SMS", 8},
    {"Record", 25},
    {"URLRecord", 35},
    {"Paging", 24},
    {"GroupListen", 18},
    {"PublicHold", 19},
    {"PrivateHold", 20},
    {"ShareLine", 21},
    {"ACD", 42},
    {"Zero-SP-Touch", 41},
    {"URL", 17},
    {"HotDesking", 34},
    {"Directories", 61},
    {"Meet-me", 55},
    {"Hoteling", 57},
    {"Trace", 58},
    {"DispCode", 59},
    {"Emergency", 60},
    {"", PROKEY_TYPE_SENTINEL},
};
// A name added without raising the count stops the build. The scans below run to that count, so
// they never reach the sentinel and its empty name.
static_assert(sizeof(g_arrProkeyTypeNames) / sizeof(g_arrProkeyTypeNames[0]) ==
                  PROKEY_NAMED_TYPE_COUNT + 1,
              "42 names and the sentinel");

// The match is exact, including case: "BLF" gives 16, "blf" gives 0. Null and unknown names also
// give 0, the number of "N/A", so the result alone does not tell them apart.
int Prokey_GetTypeByName(const char* name) {
    if (name == nullptr) return 0;
    for (int i = 0; i < PROKEY_NAMED_TYPE_COUNT; ++i)
        if (strcmp(g_arrProkeyTypeNames[i].name, name) == 0) return g_arrProkeyTypeNames[i].type;
    return 0;
}

// The text is a literal from the table, so the caller must not free it. A type without a name
// gives an empty string, not null.
const char* Prokey_GetTypeName(int type) {
    for (int i = 0; i < PROKEY_NAMED_TYPE_COUNT; ++i)
        if (g_arrProkeyTypeNames[i].type == type) return g_arrProkeyTypeNames[i].name;
    return "";
}

// Valid means named in the table: 0 passes as "N/A", while 26 fails although it lies between named
// types.
bool Prokey_IsValidType(int type) {
    for (int i = 0; i < PROKEY_NAMED_TYPE_COUNT; ++i)
        if (g_arrProkeyTypeNames[i].type == type) return true;
    return false;
}

// A type missing from the cases falls to the default and is not built, even if the table names it.
ProkeyBuild Prokey_GetBuild(int type) {
    switch (type) {
        case PT_NA:
        case PT_PUBLIC_HOLD:  // the public hold class exists, but the key shows as not available
            return PROKEY_BUILD_NA;
        case PT_CONFERENCE:
        case PT_FORWARD:
        case PT_TRANSFER:
        case PT_HOLD:
        case PT_DND:
        case PT_CALL_RETURN:
        case PT_SMS:
        case PT_PICKUP:
        case PT_CALL_PARK:
        case PT_DTMF:
        case PT_VOICE_MAIL:
        case PT_SPEED_DIAL:
        case PT_INTERCOM:
        case PT_LINE:
        case PT_BLF:
        case PT_URL:
        case PT_GROUP_LISTEN:
        case PT_PRIVATE_HOLD:
        case PT_XML_GROUP:
        case PT_GROUP_PICKUP:
        case PT_PAGING:
        case PT_RECORD:
        case PT_XML_BROWSER:
        case PT_HOT_DESKING:
        case PT_URL_RECORD:
        case PT_LDAP:
        case PT_BLF_LIST:
        case PT_PREFIX:
        case PT_ZERO_SP_TOUCH:
        case PT_ACD:
        case PT_LOCAL_GROUP:
        case PT_BROADSOFT_GROUP:
        case PT_KEY_GUARD:
        case PT_MEET_ME:
        case PT_RETRIEVE_PARK:
        case PT_HOTELING:
        case PT_TRACE:
        case PT_DISP_CODE:
        case PT_EMERGENCY:
        case PT_DIRECTORIES:
            return PROKEY_BUILD_CLASS;
        default:  // 6 redial and 21 shared line are named but never built
            return PROKEY_BUILD_NOTHING;
    }
}
