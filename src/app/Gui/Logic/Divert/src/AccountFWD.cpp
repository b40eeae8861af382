/*
 * Keeps the call-forward settings of each line in memory and in that line's own section of
 * user.ini. A reload reads the three kinds into the line's CFWDData, which notes what changed, and
 * a save writes just the kinds marked as changed or left over from a failed save. Changes from
 * outside reach the same data through GetFwdData, so they are stored once SaveForwardData runs for
 * that line. Reports read the pending channels from this data too, and clear them line by line.
 */
#include "AccountFWD.h"

#include <string>

#include "DivertLog.h"
#include "MenuController.h"

namespace {
// Each kind is a single bit (1, 2, 4), so the loops below can test an entry directly against a
// mask of kinds.
const ForwardType kKinds[] = {FWD_TYPE_ALWAYS, FWD_TYPE_BUSY, FWD_TYPE_NO_ANSWER};
const char kUserIni[] = "/config/user/user.ini";
const int kDefaultRings = 5;

std::string SectionName(int line) { return "Account" + std::to_string(line); }

const char* Prefix(ForwardType type) {
    switch (type) {
        case FWD_TYPE_ALWAYS: return "AF_";
        case FWD_TYPE_BUSY: return "BF_";
        case FWD_TYPE_NO_ANSWER: return "TF_";
        default: return "";
    }
}

// Handle of a line's section, closed when it goes.
class LineSection {
public:
    explicit LineSection(int line) : m_handle(registryOpen(kUserIni, SectionName(line).c_str())) {}
    ~LineSection() {
        if (m_handle != nullptr) registryClose(m_handle);
    }
    // A copy would hold the same handle and close it a second time.
    LineSection(const LineSection&) = delete;
    LineSection& operator=(const LineSection&) = delete;
    HREGISTRY get() const { return m_handle; }

private:
    HREGISTRY m_handle;
};
}  // namespace

// The base constructor runs first, so m_iLineNum can size both arrays. The trailing () zeroes the
// masks, so no line starts with a kind waiting to be saved.
CAccountFWD::CAccountFWD()
    : m_pData(new CFWDData[m_iLineNum]), m_pUnsavedTypes(new int[m_iLineNum]()) {}

CAccountFWD::~CAccountFWD() {
    delete[] m_pData;
    delete[] m_pUnsavedTypes;
}

const char* CAccountFWD::GetFWDComKeyName(FWD_KEY_TYPE key) {
    switch (key) {
        case FWD_KEY_ENABLE: return "Enable";
        case FWD_KEY_TARGET: return "Target";
        case FWD_KEY_ON_CODE: return "On_Code";
        case FWD_KEY_OFF_CODE: return "Off_Code";
        case FWD_KEY_TIMEOUT: return "Timeout";
        default: return "";
    }
}

ORL_StringHelper::chReferenceStringT<char> CAccountFWD::GetFWDKeyName(ForwardType type,
                                                                      FWD_KEY_TYPE key) {
    // The no-answer ring count is the one key stored without the kind's prefix.
    if (type == FWD_TYPE_NO_ANSWER && key == FWD_KEY_TIMEOUT) {
        return ORL_StringHelper::chReferenceStringT<char>(GetFWDComKeyName(key));
    }
    // Busy with FWD_KEY_ON_CODE, for example, gives "BF_On_Code".
    ORL_StringHelper::chReferenceStringT<char> name(Prefix(type));
    name += GetFWDComKeyName(key);
    return name;
}

CFWDData* CAccountFWD::GetFwdData(int line) {
    if (!NS_DIVERT::IsValidLine(line)) {
        DIVERT_LOG_INVALID_LINE(line);
        return nullptr;
    }
    return &m_pData[line];
}

// Hands all values over in one SetForwardElem call, which refuses them as a whole if the kind
// would be on without a target: AF_Enable=1 with an empty AF_Target leaves the previous state,
// codes included, in place.
void CAccountFWD::LoadForwardElem(ForwardType type, CFWDData& data, HREGISTRY handle) {
    auto key = [type](FWD_KEY_TYPE k) { return GetFWDKeyName(type, k); };
    Code_Info_s codes;
    codes.m_strOffCode = registryGetString(handle, key(FWD_KEY_OFF_CODE), "");
    codes.m_strOnCode = registryGetString(handle, key(FWD_KEY_ON_CODE), "");
    int rings = kDefaultRings;
    if (type == FWD_TYPE_NO_ANSWER) rings = registryGetInt(handle, key(FWD_KEY_TIMEOUT), kDefaultRings);
    // Exactly 1 counts as on; a stored 2 is read as off.
    const int on = registryGetInt(handle, key(FWD_KEY_ENABLE), 0) == 1 ? 1 : 0;
    const std::string target = registryGetString(handle, key(FWD_KEY_TARGET), "");
    data.SetForwardElem(type, on, target.c_str(), &codes, &rings);
}

int CAccountFWD::ReloadConfig() {
    for (int line = 0; line < m_iLineNum; ++line) {
        LineSection section(line);
        // A line whose section can't be opened keeps its current settings and its changed mask.
        if (section.get() == nullptr) continue;
        // Must come before the loads: it clears the changed mask, which then describes this reload
        // alone.
        m_pData[line].RemainFwdType();
        for (ForwardType kind : kKinds) LoadForwardElem(kind, m_pData[line], section.get());
    }
    return 1;
}

bool CAccountFWD::SaveForwardElem(ForwardType type, CFWDData& data, HREGISTRY handle) {
    auto key = [type](FWD_KEY_TYPE k) { return GetFWDKeyName(type, k); };
    const FWDElem* elem = data.GetForwardElem(type);
    bool ok = registrySetInt(handle, key(FWD_KEY_ENABLE), elem->m_iEnabled);
    // The write stands before "&& ok" so that it still runs after an earlier key failed; the other
    // order would skip the remaining keys.
    ok = registrySetString(handle, key(FWD_KEY_TARGET), elem->m_strTarget.c_str()) && ok;
    ok = registrySetString(handle, key(FWD_KEY_ON_CODE), elem->m_CodeInfo.GetOnCode()) && ok;
    ok = registrySetString(handle, key(FWD_KEY_OFF_CODE), elem->m_CodeInfo.GetOffCode()) && ok;
    if (type == FWD_TYPE_NO_ANSWER) {
        ok = registrySetInt(handle, key(FWD_KEY_TIMEOUT), elem->m_iRingTimes) && ok;
    }
    return ok;
}

bool CAccountFWD::MySaveLine(int line) {
    CFWDData& data = m_pData[line];
    // With always (1) changed now and no-answer (4) left from a failed save, kinds is 5: the AF_
    // and TF_ keys and Timeout are written, the BF_ keys are not.
    const int kinds = data.GetChangedType() | m_pUnsavedTypes[line];
    if (kinds == 0) return true;
    bool ok = false;
    {
        LineSection section(line);
        if (section.get() != nullptr) {
            ok = true;
            for (ForwardType kind : kKinds) {
                if ((kinds & kind) != 0) ok = SaveForwardElem(kind, data, section.get()) && ok;
            }
            ok = registryFlush(section.get()) && ok;
        }
    }
    if (ok) {
        m_pUnsavedTypes[line] = 0;
    } else {
        // The whole mask is kept, even for kinds whose own writes succeeded, because the flush
        // covers them together and may be what failed.
        m_pUnsavedTypes[line] = kinds;
        DIVERT_LOG(3, "FWD: failed to save the forward settings of line [%d]\n", line);
    }
    return ok;
}

int CAccountFWD::SaveForwardData(int line) {
    int first = 0;
    int last = 0;
    if (!NS_DIVERT::LineRange(line, first, last)) {
        DIVERT_LOG_INVALID_LINE(line);
        return 0;
    }
    bool ok = true;
    // One line's failure doesn't keep the later lines from being saved, but it makes the result 0.
    for (int i = first; i <= last; ++i) ok = MySaveLine(i) && ok;
    return ok ? 1 : 0;
}

int CAccountFWD::Off(int line, int save) {
    int first = 0;
    int last = 0;
    if (!NS_DIVERT::LineRange(line, first, last)) {
        DIVERT_LOG_INVALID_LINE(line);
        return 0;
    }
    for (int i = first; i <= last; ++i) {
        // The null arguments leave targets, codes and ring count as they are, so only the on state
        // is lost.
        for (ForwardType kind : kKinds) m_pData[i].SetForwardElem(kind, 0, nullptr, nullptr, nullptr);
    }
    if (save != 0 && SaveForwardData(line) == 0) return DIVERT_SAVE_FAILED;
    return 1;
}

int CAccountFWD::ProcessFWDKeyPress() {
    NS_MENU::CMenuController::GetInstance()->EnterPageByType(MENU_PAGE_CUSTOM_FORWARD, 0, true);
    return 2;
}

int CAccountFWD::SendSyncStatusEx(int flags, int firstLine, int lastLine, int force) {
    bool all = true;
    for (int line = firstLine; line <= lastLine; ++line) {
        CFWDData* data = GetFwdData(line);
        if (data == nullptr) {
            all = false;
            continue;
        }
        // Every line has its own pending bits, so each channel can be cleared as soon as it has
        // run for that line.
        data->SendSyncStatus(flags, line, force, 1);
    }
    return all ? 1 : 0;
}
