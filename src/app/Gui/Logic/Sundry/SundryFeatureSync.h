// Server feature synchronisation: the DND and forward state of each line sent
// to the SIP server as CSTA requests, and the server's events applied.
#pragma once

// Kinds of Sundry_SyncToServer.
enum FeatureSyncKind {
    FEATURE_SYNC_DND = 1,      // the line's DND state; no data
    FEATURE_SYNC_FORWARD = 5,  // data points to an int forward type (null: always)
};

// Application broadcast of the call-centre agent state pushed by the server:
// wParam account id, lParam 0 logged off, 1 ready, 2 not ready, 3 wrap-up,
// data the reason text with its NUL.
#define ACD_STATUS_SYNC 0x09E8

// Configuration sub-code of the switch "BroadsoftFeatureKeySync".
#define ST_FEATURE_KEY_SYNC 37

// Sends the kind's state of the account (-1: the default account) to the
// server; true when a request was posted. Only while "BroadsoftFeatureKeySync"
// is 1 and the server accepted the account's subscription.
bool Sundry_SyncToServer(int kind, int account, void* data);
bool Sundry_SyncToServer(int kind);

// Kept for the forward library; has no effect.
void Sundry_ForbidServerDndFwd();
