// The call-waiting codes of the library, sent on call-waiting setting
// changes and whenever a usable account changes state.
#pragma once
#include "orl_msg.h"

// Configuration sub-code of the feature settings.
#define ST_FEATURE 11

// Sub-code 11 of the configuration dispatch: 1; -1 for any other sub-code.
int ProcessCallWaitingConfig(ORL_MsgQueueHelper::msgObject& msg);
// Handler of ACCOUNT_STATE_CHANGED: 1; 0 for any other message.
int ProcessAccountMSG(ORL_MsgQueueHelper::msgObject& msg);
void SendCallWaitingCode(int account);
