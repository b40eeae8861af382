// The call-centre (ACD) functions of the talk logic.
#pragma once

// Runs what the call-centre logic does after the server reported the agent
// logged on; the result tells whether it did anything.
bool ACD_ProcessAfterLogin();

// What the feature keys ask of the call-centre library. Features are off,
// the agent logged out (status 0) and the ACD type 1 until a test scripts
// otherwise (callcenter_testing.h); every request is recorded there.
bool CallCenter_IsACDOn();
bool CallCenter_IsHotelingOn();
bool CallCenter_IsTraceOn();
bool CallCenter_IsDispCodeOn();
bool CallCenter_IsEmergencyEscalationOn();
// 1 when the hoteling guest is logged in.
int CallCenter_GetHotelingStatus();
bool CallCenter_Logout();
bool CallCenter_OriginatedTrace(int callId);
bool CallCenter_SendDispCode(const char* code, int callId);
bool CallCenter_EmergencyEscalation(const char* code, int callId);

typedef int ACD_STATUS;
typedef int ACD_ACTION;
ACD_STATUS ACD_GetAcdStatus();
int Get_ACDType();
bool ACD_ReqLogin();
bool ACD_ReqChangeACDStatus(ACD_ACTION action);
int ACD_GetAccountId();
