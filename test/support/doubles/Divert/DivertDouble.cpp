/*
 * Replaces the do-not-disturb and forwarding functions with ones that log their name and arguments
 * through record() and return a scripted answer. A value given to setResult() under the function's
 * name wins; otherwise the fallback passed to record() is returned, which is 1 unless the function
 * chooses another. Calls, script and hook live in one State behind one mutex, so tests can read
 * the log while other threads call in.
 */
#include <functional>
#include <map>
#include <mutex>

#include "divert_double.h"

namespace divert_double {
namespace {

struct State {
    std::mutex lock;
    std::vector<Call> calls;
    std::map<std::string, int> results;
    int dndActive = 1;
    int fwdActive = 1;
    std::map<int, int> dndOn;
    std::function<void()> initHook;
};

State& state() {
    static State s;
    return s;
}

// Records the call and gives the scripted answer (fallback when none).
int record(const char* fn, std::vector<long long> ints, const std::string& text = "",
           int fallback = 1) {
    // One lock covers both logging and lookup. The mutex is not recursive, so callers must have
    // released it before coming here.
    std::lock_guard<std::mutex> guard(state().lock);
    state().calls.push_back(Call{fn, std::move(ints), text});
    auto it = state().results.find(fn);
    return it == state().results.end() ? fallback : it->second;
}

}  // namespace

// Fields are reset one by one because State holds a mutex and so cannot be assigned as a whole.
void reset() {
    std::lock_guard<std::mutex> guard(state().lock);
    state().calls.clear();
    state().results.clear();
    state().dndActive = 1;
    state().fwdActive = 1;
    state().dndOn.clear();
    state().initHook = nullptr;
}

std::vector<Call> calls() {
    std::lock_guard<std::mutex> guard(state().lock);
    return state().calls;
}

std::vector<Call> calls(const std::string& fn) {
    std::vector<Call> out;
    // Filters a copy taken by calls(), which does its own locking; holding the lock here as well
    // would deadlock.
    for (const Call& call : calls()) {
        if (call.fn == fn) out.push_back(call);
    }
    return out;
}

void clearCalls() {
    std::lock_guard<std::mutex> guard(state().lock);
    // The script stays in place, unlike with reset(), so a test can drop the calls of its setup
    // and keep its answers.
    state().calls.clear();
}

void setResult(const std::string& fn, int value) {
    std::lock_guard<std::mutex> guard(state().lock);
    state().results[fn] = value;
}

void setDndActive(int active) {
    std::lock_guard<std::mutex> guard(state().lock);
    state().dndActive = active;
}

void setFwdActive(int active) {
    std::lock_guard<std::mutex> guard(state().lock);
    state().fwdActive = active;
}

void setDndOn(int line, int on) {
    std::lock_guard<std::mutex> guard(state().lock);
    state().dndOn[line] = on;
}

void setInitHook(std::function<void()> hook) {
    std::lock_guard<std::mutex> guard(state().lock);
    state().initHook = std::move(hook);
}

}  // namespace divert_double

using divert_double::record;

int divert_Init() {
    int result = record("divert_Init", {});
    std::function<void()> hook;
    {
        std::lock_guard<std::mutex> guard(divert_double::state().lock);
        // The hook is copied under the lock and run after its release, so it may itself call
        // functions that lock the State. The result was picked before the hook runs, so a
        // setResult() for this function made inside it takes effect from the next call.
        hook = divert_double::state().initHook;
    }
    if (hook) hook();
    return result;
}

int dnd_IsDNDOn(int line) {
    int scripted;
    {
        std::lock_guard<std::mutex> guard(divert_double::state().lock);
        auto it = divert_double::state().dndOn.find(line);
        scripted = it == divert_double::state().dndOn.end() ? 0 : it->second;
    }
    return record("dnd_IsDNDOn", {line}, "", scripted);
}

int dnd_IsDNDActive() {
    int active;
    {
        std::lock_guard<std::mutex> guard(divert_double::state().lock);
        // Read in its own scope so that the lock is free again when record() takes it.
        active = divert_double::state().dndActive;
    }
    return record("dnd_IsDNDActive", {}, "", active);
}

// Passes 0 as the fallback, so custom mode is off unless a test scripts it.
int dnd_IsCustomMode() { return record("dnd_IsCustomMode", {}, "", 0); }
int dnd_OnProkeyPress(int keyIndex) { return record("dnd_OnProkeyPress", {keyIndex}); }
int dnd_OnProgrammableKeyPress() { return record("dnd_OnProgrammableKeyPress", {}); }
int dnd_SyncDNDData(int line, int on) { return record("dnd_SyncDNDData", {line, on}); }
int dnd_ResetSyncStatus(int line) { return record("dnd_ResetSyncStatus", {line}); }
int dnd_IsDNDSync(int line) { return record("dnd_IsDNDSync", {line}, "", 0); }
int dnd_On(int line) { return record("dnd_On", {line}); }
int dnd_OnAll() { return record("dnd_OnAll", {}); }
int dnd_Off(int line) { return record("dnd_Off", {line}); }
int dnd_OffAll() { return record("dnd_OffAll", {}); }
int dnd_EnabledDND() { return record("dnd_EnabledDND", {}); }
int dnd_DisabledDND() { return record("dnd_DisabledDND", {}); }

// Line and type are logged but do not affect the answer; one setResult() value serves all
// combinations.
int fwd_IsForwardOn(int line, int type) { return record("fwd_IsForwardOn", {line, type}, "", 0); }

int fwd_IsForwadActive() {
    int active;
    {
        std::lock_guard<std::mutex> guard(divert_double::state().lock);
        active = divert_double::state().fwdActive;
    }
    return record("fwd_IsForwadActive", {}, "", active);
}

int fwd_IsCustomMode() { return record("fwd_IsCustomMode", {}, "", 0); }

int fwd_OnProkeyPress(int keyIndex, const char* target) {
    // A null target is logged as empty text, so the log cannot tell the two apart.
    return record("fwd_OnProkeyPress", {keyIndex}, target == nullptr ? "" : target);
}

int fwd_OnProgrammableKeyPress() { return record("fwd_OnProgrammableKeyPress", {}); }

int fwd_BeAllowForwardTo(const char* number) {
    return record("fwd_BeAllowForwardTo", {}, number == nullptr ? "" : number);
}

int fwd_SyncForwardData(int line, ForwardType type, int enable, const std::string& target,
                        int rings) {
    // Numbers are logged in the order line, type, enable, rings, with the target kept apart as the
    // call's text.
    return record("fwd_SyncForwardData", {line, static_cast<int>(type), enable, rings}, target);
}

int fwd_ResetSyncStatus(int line) { return record("fwd_ResetSyncStatus", {line}); }

int fwd_IsForwardSync(int line, ForwardType type) {
    return record("fwd_IsForwardSync", {line, static_cast<int>(type)}, "", 0);
}

int fwd_EnabledFWD() { return record("fwd_EnabledFWD", {}); }
int fwd_DisabledFWD() { return record("fwd_DisabledFWD", {}); }

int fwd_UpdateMultiFWD(int keyIndex, const char* target) {
    return record("fwd_UpdateMultiFWD", {keyIndex}, target == nullptr ? "" : target);
}

int fwd_IsMultiFWDOn() { return record("fwd_IsMultiFWDOn", {}, "", 0); }

int fwd_ForwardIncomingCall(int line, int callId, ForwardType type) {
    return record("fwd_ForwardIncomingCall", {line, callId, static_cast<int>(type)});
}

int fwd_GetCallForwardTarget(int line, int type, std::string& target) {
    (void)target;
    // The caller's target is left as it was, even though the unscripted answer is 1.
    return record("fwd_GetCallForwardTarget", {line, type});
}

int fwd_GetFwdInfo(ORL_StringHelper::chReferenceStringT<char>& text, int line) {
    // The text is only read: its content at the time of the call goes into the log, and nothing is
    // written back to it.
    return record("fwd_GetFwdInfo", {line}, static_cast<const char*>(text));
}

int fwd_SetPhoneCfg(const char* text) {
    return record("fwd_SetPhoneCfg", {}, text == nullptr ? "" : text);
}
