// Forward settings as text for outside callers: the summary of a line and
// the settings given as "key=value&..." fields.
#include <string>

#include "DivertApi.h"
#include "DivertLog.h"
#include "FWDMng.h"
#include "FwdCfgText.h"

namespace {

// Ties a forward kind to its heading in the summary and to its field names in the settings text.
struct KindText {
    ForwardType type;
    const char* section;
    const char* enableKey;
    const char* targetKey;
};

// The order fixes both the sections of the summary and the sequence in which settings are applied.
// fwd_SetPhoneCfg pairs requests[i] with kKinds[i] and counts to 3, so a new row needs those
// bounds changed too.
const KindText kKinds[] = {
    {FWD_TYPE_ALWAYS, "[Forward_always]", "Forward_always_enable", "Forward_always_target"},
    {FWD_TYPE_BUSY, "[Forward_busy]", "Forward_busy_enable", "Forward_busy_target"},
    {FWD_TYPE_NO_ANSWER, "[Forward_noanswer]", "Forward_noanswer_enable", "Forward_noanswer_target"},
};
const char kRingTimesKey[] = "Forward_noanswer_ringtimes";
const int kSecondsPerRing = 6;
const int kMaxRingSeconds = 120;

// What the text asks of one kind, checked whole before anything is applied.
struct KindRequest {
    // Set once one of the kind's own fields is present; kinds without it are checked but not
    // applied.
    bool given = false;
    int enable = 0;
    std::string target;
    int rings = 0;
};

// No-answer delay in seconds to rings: 1 to 120 s round up to whole rings of
// 6 s, 0 stays 0; longer delays take the 20 rings of 120 s. Negative delays
// are refused (false).
bool RingsOfSeconds(int seconds, int& rings) {
    if (seconds < 0) return false;
    if (seconds > kMaxRingSeconds) seconds = kMaxRingSeconds;
    // Adding 5 before the integer division rounds up: 1 s gives 6 / 6 = 1 ring, 7 s gives 12 / 6 =
    // 2, 120 s gives 125 / 6 = 20. The cap above also keeps the addition from overflowing.
    rings = seconds == 0 ? 0 : (seconds + 5) / kSecondsPerRing;
    return true;
}

bool ReadKind(const NS_DIVERT::CFwdCfgText& fields, const KindText& kind, const FWDElem& elem,
              KindRequest& request) {
    // Starting from the current settings lets a field missing from the text keep its value: a text
    // with only a new busy target leaves the busy switch as it is.
    request.enable = elem.m_iEnabled;
    request.target = elem.m_strTarget;
    request.rings = kind.type == FWD_TYPE_NO_ANSWER ? elem.m_iRingTimes : 0;
    const int gotEnable = fields.GetIntValue(kind.enableKey, request.enable);
    if (gotEnable < 0) {
        DIVERT_LOG(4, "SetPhoneCfg: %s is not a number\n", kind.enableKey);
        return false;
    }
    const int gotTarget = fields.GetStringValue(kind.targetKey, request.target);
    // Only a target given in the text is checked; one carried over from the current settings is
    // not checked again.
    if (gotTarget != 0 &&
        !NS_DIVERT::IsSafeForwardTarget(request.target.data(), request.target.size(), kind.type)) {
        return false;
    }
    request.given = gotEnable != 0 || gotTarget != 0;
    if (kind.type == FWD_TYPE_NO_ANSWER) {
        int seconds = 0;
        const int gotTimes = fields.GetIntValue(kRingTimesKey, seconds);
        DIVERT_LOG(7, "--------------iRingTimes[%d],bGetTimes\n", seconds);
        // A missing ring time (0) keeps the current rings; a value that is no number or is
        // negative refuses the whole text.
        if (gotTimes < 0 || (gotTimes > 0 && !RingsOfSeconds(seconds, request.rings))) {
            DIVERT_LOG(4, "SetPhoneCfg: %s refused\n", kRingTimesKey);
            return false;
        }
        if (gotTimes > 0) {
            DIVERT_LOG(6, "iRingTimes:%d\n", request.rings);
            request.given = true;
        }
    }
    // Other non-zero numbers, 2 or -3 for example, count as on and are brought to 1 before they
    // are applied.
    if (request.enable != 0) request.enable = 1;
    return true;
}

// Whether the kind now holds what was asked (a refused enable does not).
bool Applied(const FWDElem& elem, const KindRequest& request, ForwardType type) {
    // The switch is compared as on or off and the target exactly; rings count only for no-answer,
    // since the other kinds always ask for 0.
    return (elem.m_iEnabled != 0) == (request.enable != 0) && elem.m_strTarget == request.target &&
           (type != FWD_TYPE_NO_ANSWER || elem.m_iRingTimes == request.rings);
}

}  // namespace

// Appends to text without clearing it, so whatever the caller has put there stays in front of the
// sections.
int fwd_GetFwdInfo(ORL_StringHelper::chReferenceStringT<char>& text, int line) {
    if (!NS_DIVERT::IsValidLine(line)) {
        DIVERT_LOG_INVALID_LINE(line);
        return 0;
    }
    for (const KindText& kind : kKinds) {
        const FWDElem* elem = CFWDMng::GetInstance()->GetFWDElemData(line, kind.type);
        if (elem == nullptr) {
            DIVERT_LOG_NULL();
            return 0;
        }
        std::string section = std::string(kind.section) + "\n";
        if (kind.type == FWD_TYPE_NO_ANSWER) {
            // Rings are stored but seconds are shown, so a delay given as 7 s becomes 2 rings and
            // reads back as 12.
            section += "Ringtimes=" + std::to_string(elem->m_iRingTimes * kSecondsPerRing) + "\n";
        }
        section += std::string("State=") + (elem->m_iEnabled != 0 ? "On" : "Off") + "\n";
        section += "Target=" + elem->m_strTarget + "\n";
        text += section.c_str();
    }
    return 1;
}

// Works in two passes: every kind is read and checked before the first one is applied, so a bad
// field in the last kind leaves the earlier kinds untouched. A text that names no forward field
// succeeds without changing anything.
int fwd_SetPhoneCfg(const char* text) {
    if (text == nullptr) {
        DIVERT_LOG_NULL();
        return 0;
    }
    DIVERT_LOG(6, "FWD: PHONE_MSG_SETPHONE_CFG [%s]\n", text);
    const NS_DIVERT::CFwdCfgText fields(text);
    std::string longKey;
    if (fields.HasOverLongValue(longKey)) {
        DIVERT_LOG(4, "SetPhoneCfg: value of [%s] is too long, nothing taken\n", longKey.c_str());
        return 0;
    }
    // Without an account field the line stays -1, which is accepted only while forwarding is not
    // set per line.
    int line = -1;
    if (fields.GetIntValue("account", line) < 0 ||
        (fwd_IsCustomMode() != 0 && !NS_DIVERT::IsValidLine(line))) {
        DIVERT_LOG(6, "SetPhoneCfg Account info error!\n");
        return 0;
    }
    KindRequest requests[3];
    for (int i = 0; i < 3; ++i) {
        const FWDElem* elem = fwd_GetFWDElemData(line, kKinds[i].type);
        if (elem == nullptr) {
            DIVERT_LOG_NULL();
            return 0;
        }
        if (!ReadKind(fields, kKinds[i], *elem, requests[i])) return 0;
    }
    int result = 1;
    for (int i = 0; i < 3; ++i) {
        if (!requests[i].given) continue;
        const KindRequest& request = requests[i];
        const int applied =
            fwd_SyncForwardData(line, kKinds[i].type, request.enable, request.target, request.rings);
        // The settings are read again because the sync result alone reports just a failed save; a
        // setting that was not taken over shows only in this comparison. A failure does not stop
        // the remaining kinds, it only turns the final result to 0.
        const FWDElem* elem = fwd_GetFWDElemData(line, kKinds[i].type);
        if (applied == DIVERT_SAVE_FAILED || elem == nullptr ||
            !Applied(*elem, request, kKinds[i].type)) {
            result = 0;
        }
    }
    return result;
}
