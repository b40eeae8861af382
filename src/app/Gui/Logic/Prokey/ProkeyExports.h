// The key library's exported functions: start-up and its message handlers,
// and what the key UI, the shell and the other libraries ask of the keys.
// Each forwards to the key manager or the expansion helper and gives the
// fixed fallback when they have nothing.
#pragma once
#include <string>
#include <vector>

#include "ProkeyApi.h"
#include "KeyStatus.h"
#include "ProkeyInfo.h"
#include "ZQList.h"
#include "orl_msg.h"

class CProkey;

// Start-up, once, after the UI manager and the main window exist.
void prokey_Init();
int prokey_ProcessSIPMSG(ORL_MsgQueueHelper::msgObject& msg);
int prokey_ProcessTimer(ORL_MsgQueueHelper::msgObject& msg);
int prokey_ManagerMSG(ORL_MsgQueueHelper::msgObject& msg);

bool prokey_OnProkeyClick(PROKEYINFO key);
bool prokey_OnProkeyLongClick(PROKEYINFO key);
void prokey_OnEXPKeyPress(int keyId);
bool prokey_OnEXPKeyRelease(PROKEYINFO key);
bool prokey_IsEXPKey(int keyId);
int prokey_GetEXPType();
// Headset-adapter control: the request's result, -14 while no device is open.
int prokey_EHSCtrl(int index, int value);
void prokey_LightCtrl(int keyIndex, int light);
// exp 0 to 5, key index 0 to 39.
void prokey_EXPLightCtrl(int exp, int keyIndex, int light);
void prokey_UpdateStatus(PROKEYINFO key, int status);
CProkey* prokey_GetProkeyAction(int keyId);
bool prokey_GetProkeyValue(void* key, std::string& value);
bool prokey_GetDataForUI(int type, int start, int count, std::vector<ProkeyLogicData>& list,
                         int expIndex);
bool prokey_GetDataForUI(int type, int keyIndex, ProkeyLogicData& record, int expIndex);
int prokey_QueryProkeyLocalPage(int keyIndex, int* lockType);
int prokey_QueryIsFloatProkey(int keyIndex, int* lockType);
int prokey_QueryLockProkey(int keyIndex, int* lockType);
int prokey_GetMaxVaildProkeyIndex();
int prokey_GetPerPageCount();
void prokey_SetPerPageCount(PROKEY_MODULE_TYPE type, int count);
void prokey_ProcessCallParkNotif(int account, bool on);
bool prokey_QueryBlfList();
bool prokey_IsNeedUpdateBlfList();
bool prokey_GetPickupMenuItem(key_status& item, int index);
bool prokey_GetPickupMenuList(ZQList<std::string>& lines);
bool prokey_BeNeedShowPickupMenu();
bool prokey_CancelPickupMenuShow(int unused);
int GetLineKeyNum();
int GetMemKeyNum();
