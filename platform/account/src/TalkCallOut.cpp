// Call-outs of the talk logic stand-in: recorded, answered as scripted.
#include "talkCallOut.h"

#include <mutex>

#include "orl_recording.h"
#include "talk_testing.h"

namespace {
std::mutex g_mu;
std::vector<talktest::CallOutCall> g_calls;
std::vector<std::string> g_otherCalls;
int g_result = 1;
std::function<void(const talktest::CallOutCall&, const CallOut_Param*)> g_hook;

// Used for the calls without a scripted result; with recording off the text is dropped.
void record(const std::string& call) {
    if (!orl::isRecording()) return;
    std::lock_guard<std::mutex> lock(g_mu);
    g_otherCalls.push_back(call);
}
}  // namespace

// The hook and the result are copied under the lock and used after it is released. The hook can
// therefore call callOuts or setCallOutResult, which take the same non-recursive mutex. A result
// it sets there counts from the next call, since this call's value is already taken.
int talkLogic_CallOut(const std::string& number, const std::string& name, int account,
                      CallOut_Param* param) {
    talktest::CallOutCall call{number, name, account, param != nullptr};
    std::function<void(const talktest::CallOutCall&, const CallOut_Param*)> hook;
    int result;
    {
        std::lock_guard<std::mutex> lock(g_mu);
        // Logged before the hook runs, so the hook finds this call in callOuts().
        if (orl::isRecording()) g_calls.push_back(call);
        hook = g_hook;
        result = g_result;
    }
    if (hook) hook(call, param);
    return result;
}

void talkLogic_RestartWaitPaging() { record("talkLogic_RestartWaitPaging()"); }

bool talkLogic_CallReturn() {
    record("talkLogic_CallReturn()");
    return true;
}

bool talkLogic_EnterDialUI(const std::string& text, int account, TALK_CALLOUT_TYPE type) {
    // Text "12", account 1 and a type of value 0 are logged as "talkLogic_EnterDialUI(12,1,0)".
    record("talkLogic_EnterDialUI(" + text + "," + std::to_string(account) + "," +
           std::to_string(static_cast<int>(type)) + ")");
    return true;
}

namespace talktest {
std::vector<CallOutCall> callOuts() {
    std::lock_guard<std::mutex> lock(g_mu);
    return g_calls;
}
void setCallOutResult(int result) {
    std::lock_guard<std::mutex> lock(g_mu);
    g_result = result;
}
// Drops the recorded call-outs alone; the scripted result, the hook and the other calls stay until
// reset.
void clearCallOuts() {
    std::lock_guard<std::mutex> lock(g_mu);
    g_calls.clear();
}

void reset() {
    {
        std::lock_guard<std::mutex> lock(g_mu);
        g_calls.clear();
        g_otherCalls.clear();
        g_result = 1;
        g_hook = nullptr;
    }
    // This flag is an atomic kept apart from g_mu, so it is set after the lock is gone.
    setSessionExist(false);
}

std::vector<std::string> calls() {
    std::lock_guard<std::mutex> lock(g_mu);
    return g_otherCalls;
}

void setCallOutHook(std::function<void(const CallOutCall&, const CallOut_Param*)> hook) {
    std::lock_guard<std::mutex> lock(g_mu);
    g_hook = std::move(hook);
}
}  // namespace talktest
