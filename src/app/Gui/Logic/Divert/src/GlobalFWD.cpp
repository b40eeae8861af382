/*
 * Keeps one set of forward settings that all lines share, and moves it between memory and the
 * configuration. ReloadConfig fills m_data from the keys of each kind; On and Off change it and
 * save through SaveForwardData, which writes just the kinds that changed or whose last write
 * failed. The set of kinds last switched on is kept under its own key, so that On can bring it
 * back after Off. A key press toggles between the two.
 */
#include "GlobalFWD.h"

#include "DivertEI.h"
#include "DivertLog.h"
#include "MenuController.h"
#include "configParser.h"

namespace {
const ForwardType kKinds[] = {FWD_TYPE_ALWAYS, FWD_TYPE_BUSY, FWD_TYPE_NO_ANSWER};

struct GlobalKeys {
    ForwardType type;
    const char* sw;
    const char* target;
    const char* onCode;
    const char* offCode;
};

const GlobalKeys kKeys[] = {
    {FWD_TYPE_ALWAYS, "AlwaysForwardSwitch", "AlwaysForwardTarget", "AlwaysForwardOnCode",
     "AlwaysForwardOffCode"},
    {FWD_TYPE_BUSY, "BusyForwardSwitch", "BusyForwardTarget", "BusyForwardOnCode",
     "BusyForwardOffCode"},
    {FWD_TYPE_NO_ANSWER, "NoAnswerForwardSwitch", "NoAnswerForwardTarget", "NoAnswerForwardOnCode",
     "NoAnswerForwardOffCode"},
};
const char kDelayKey[] = "NoAnswerForwardDelayTime";
const char kLastSavedKey[] = "ForwardTypeLastSaved";

// Expects a single kind: a mask of several kinds matches no row and would get the keys of the
// always forward.
const GlobalKeys& KeysOf(ForwardType type) {
    for (const GlobalKeys& keys : kKeys) {
        if (keys.type == type) return keys;
    }
    return kKeys[0];
}

// Page index of the forward page for each kind.
int PageIndex(ForwardType type) {
    switch (type) {
        case FWD_TYPE_BUSY: return 1;
        case FWD_TYPE_NO_ANSWER: return 2;
        default: return 0;
    }
}
}  // namespace

// m_iUnsavedTypes carries the bits of kinds whose last write failed; none at the start.
CGlobalFWD::CGlobalFWD() : m_iUnsavedTypes(0) {}

CGlobalFWD::~CGlobalFWD() = default;

CFWDData* CGlobalFWD::GetFwdData(int line) {
    (void)line;
    // The same object for every line, so a change made through one line shows on all of them.
    return &m_data;
}

void CGlobalFWD::LoadForwardElem(ForwardType type, CFWDData& data) {
    const GlobalKeys& keys = KeysOf(type);
    Code_Info_s codes;
    codes.m_strOnCode = configParser_GetConfigString(keys.onCode);
    codes.m_strOffCode = configParser_GetConfigString(keys.offCode);
    int rings = 0;
    if (type == FWD_TYPE_NO_ANSWER) rings = configParser_GetConfigInt(kDelayKey);
    // Only the value 1 switches the kind on; other numbers count as off.
    const int on = configParser_GetConfigInt(keys.sw) == 1 ? 1 : 0;
    const std::string target = configParser_GetConfigString(keys.target);
    data.SetForwardElem(type, on, target.c_str(), &codes,
                        type == FWD_TYPE_NO_ANSWER ? &rings : nullptr);
}

int CGlobalFWD::ReloadConfig() {
    // The set that was on is noted before loading replaces it. If busy was on and the new settings
    // have everything off, busy is still stored as the set to restore; if nothing was on before or
    // after, the stored value is left alone.
    int last = m_data.GetForwardType();
    m_data.RemainFwdType();
    for (ForwardType kind : kKinds) LoadForwardElem(kind, m_data);
    if (m_data.GetForwardType() != 0) last = m_data.GetForwardType();
    if (last != 0 && !configParser_SetConfigInt(kLastSavedKey, last)) {
        DIVERT_LOG(3, "FWD: failed to save %s\n", kLastSavedKey);
    }
    return 1;
}

bool CGlobalFWD::SaveForwardElem(ForwardType type, CFWDData& data) {
    if (((data.GetChangedType() | m_iUnsavedTypes) & type) == 0) return true;
    const GlobalKeys& keys = KeysOf(type);
    const FWDElem* elem = data.GetForwardElem(type);
    bool ok = configParser_SetConfigInt(keys.sw, elem->m_iEnabled);
    // The write stands to the left of "&& ok", so the remaining keys are still written after one
    // has failed.
    ok = configParser_SetConfigString(keys.target, elem->m_strTarget) && ok;
    if (type == FWD_TYPE_NO_ANSWER) ok = configParser_SetConfigInt(kDelayKey, elem->m_iRingTimes) && ok;
    ok = configParser_SetConfigString(keys.onCode, elem->m_CodeInfo.GetOnCode()) && ok;
    ok = configParser_SetConfigString(keys.offCode, elem->m_CodeInfo.GetOffCode()) && ok;
    if (ok) {
        m_iUnsavedTypes &= ~type;
    } else {
        // Remembering the kind makes the next save try it again even if its data has not changed
        // since.
        m_iUnsavedTypes |= type;
        DIVERT_LOG(3, "FWD: failed to save the forward settings of type [%d]\n", type);
    }
    return ok;
}

bool CGlobalFWD::MySaveLastType() {
    const int mask = m_data.GetForwardType();
    // An empty set is not stored: saving after Off would otherwise wipe out what On is to restore.
    if (mask == 0) return true;
    if (configParser_SetConfigInt(kLastSavedKey, mask)) return true;
    DIVERT_LOG(3, "FWD: failed to save %s\n", kLastSavedKey);
    return false;
}

int CGlobalFWD::SaveForwardData(int line) {
    (void)line;
    bool ok = true;
    for (ForwardType kind : kKinds) ok = SaveForwardElem(kind, m_data) && ok;
    ok = MySaveLastType() && ok;
    return ok ? 1 : 0;
}

// With save 0 the change stays in memory only. Having nothing to switch off is still a success;
// DIVERT_SAVE_FAILED means the kinds are off but were not fully written.
int CGlobalFWD::Off(int line, int save) {
    m_data.RemainFwdType();
    bool changed = false;
    for (ForwardType kind : kKinds) {
        if (m_data.SetForwardElem(kind, 0, nullptr, nullptr, nullptr)) changed = true;
    }
    if (changed && save != 0 && SaveForwardData(line) == 0) return DIVERT_SAVE_FAILED;
    return 1;
}

int CGlobalFWD::On() {
    if (m_data.GetForwardType() != 0) {
        DIVERT_LOG(6, "FWD: Global FWD has been ON !\n");
        return 0;
    }
    int mask = configParser_GetConfigInt(kLastSavedKey);
    // A valid mask of the three kinds lies between 1 and 7; anything else falls back to the always
    // forward.
    if (mask < 1 || mask > 7) mask = FWD_TYPE_ALWAYS;
    m_data.RemainFwdType();
    bool changed = false;
    int lacking = 0;
    for (ForwardType kind : kKinds) {
        if ((mask & kind) == 0) continue;
        const FWDElem* elem = m_data.GetForwardElem(kind);
        if (elem == nullptr) {
            DIVERT_LOG_NULL();
            return 0;
        }
        if (!elem->m_strTarget.empty()) {
            // Only the first kind without a target is noted, as a single page can be opened. With
            // busy and no-answer remembered and only busy having a target, busy is switched on and
            // saved, and the page opens at index 2 for no-answer.
            if (m_data.SetForwardElem(kind, 1, nullptr, nullptr, nullptr)) changed = true;
        } else if (lacking == 0) {
            lacking = kind;
        }
    }
    int result = 1;
    if (changed && SaveForwardData(DIVERT_ALL_LINES) == 0) result = DIVERT_SAVE_FAILED;
    if (lacking == 0) {
        DIVERT_LOG(6, "FWD: Restore Success !\n");
        return result;
    }
    DIVERT_LOG(6, "FWD: FWDType[%d] Need Set Target !\n", lacking);
    NS_MENU::CMenuController::GetInstance()->EnterPageByType(
        MENU_PAGE_CALL_FORWARD, PageIndex(static_cast<ForwardType>(lacking)), true);
    return result;
}

int CGlobalFWD::ProcessFWDKeyPress() {
    if (GetForwardType(NS_DIVERT_EI::DefaultAccountID()) != 0) return Off(DIVERT_ALL_LINES, 1);
    return On();
}

int CGlobalFWD::SendSyncStatusEx(int flags, int firstLine, int lastLine, int force) {
    // The line range includes both ends. The pending bits are shared by all lines, so they are
    // removed after the loop; removing them earlier would leave later lines with nothing pending.
    bool all = true;
    for (int line = firstLine; line <= lastLine; ++line) {
        if (m_data.SendSyncStatus(flags, line, force, 0) == 0) all = false;
    }
    m_data.RemoveSyncSendTypes(flags);
    return all ? 1 : 0;
}
