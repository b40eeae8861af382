// Sessions, routines and the talk managers of the talk logic stand-in: every
// operation is recorded and answers as the test scripted it.
#include <mutex>

#include "TalkInternal.h"
#include "orl_recording.h"
#include "talkSession.h"

namespace {
// Guards all the variables below. It is not recursive, so a function that logs and then reads an
// answer must call record before taking it.
std::mutex g_mu;
std::vector<talktest::SessionCall> g_calls;
// Borrowed from the test, which keeps the session alive for as long as it is set here.
CBaseSession* g_focused = nullptr;
bool g_allowNewCall = true;
bool g_playingRing = false;
bool g_pageOut = false;
bool g_actionResult = true;
bool g_keyCallOutResult = true;

// Target and key are kept as bare addresses for comparison and are not dereferenced here. With
// recording off the entry is dropped, yet the callers still give their scripted answers.
void record(const char* fn, const void* target, const void* key, int arg = -1) {
    if (!orl::isRecording()) return;
    std::lock_guard<std::mutex> lock(g_mu);
    g_calls.push_back({fn, target, key, arg});
}

// Shared by the three CallOutBy... methods; the answer comes from the session's own fields, not
// from the globals. refresh is only ever cleared: without m_bClearRefresh the caller's value stays
// as it was.
bool sessionCallOut(const char* fn, CBaseSession* session, const void* key, bool& refresh) {
    record(fn, session, key);
    if (session->m_bClearRefresh) refresh = false;
    return session->m_bCallOutResult;
}
}  // namespace

bool CTalkRoutine::HoldRoutine(bool hold, HOLD_TYPE type, bool a, bool b) {
    // The hold type is logged for a hold only; a release logs -1 whatever type was passed.
    record("HoldRoutine", this, nullptr, hold ? static_cast<int>(type) : -1);
    return true;
}

void CTalkRoutine::AlertForTransFailed(bool show) {
    record("AlertForTransFailed", this, nullptr, show ? 1 : 0);
}

bool CRingingRoutine::ProcessBLF(CProkeyBLFBase* key) {
    // The answer is a field of the routine itself, so two routines can be scripted differently.
    record("ProcessBLF", this, key);
    return m_bProcessBLFResult;
}

bool CBaseSession::CallOutByUnboundProkey(CProkey* key, bool& refresh) {
    return sessionCallOut("CallOutByUnboundProkey", this, key, refresh);
}
bool CBaseSession::CallOutByFocusedProkey(CProkeyBindSession* key, bool& refresh) {
    return sessionCallOut("CallOutByFocusedProkey", this, key, refresh);
}
bool CBaseSession::CallOutBySwitchProkey(CProkeyBindSession* key, bool& refresh) {
    return sessionCallOut("CallOutBySwitchProkey", this, key, refresh);
}
bool CBaseSession::StartRecord(int keyNumber, int keyType) {
    // Only the key number reaches the log; the key type is left out.
    record("StartRecord", this, nullptr, keyNumber);
    return true;
}
bool CBaseSession::ExitAfterBlindTransfer(bool a, bool b) {
    record("ExitAfterBlindTransfer", this, nullptr);
    return true;
}
bool CBaseSession::ProcessLineKey(int a, int b, int c) {
    // None of the three numbers is logged, so a test can tell that the call came and on which
    // session, but not with what values.
    record("ProcessLineKey", this, nullptr);
    return true;
}

CSessionManager* CSessionManager::GetInstance() {
    static CSessionManager manager;
    return &manager;
}
CBaseSession* CSessionManager::GetFocusedSession() {
    std::lock_guard<std::mutex> lock(g_mu);
    return g_focused;
}
bool CSessionManager::IsAllowCreateNewCall() {
    std::lock_guard<std::mutex> lock(g_mu);
    return g_allowNewCall;
}
void CSessionManager::ProcessBeforeSwitchSession() {
    // Calls on the manager log a null target, since there is a single manager and nothing to tell
    // apart.
    record("ProcessBeforeSwitchSession", nullptr, nullptr);
}
bool CSessionManager::BeHavePageOutCall() {
    std::lock_guard<std::mutex> lock(g_mu);
    return g_pageOut;
}

CTalklogicManager* CTalklogicManager::GetInstance() {
    static CTalklogicManager manager;
    return &manager;
}
bool CTalklogicManager::ProcessProkeyAction(CBaseSession* session, TALK_ACTION_TYPE action, int a,
                                            int b, void* data) {
    // record locks and releases g_mu by itself, so it has to come before the guard below; the
    // other way round the thread would deadlock on its own mutex. Of the arguments, a, b and data
    // are not logged.
    record("ProcessProkeyAction", session, nullptr, static_cast<int>(action));
    std::lock_guard<std::mutex> lock(g_mu);
    return g_actionResult;
}
void CTalklogicManager::UpdateWnd(UPDATE_REASON reason) {
    record("UpdateWnd", nullptr, nullptr, reason);
}

// This overload takes a key and has its own log and bool answer; the overload taking a number
// keeps both separately, so setCallOutResult does not affect it.
bool talkLogic_CallOut(CProkeyBindSession* key) {
    record("talkLogic_CallOut", nullptr, key);
    std::lock_guard<std::mutex> lock(g_mu);
    return g_keyCallOutResult;
}
bool talkLogic_EnterDialUI(CProkey* key) {
    record("talkLogic_EnterDialUI", nullptr, key);
    return true;
}
bool talkLogic_IsSessionPlayingRing() {
    std::lock_guard<std::mutex> lock(g_mu);
    return g_playingRing;
}

// The other talk-logic calls of the keys record through the same log.
namespace talkinternal {
// The leading :: in the body picks the file-local record; without it the function would call
// itself without end.
void record(const char* fn, const void* target, const void* key, int arg) {
    ::record(fn, target, key, arg);
}
}  // namespace talkinternal

namespace talktest {
std::vector<SessionCall> sessionCalls() {
    std::lock_guard<std::mutex> lock(g_mu);
    return g_calls;
}
// The whole name must match: asking for "talkLogic_CallOut" does not bring back
// "talkLogic_CallOutBySCALine". Call order is kept.
std::vector<SessionCall> sessionCalls(const std::string& fn) {
    std::vector<SessionCall> out;
    std::lock_guard<std::mutex> lock(g_mu);
    for (const SessionCall& call : g_calls)
        if (call.fn == fn) out.push_back(call);
    return out;
}
// Restores the answers held in atomics first, then clears the shared log and the answers under
// g_mu. Fields scripted on a session or routine object, such as m_bCallOutResult, are not touched.
void resetSessions() {
    talkinternal::resetKeyCalls();
    std::lock_guard<std::mutex> lock(g_mu);
    g_calls.clear();
    g_focused = nullptr;
    g_allowNewCall = true;
    g_playingRing = false;
    g_pageOut = false;
    g_actionResult = true;
    g_keyCallOutResult = true;
}
// Null stands for no focused session, which is also the state after resetSessions.
void setFocusedSession(CBaseSession* session) {
    std::lock_guard<std::mutex> lock(g_mu);
    g_focused = session;
}
void setAllowCreateNewCall(bool allow) {
    std::lock_guard<std::mutex> lock(g_mu);
    g_allowNewCall = allow;
}
void setPlayingRing(bool ringing) {
    std::lock_guard<std::mutex> lock(g_mu);
    g_playingRing = ringing;
}
void setPageOutCall(bool out) {
    std::lock_guard<std::mutex> lock(g_mu);
    g_pageOut = out;
}
void setProkeyActionResult(bool result) {
    std::lock_guard<std::mutex> lock(g_mu);
    g_actionResult = result;
}
void setKeyCallOutResult(bool result) {
    std::lock_guard<std::mutex> lock(g_mu);
    g_keyCallOutResult = result;
}
}  // namespace talktest
