// The talk logic's sessions, routines and call information as the key
// library sees them, and the call-outs made for a key. The stand-in keeps
// no calls of its own: a test builds the sessions, scripts their answers and
// makes one the focused session; every operation asked is recorded.
#pragma once
#include <string>
#include <vector>

#include "Account.h"

class CProkey;
class CProkeyBindSession;
class CProkeyBLFBase;

struct CCallInfo {
    int m_iCallId = -1;
    CAccount* m_pAccount = nullptr;
    int m_iState = 0;     // the call state the talk logic keeps
    int m_iSubState = 0;  // 0 for a plain call
    bool m_bFlag = false;
    int GetAccountID() const { return m_pAccount ? m_pAccount->GetAccountId() : -1; }
};

enum { ROUTINE_STATE_TALKING = 7 };

class CBaseRoutine {
public:
    virtual ~CBaseRoutine() = default;
    int GetRoutineState() const { return m_iState; }
    CCallInfo* GetCallInfo() { return &m_callInfo; }

    int m_iState = 0;
    CCallInfo m_callInfo;
};

enum HOLD_TYPE { HT_NORMAL = 0, HT_PRIVATE = 1, HT_PUBLIC = 2 };

class CTalkRoutine : public CBaseRoutine {
public:
    bool HoldRoutine(bool hold, HOLD_TYPE type, bool a, bool b);
    void AlertForTransFailed(bool show);
};

class CRingingRoutine : public CBaseRoutine {
public:
    // Answers the ringing call monitored by a BLF-type key.
    bool ProcessBLF(CProkeyBLFBase* key);
    bool m_bProcessBLFResult = true;
};

class CBaseSession {
public:
    virtual ~CBaseSession() = default;
    bool IsHide() const { return m_bHide; }
    // The three call-outs by key. refresh is preset true; a session that
    // redraws the talk window itself clears it.
    bool CallOutByUnboundProkey(CProkey* key, bool& refresh);
    bool CallOutByFocusedProkey(CProkeyBindSession* key, bool& refresh);
    bool CallOutBySwitchProkey(CProkeyBindSession* key, bool& refresh);
    CCallInfo* GetSessionCallInfo() { return &m_callInfo; }
    bool StartRecord(int keyNumber, int keyType);
    bool ExitAfterBlindTransfer(bool a, bool b);
    bool ProcessLineKey(int a, int b, int c);

    bool m_bHide = false;
    bool m_bCallOutResult = true;
    bool m_bClearRefresh = false;
    CCallInfo m_callInfo;
};

class CSingleSession : public CBaseSession {
public:
    CBaseRoutine* GetRoutine() { return m_pRoutine; }
    CCallInfo* GetCallInfo() { return m_pRoutine ? m_pRoutine->GetCallInfo() : nullptr; }
    CBaseRoutine* m_pRoutine = nullptr;
};

class CSessionManager {
public:
    static CSessionManager* GetInstance();
    CBaseSession* GetFocusedSession();
    bool IsAllowCreateNewCall();
    void ProcessBeforeSwitchSession();
    bool BeHavePageOutCall();

private:
    CSessionManager() = default;
};

enum TALK_ACTION_TYPE {
    TALK_ACTION_TRANSFER = 16,
    TALK_ACTION_CONF = 17,
    TALK_ACTION_GROUP_LISTEN = 30,
    TALK_ACTION_PUBLIC_HOLD = 31,
    TALK_ACTION_PRIVATE_HOLD = 32,
    TALK_ACTION_HOLD = 33,
};
typedef int UPDATE_REASON;

class CTalklogicManager {
public:
    static CTalklogicManager* GetInstance();
    bool ProcessProkeyAction(CBaseSession* session, TALK_ACTION_TYPE action, int a, int b,
                             void* data);
    void UpdateWnd(UPDATE_REASON reason);

private:
    CTalklogicManager() = default;
};

// A new call for a session-bound key: the talk logic reads the number, the
// account and the options back from the key. The stand-in records the key.
bool talkLogic_CallOut(CProkeyBindSession* key);
bool talkLogic_EnterDialUI(CProkey* key);
bool talkLogic_IsSessionPlayingRing();

namespace talktest {

// One operation asked of the sessions, routines or managers: its name, the
// object asked (session, routine; null for a manager), the key handed in
// (null when none) and an integer argument (action, reason; -1 when none).
struct SessionCall {
    std::string fn;
    const void* target;
    const void* key;
    int arg;
};
std::vector<SessionCall> sessionCalls();
std::vector<SessionCall> sessionCalls(const std::string& fn);
// No focused session, new calls allowed, every answer true, nothing recorded.
void resetSessions();
void setFocusedSession(CBaseSession* session);
void setAllowCreateNewCall(bool allow);
void setPlayingRing(bool ringing);
void setPageOutCall(bool out);
void setProkeyActionResult(bool result);
void setKeyCallOutResult(bool result);

}  // namespace talktest
