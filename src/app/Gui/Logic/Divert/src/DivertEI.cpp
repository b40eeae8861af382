/*
 * Wraps calls into the account, key, action-URL and server-sync libraries, and turns their results
 * into the int values that the callers use. The screen and call functions at the end return fixed
 * values or nothing, so a caller learns nothing from them.
 */
#include "DivertEI.h"

#include "AccountManager.h"
#include "ActionURL.h"
#include "ProkeyApi.h"
#include "SundryFeatureSync.h"

namespace NS_DIVERT_EI {

int AccountNum() { return 6; }

int DefaultAccountID() { return acc_GetDefaultAccountID(); }

int SyncToServer(int kind, int line, void* data) {
    return Sundry_SyncToServer(kind, line, data) ? 1 : 0;
}

void SendActionUrl(int event, const ActionUrlData& data) { ActionUR_SendUrlAndData(event, data); }

int UpdateDNDLight() {
    prokey_UpdateDNDLight();
    return 1;
}

int UpdateFWDLight() {
    prokey_UpdateFWDLight();
    return 1;
}

int UpdateStatusByDNDChanged(int kind, int line) {
    (void)kind;
    // The key library shares one function between DND and forward; the line alone selects what is
    // updated.
    return prokey_UpdateStatusByDNDOrFWDChanged(line) ? 1 : 0;
}

// A forward change passes -1, so the keys of all lines are updated and not those of one.
int UpdateProkeyStatusByFWDChanged() { return prokey_UpdateStatusByDNDOrFWDChanged(-1) ? 1 : 0; }

int UpDateProkeyCustomFWDLight() {
    prokey_UpDataCustomFWDLight();
    return 1;
}

void UpdateWnd() {}

void IdleUpdate() {}

int RequestForward(int line, int callId, const char* target) {
    (void)line;
    (void)callId;
    (void)target;
    return 0;
}

int SetFwdTarget(const char* target) {
    (void)target;
    return 1;
}

int SetStatus(int id, int on) {
    (void)id;
    (void)on;
    return 1;
}

}  // namespace NS_DIVERT_EI
