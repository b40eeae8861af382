// What the key modules and the key manager ask of the line keys and the
// BLF-list keys beyond the base classes' virtual functions. The base classes'
// slot order is fixed by the talk logic, so these go through a table that the
// line-key and BLF-list key classes register next to their factory entry.
// Until they do, the walks over such keys find none (the factory builds the
// not-available key for their types).
#pragma once

class CProkey;

struct ProkeyLineOps {
    // The account the line key is bound to.
    int (*GetRealBindAccount)(CProkey* key);
    // Whether its light follows the remote status (its account's BLA type).
    bool (*IsStatusCtrlByRemote)(CProkey* key);
    void (*UpdateLineStatus)(CProkey* key, int lineState);
    void (*UpdateLineInfo)(CProkey* key);
    void (*SetLightStatus)(CProkey* key, int status, int on);
    void (*ProcessSCALight)(CProkey* key);
};

struct ProkeyBLFListOps {
    // Empties the key's member (label, value, extension, status).
    void (*ResetProkeyInfo)(CProkey* key);
    // The remote party's display name shown with the member.
    void (*SetRemoteName)(CProkey* key, const char* name);
};

// Registered once by the class files; null until then. The tables must live
// as long as the library.
void Prokey_SetLineOps(const ProkeyLineOps* ops);
const ProkeyLineOps* Prokey_GetLineOps();
void Prokey_SetBLFListOps(const ProkeyBLFListOps* ops);
const ProkeyBLFListOps* Prokey_GetBLFListOps();

// The line key's or BLF-list key's operations for a key of that type, null
// for any other key or before the class registered them.
const ProkeyLineOps* Prokey_LineOpsOf(CProkey* key);
const ProkeyBLFListOps* Prokey_BLFListOpsOf(CProkey* key);
