/*
 * Stores the three forward kinds of one owner and works out what has to be reported after a
 * change. SetForwardElem checks and applies new values, then marks the kind in m_iChangedTypes and
 * the channels in m_iSyncSendTypes. RemainFwdType has to run before a change, because
 * SendActionURL compares its snapshot with the present state, while SendFeatureSync goes by the
 * changed kinds. SendFeatureCode goes through all three kinds whatever has changed.
 */
#include "FWDData.h"

#include <cstring>

#include "ActionURL.h"
#include "DivertEI.h"
#include "DivertLog.h"
#include "ServerReports.h"
#include "SyncChannels.h"
#include "FeatureCode.h"
#include "SundryFeatureSync.h"

namespace {
// SendActionURL relies on no-answer being last here.
const ForwardType kKinds[] = {FWD_TYPE_ALWAYS, FWD_TYPE_BUSY, FWD_TYPE_NO_ANSWER};

// Action-URL events of each kind switched on and off.
int ActionUrlEvent(ForwardType type, bool on) {
    switch (type) {
        case FWD_TYPE_ALWAYS: return on ? 20 : 21;
        // The pairs run on, then off: busy switched on gives 22, busy switched off gives 23.
        case FWD_TYPE_BUSY: return on ? 22 : 23;
        default: return on ? 24 : 25;
    }
}
}  // namespace

CFWDData::CFWDData() : m_iChangedTypes(0), m_iRemainTypes(0), m_iSyncSendTypes(0) {}

CFWDData::~CFWDData() = default;

bool CFWDData::IsValidFWDType(int type) {
    // Exactly one kind passes; a mask that joins several, or 0, does not.
    return type == FWD_TYPE_ALWAYS || type == FWD_TYPE_BUSY || type == FWD_TYPE_NO_ANSWER;
}

const FWDElem* CFWDData::GetForwardElem(ForwardType type) const {
    switch (type) {
        case FWD_TYPE_ALWAYS: return &m_elemAlways;
        case FWD_TYPE_BUSY: return &m_elemBusy;
        case FWD_TYPE_NO_ANSWER: return &m_elemNoAnswer;
        default:
            DIVERT_LOG(4, "Error!! Invalid Forward Type [%d] !\n", static_cast<int>(type));
            return nullptr;
    }
}

FWDElem* CFWDData::GetForwardElemW(ForwardType type) {
    // Casting const away is allowed because the element is a member of this object, which is not
    // const in this method.
    return const_cast<FWDElem*>(static_cast<const CFWDData*>(this)->GetForwardElem(type));
}

int CFWDData::GetForwardType() const {
    int mask = 0;
    if (m_elemAlways.m_iEnabled != 0) mask |= FWD_TYPE_ALWAYS;
    if (m_elemBusy.m_iEnabled != 0) mask |= FWD_TYPE_BUSY;
    if (m_elemNoAnswer.m_iEnabled != 0) mask |= FWD_TYPE_NO_ANSWER;
    return mask;
}

int CFWDData::RemainFwdType() {
    // Keeps the mask from before the change and forgets the earlier changed kinds, so the next
    // reports cover the coming change alone.
    m_iRemainTypes = GetForwardType();
    m_iChangedTypes = 0;
    return 1;
}

bool CFWDData::SetForwardElem(ForwardType type, int enable, const char* target, Code_Info_s* codes,
                              const int* rings) {
    if (!IsValidFWDType(type)) return false;
    FWDElem* elem = GetForwardElemW(type);
    if (elem == nullptr) {
        DIVERT_LOG_NULL();
        return false;
    }
    // Checked before anything is applied, so that a refused target leaves
    // the whole kind as it was, like a refused enable.
    if (target != nullptr && !NS_DIVERT::IsSafeForwardTarget(target, strlen(target), type)) {
        return false;
    }
    bool changed = false;
    if (enable != elem->m_iEnabled) {
        // A kind can be enabled with a target given now or one stored before. The test comes
        // before the first write, so a refusal leaves the element as it was; disabling needs no
        // target.
        if (enable != 0 && (target == nullptr || target[0] == '\0') && elem->m_strTarget.empty()) {
            DIVERT_LOG(6, "Warning! Try to enable no target forward !\n");
            return false;
        }
        elem->m_iEnabled = enable;
        elem->m_CodeInfo.SetSendFlag(enable);
        changed = true;
    }
    // A null target keeps the stored one.
    if (target != nullptr && elem->m_strTarget != target) {
        elem->m_strTarget = target;
        elem->m_CodeInfo.SetSendFlag(1);
        changed = true;
    }
    if (codes != nullptr) {
        if (elem->m_CodeInfo.SetOnCode(codes->m_strOnCode.c_str())) changed = true;
        if (elem->m_CodeInfo.SetOffCode(codes->m_strOffCode.c_str())) changed = true;
    }
    // Ring times are ignored for the other kinds, and null keeps the stored count.
    if (type == FWD_TYPE_NO_ANSWER && rings != nullptr && *rings != elem->m_iRingTimes) {
        elem->m_iRingTimes = *rings;
        changed = true;
    }
    if (changed) {
        // Kinds add up over several calls, so always and then busy are both reported later.
        m_iChangedTypes |= type;
        m_iSyncSendTypes |= DIVERT_SYNC_ALL;
    }
    return changed;
}

int CFWDData::SendSyncStatus(int flags, int line, int force, int clearEach) {
    DIVERT_LOG(6, "CFWDData::SendSyncStatus([%d],[%d],[%d],[%d])[%d]\n", flags, line, force,
               clearEach, m_iSyncSendTypes);
    if (flags == 0) return 0;
    RunSyncChannels(*this, flags, line, force, clearEach);
    return 1;
}

int CFWDData::SendFeatureSync(int line) {
    for (ForwardType kind : kKinds) {
        if ((m_iChangedTypes & kind) == 0) continue;
        // The report takes the address of an int, so the enum value is copied into one first.
        int type = kind;
        NS_DIVERT::ReportFeatureSync(FEATURE_SYNC_FORWARD, line, &type);
    }
    return 1;
}

int CFWDData::SendFeatureCode(int line) {
    CFeatureCode* sender = CFeatureCode::GetInstance();
    for (ForwardType kind : kKinds) {
        FWDElem* elem = GetForwardElemW(kind);
        // A kind that is on needs its target in the code call; the off code goes out without one.
        if (elem->m_iEnabled != 0) {
            sender->SendForwardOnCode(line, elem->m_CodeInfo, elem->m_strTarget);
        } else {
            sender->SendOffCode(line, elem->m_CodeInfo);
        }
    }
    return 1;
}

int CFWDData::SendActionURL(int line) {
    DIVERT_LOG(6, "FWD: Send ActionURL for Type [%d] -> [%d])\n", m_iRemainTypes, GetForwardType());
    ActionUrlData data;
    data.m_strData[11] = std::to_string(line);
    for (ForwardType kind : kKinds) {
        const FWDElem* elem = GetForwardElem(kind);
        const bool on = elem->m_iEnabled != 0;
        // Skips kinds whose state is the same as in the snapshot. If always was on before and now
        // always and busy are on, only busy is reported, as event 22.
        if (((m_iRemainTypes & kind) != 0) == on) continue;
        data.m_strData[12] = elem->m_strTarget;
        // A ring count of 3 is sent as "18". The data object is shared by all passes, and this
        // field does not reach the other kinds' reports because no-answer is handled last.
        if (kind == FWD_TYPE_NO_ANSWER) data.m_strData[13] = std::to_string(elem->m_iRingTimes * 6);
        NS_DIVERT::ReportActionUrl(ActionUrlEvent(kind, on), line, data);
    }
    return 1;
}
