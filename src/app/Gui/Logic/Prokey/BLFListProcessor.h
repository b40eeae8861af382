// The BLF-list key-status messages and the web page's BLF-list queries.
#pragma once
#include <string>

#include "KeyStatus.h"
#include "ZQList.h"
#include "orl_msg.h"

class CBLFListParse;

// Registers the BLF-list handlers; called once by the key manager's start-up.
void BLFList_RegisterMSGHandler();
// Posts the state of every BLF-list key of a line after an update.
void BLFList_PostKeyStatusUpdateMsg(int line, CBLFListParse* parse);
// The network went away (wParam 0): every posted key turns idle.
bool BLFList_OnNetworkException(ORL_MsgQueueHelper::msgObject& msg);
// The web page asks for the BLF-list keys of one module (wParam kind, lParam
// 1-based expansion module); the answer goes to "/tmp/tmpBLFListValues".
bool OnQueryBlflist(ORL_MsgQueueHelper::msgObject& msg);
// The web page changed the BLF-list configuration: the monitoring keys
// refresh their lights.
bool OnBlfConfigChange(ORL_MsgQueueHelper::msgObject& msg);
// A contact name for a number, or "".
std::string BLFList_GetNameFromContact(const char* number);
// The BLF-list keys of one module as "pos?=value?=label?=ext$..." in a buffer
// the caller frees with delete[]; null for no such module.
char* GetBlfListValues(int kind, int expansion);

// The records of the last incremental post.
extern ZQList<key_status> g_listKeyStatus;
