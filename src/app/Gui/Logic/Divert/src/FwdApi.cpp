// The exported forward functions: each forwards to the forward manager.
#include "DivertApi.h"
#include "DivertEI.h"
#include "FWDMng.h"
#include "configParser.h"

namespace {
// The manager lives as long as the process; the check keeps the functions'
// fixed fallback should that ever change.
CFWDMng* Mng() { return CFWDMng::GetInstance(); }

// -1 stands for the default account; other numbers pass through unchecked. Only fwd_IsForwardOn
// maps the line this way, the other functions hand it on as given.
int DefaultIfAny(int line) { return line == -1 ? NS_DIVERT_EI::DefaultAccountID() : line; }
}  // namespace

// The type is cast without a range check, so the manager has to cope with values that are not a
// single kind, such as the 0 passed in the end-to-end test.
int fwd_IsForwardOn(int line, int type) {
    if (Mng() == nullptr) return 0;
    return Mng()->IsForwardOn(DefaultIfAny(line), static_cast<ForwardType>(type)) ? 1 : 0;
}

int fwd_IsForwadActive() { return Mng() != nullptr && Mng()->IsForwardActive() ? 1 : 0; }

int fwd_IsCustomMode() { return configParser_GetConfigInt("ForwardMode") == 1 ? 1 : 0; }

// The leading 1 tells the manager that this key brings its own index and target; the programmable
// key passes 0 with -1 and null instead.
int fwd_OnProkeyPress(int keyIndex, const char* target) {
    return Mng() == nullptr ? 0 : Mng()->ProcessFWDKeyPress(1, keyIndex, target);
}

int fwd_OnProgrammableKeyPress() {
    return Mng() == nullptr ? 0 : Mng()->ProcessFWDKeyPress(0, -1, nullptr);
}

int fwd_BeAllowForwardTo(const char* number) {
    return Mng() != nullptr && Mng()->BeAllowFwdTo(number) ? 1 : 0;
}

FWDElem* fwd_GetFWDElemData(int line, ForwardType type) {
    return Mng() == nullptr ? nullptr : Mng()->GetFWDElemData(line, type);
}

int fwd_SyncForwardData(int line, ForwardType type, int enable, const std::string& target,
                        int rings) {
    return Mng() == nullptr ? 0 : Mng()->SyncForwardData(line, type, enable, target, rings);
}

// 7 is the bit mask of all three forward kinds, so one call clears the whole line. -1 is not
// mapped to the default account here and fails as an invalid line.
int fwd_ResetSyncStatus(int line) { return Mng() == nullptr ? 0 : Mng()->SetSyncStatus(line, 7, 0); }

int fwd_IsForwardSync(int line, ForwardType type) {
    return Mng() == nullptr ? 0 : Mng()->IsForwardSync(line, type);
}

int fwd_EnabledFWD() {
    if (Mng() == nullptr) return 0;
    Mng()->EnabledFWD();
    return 1;
}

// 1 says only that the manager was there to be called, not that a forward was on before.
int fwd_DisabledFWD() {
    if (Mng() == nullptr) return 0;
    Mng()->DisabledFWD(1);
    return 1;
}

int fwd_UpdateMultiFWD(int keyIndex, const char* target) {
    return Mng() == nullptr ? 0 : Mng()->UpdateMultiFWD(keyIndex, target);
}

int fwd_IsMultiFWDOn() { return Mng() != nullptr && Mng()->IsMultiFWDOn() ? 1 : 0; }

int fwd_ForwardIncomingCall(int line, int callId, ForwardType type) {
    return Mng() == nullptr ? 0 : Mng()->ForwardIncomingCall(line, callId, type);
}

int fwd_GetCallForwardTarget(int line, int type, std::string& target) {
    if (Mng() == nullptr) return 0;
    return Mng()->GetCallForwardTarget(line, static_cast<ForwardType>(type), target);
}
