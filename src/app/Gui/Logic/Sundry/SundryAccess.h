// The remote-control gate: a server or SIP peer may ask the phone to carry
// out an Action URI command; while the confirmation setting is on, the user
// decides first on the idle screen.
#pragma once

// Gated requests besides PHONE_MSG_A0002 (0xA0002) from the SIP side.
#define PHONE_MSG_ACTION_URI_1 0x30017
#define PHONE_MSG_ACTION_URI_2 0x30020
#define PHONE_MSG_ACTION_URI_3 0x30021

// msg points to an ORL_MsgQueueHelper::msgObject. True: carry the request
// out now; false: it was held for the user's answer, refused, or msg is null.
bool accessCtr_Process(void* msg);
// Whether a held request still has to be shown to the user.
bool accessCtr_NeedRequest();
void accessCtr_ClearDelayNotifyFlag();
// The user's answer about the request that waits.
void accessCtr_SetPermissions(bool allow);
