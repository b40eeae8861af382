// The key UI stand-in: every callback is kept for the tests to read.
#include <mutex>

#include "ProkeyUI.h"
#include "keyui_testing.h"
#include "orl_recording.h"

namespace {
// Guards g_calls, the single list that keeps the callbacks in the order they arrived.
std::mutex g_mu;
std::vector<keyuitest::Call> g_calls;

// Every callback ends here. It takes the call by value so the finished entry can be moved into the
// list, and drops it when recording is off.
void record(keyuitest::Call call) {
    if (!orl::isRecording()) return;
    std::lock_guard<std::mutex> lock(g_mu);
    g_calls.push_back(std::move(call));
}

// Starts an entry with its name; fields a callback does not fill keep their defaults, -1 for the
// plain numbers and 0xFF000000 for keyInfo. Tests filter by this name, so it must match the text
// they pass to calls.
keyuitest::Call named(const char* fn) {
    keyuitest::Call call;
    call.fn = fn;
    return call;
}
}  // namespace

void prokeyUI_TurnOnLight(int keyIndex, PRO_KEY_COLOR_TYPE colour, PRO_KEY_FLUSH_TYPE flash,
                          int param, int expIndex) {
    keyuitest::Call call = named("TurnOnLight");
    call.keyIndex = keyIndex;
    call.colour = colour;
    call.flash = flash;
    call.param = param;
    call.expIndex = expIndex;
    record(std::move(call));
}

void prokeyUI_TurnOffLight(int keyIndex, int expIndex) {
    keyuitest::Call call = named("TurnOffLight");
    call.keyIndex = keyIndex;
    call.expIndex = expIndex;
    record(std::move(call));
}

void prokeyUI_TurnOnPageBtnLight(PROKEYINFO key, PRO_KEY_COLOR_TYPE colour,
                                 PRO_KEY_FLUSH_TYPE flash, int param) {
    keyuitest::Call call = named("TurnOnPageBtnLight");
    // A page button is identified by its key info alone, so keyIndex and expIndex stay at -1 here.
    call.keyInfo = key;
    call.colour = colour;
    call.flash = flash;
    call.param = param;
    record(std::move(call));
}

void prokeyUI_TurnOffPageBtnLight(PROKEYINFO key) {
    keyuitest::Call call = named("TurnOffPageBtnLight");
    call.keyInfo = key;
    record(std::move(call));
}

void prokeyUI_RefreshProkey(ProkeyLogicData& data) {
    keyuitest::Call call = named("RefreshProkey");
    call.keyIndex = data.iKeyIndex;
    call.expIndex = data.iExpIndex;
    call.keyInfo = data.keyInfo;
    // `data` refers to the caller's own record, which may change later, so its present content is
    // assigned into the entry. The three fields above repeat parts of it so that tests can compare
    // them as for other callbacks.
    call.record = data;
    record(std::move(call));
}

void prokeyUI_EnterProkeyConfigPage(int moduleType, int keyIndex, int expIndex) {
    keyuitest::Call call = named("EnterProkeyConfigPage");
    call.moduleType = moduleType;
    call.keyIndex = keyIndex;
    call.expIndex = expIndex;
    record(std::move(call));
}

void prokeyUI_SwitchPageTip(bool on) {
    keyuitest::Call call = named("SwitchPageTip");
    // Stored as 1 or 0, so "off" remains distinct from the -1 of an unused field.
    call.param = on ? 1 : 0;
    record(std::move(call));
}

void prokeyUI_RefreshEXP() { record(named("RefreshEXP")); }

void prokeyUI_RegisterDlgClass() { record(named("RegisterDlgClass")); }

void prokeyUI_Open() { record(named("Open")); }

void prokeyUI_StopEXPPageFlash(int expIndex, int page) {
    keyuitest::Call call = named("StopEXPPageFlash");
    call.expIndex = expIndex;
    // The page number travels in `param`, as an entry has no field for pages.
    call.param = page;
    record(std::move(call));
}

namespace keyuitest {
std::vector<Call> calls() {
    std::lock_guard<std::mutex> lock(g_mu);
    // Returns a copy made under the lock, so callbacks arriving later do not disturb a test that
    // is walking the result.
    return g_calls;
}
std::vector<Call> calls(const std::string& fn) {
    std::vector<Call> out;
    // Held for the whole scan because it walks g_calls directly; calling the other overload from
    // here would lock the same mutex twice.
    std::lock_guard<std::mutex> lock(g_mu);
    for (const Call& call : g_calls)
        if (call.fn == fn) out.push_back(call);
    return out;
}
void clear() {
    std::lock_guard<std::mutex> lock(g_mu);
    g_calls.clear();
}
}  // namespace keyuitest
