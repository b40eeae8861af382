// The forward and DND library's exported functions and the records other
// libraries read through them.
#pragma once
#include <string>

#include "FeatureCode.h"
#include "_chString.h"

// One forward kind as a bit; a mask ORs them. 0 means any kind in queries.
enum ForwardType {
    FWD_TYPE_ALL = 0,
    FWD_TYPE_ALWAYS = 1,
    FWD_TYPE_BUSY = 2,
    FWD_TYPE_NO_ANSWER = 4,
};

// Line id that stands for every line.
#define DIVERT_ALL_LINES 4369

// Result of the operations that change and save, beside 1 (done) and 0
// (nothing done): done in memory but the save failed; the next save writes
// it again.
#define DIVERT_SAVE_FAILED (-1)

// One forward kind of one scope (the whole phone or one line).
struct FWDElem {
    int m_iEnabled = 0;       // 0 off, anything else on
    std::string m_strTarget;  // number to forward to
    CCodeInfo m_CodeInfo;     // on and off codes
    int m_iRingTimes = -1;    // no-answer ring count; -1 until loaded
};

int divert_Init();
// Whether the account manager and the action-URL sender are up: the phone
// starts this library before them, so divert_Init's report of the loaded
// state would reach neither. Until this says true (and again after it says
// false), the reports to the server (feature synchronisation and action-URL
// events) wait in their order, up to 256, and go out when it says true; an
// action URL carries the line's account names of the moment it goes out.
void divert_SetServicesUp(bool up);

int dnd_IsDNDOn(int line);
int dnd_IsDNDActive();
int dnd_IsCustomMode();
int dnd_OnProkeyPress(int keyIndex);
int dnd_OnProgrammableKeyPress();
int dnd_SyncDNDData(int line, int on);
int dnd_ResetSyncStatus(int line);
int dnd_IsDNDSync(int line);
int dnd_On(int line);
int dnd_OnAll();
int dnd_Off(int line);
int dnd_OffAll();
int dnd_EnabledDND();
int dnd_DisabledDND();

int fwd_IsForwardOn(int line, int type);
int fwd_IsForwadActive();
int fwd_IsCustomMode();
int fwd_OnProkeyPress(int keyIndex, const char* target);
int fwd_OnProgrammableKeyPress();
int fwd_BeAllowForwardTo(const char* number);
// The element stays owned by the library (valid until its manager goes).
FWDElem* fwd_GetFWDElemData(int line, ForwardType type);
int fwd_SyncForwardData(int line, ForwardType type, int enable, const std::string& target,
                        int rings);
int fwd_ResetSyncStatus(int line);
int fwd_IsForwardSync(int line, ForwardType type);
int fwd_EnabledFWD();
int fwd_DisabledFWD();
int fwd_UpdateMultiFWD(int keyIndex, const char* target);
int fwd_IsMultiFWDOn();
int fwd_ForwardIncomingCall(int line, int callId, ForwardType type);
int fwd_GetCallForwardTarget(int line, int type, std::string& target);
// Appends the forward summary of a line (ini-like sections) to text.
int fwd_GetFwdInfo(ORL_StringHelper::chReferenceStringT<char>& text, int line);
int fwd_SetPhoneCfg(const char* text);
