/*
 * Works on the CFWDData that GetFwdData returns for a line, and answers 0, null or false when a
 * line has none. Data from the server passes a target check, then changes the line in memory, then
 * is saved. The two sync calls first turn a line id into a range, so one line and all lines share
 * one path.
 */
#include "BaseFWD.h"

#include <cstring>

#include "DivertEI.h"
#include "DivertLog.h"

CBaseFWD::CBaseFWD() : m_iLineNum(NS_DIVERT_EI::AccountNum()) {}

CBaseFWD::~CBaseFWD() = default;

// The result is a bit mask of the kinds that are on; 0 stands both for none on and for a line
// without data.
int CBaseFWD::GetForwardType(int line) {
    CFWDData* data = GetFwdData(line);
    return data == nullptr ? 0 : data->GetForwardType();
}

FWDElem* CBaseFWD::GetFWDELemData(int line, ForwardType type) {
    CFWDData* data = GetFwdData(line);
    if (data == nullptr) {
        DIVERT_LOG_NULL();
        return nullptr;
    }
    return data->GetForwardElemW(type);
}

const char* CBaseFWD::GetForwardTarget(int line, ForwardType type) {
    FWDElem* elem = GetFWDELemData(line, type);
    if (elem == nullptr) {
        DIVERT_LOG_NULL();
        return nullptr;
    }
    // The pointer belongs to the element's string, so it must not be kept past the next change of
    // the target.
    return elem->m_strTarget.c_str();
}

int CBaseFWD::SyncForwardData(int line, ForwardType type, int enable, const std::string& target,
                              int rings) {
    CFWDData* data = GetFwdData(line);
    if (data == nullptr) {
        DIVERT_LOG_NULL();
        return 0;
    }
    // A NUL inside the text would cut it short unseen when it is handed on
    // as a C string.
    if (!NS_DIVERT::IsSafeForwardTarget(target.data(), target.size(), type)) return 0;
    // Null codes leave the stored feature codes alone. An unchanged state also returns 0 here and
    // is not saved again.
    if (!data->SetForwardElem(type, enable, target.c_str(), nullptr, &rings)) return 0;
    // Memory has already changed at this point, so a failed save gets its own result instead of
    // the 0 that means nothing was changed.
    return SaveForwardData(line) != 0 ? 1 : DIVERT_SAVE_FAILED;
}

int CBaseFWD::SendSyncStatus(int flags, int line, int force) {
    int first = 0;
    int last = 0;
    if (!NS_DIVERT::LineRange(line, first, last)) {
        DIVERT_LOG_INVALID_LINE(line);
        return 0;
    }
    return SendSyncStatusEx(flags, first, last, force);
}

bool CBaseFWD::RemoveSyncStatus(int flags, int line) {
    int first = 0;
    int last = 0;
    if (!NS_DIVERT::LineRange(line, first, last)) {
        DIVERT_LOG_INVALID_LINE(line);
        return false;
    }
    bool all = true;
    for (int i = first; i <= last; ++i) {
        CFWDData* data = GetFwdData(i);
        if (data == nullptr) {
            // A line without data does not stop the loop; the others are still handled and the
            // result turns false.
            all = false;
            continue;
        }
        data->RemoveSyncSendTypes(flags);
    }
    return all;
}
