// The DTMF key: its digits go into the focused call as key presses, one per
// 180 ms, for as long as the call stays in the state it had at the press.
#include <cstring>

#include "ProkeyCallActionKeys.h"
#include "ProkeyFactory.h"
#include "inputHook.h"
#include "src/keys/CallKeyRecord.h"
#include "talkLogic.h"
#include "talkSession.h"

namespace {

// Plays the key's value into the focused call, driven by a key timer. OnKeyPress records the
// call's state and starts the timer; each OnTimer compares the state again, sends the next valid
// character and sets the timer anew. m_iDTMFIndex holds the position last sent, and both ways of
// stopping put it back to -1 so that the next press starts from the beginning.
const int kDigitIntervalMs = 180;

bool isDTMFCharacter(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'D') || c == '*' || c == '#';
}

}  // namespace

PROKEY_REGISTER_CLASS(PT_DTMF, CProkeyCustom);

CProkeyCustom::CProkeyCustom()
    : m_eDTMFStatus(0), m_iDTMFInterval(kDigitIntervalMs), m_iDTMFIndex(-1) {
    m_eType = PT_DTMF;
}

int CProkeyCustom::GetCustomStatus() {
    CBaseSession* session = CSessionManager::GetInstance()->GetFocusedSession();
    CCallInfo* info = session != nullptr ? session->GetSessionCallInfo() : nullptr;
    if (info == nullptr) return 0;
    switch (info->m_iState) {
        case 9:
            return 5;
        case 11:
            return 6;
        case 7:
            if (info->m_iSubState == 1) return 7;
            if (info->m_iSubState == 2) return 8;
            if (info->m_iSubState == 0) return 2;
            break;
        default:
            break;
    }
    // State 7 with another sub-state ends here too. A result of 0 makes OnKeyPress refuse the key.
    return info->m_bFlag ? 1 : 0;
}

bool CProkeyCustom::OnKeyPress() {
    if (!talkLogic_SessionExist(false) || m_strValue.IsEmpty()) return false;
    m_eDTMFStatus = GetCustomStatus();
    if (m_eDTMFStatus == 0) return false;
    // The member's address is the timer id, its value the interval. The first digit goes out on
    // the first tick, not at the press.
    SetKeyTimer(&m_iDTMFInterval, m_iDTMFInterval);
    return true;
}

bool CProkeyCustom::OnTimer(UINT_PTR timerId) {
    if (timerId != reinterpret_cast<UINT_PTR>(&m_iDTMFInterval)) return false;
    const bool focused = CSessionManager::GetInstance()->GetFocusedSession() != nullptr;
    if (!focused || GetCustomStatus() != m_eDTMFStatus) {
        m_iDTMFIndex = -1;
        KillKeyTimer(&m_iDTMFInterval);
        return true;
    }
    const char* value = m_strValue;
    const int length = static_cast<int>(std::strlen(value));
    // Invalid characters are skipped without costing a tick. With "1-2" the first tick sends index
    // 0, the second passes the dash and sends index 2, and the third finds nothing and stops.
    for (int i = m_iDTMFIndex + 1; i < length; ++i) {
        if (!isDTMFCharacter(value[i])) continue;
        inputHook_SendKey(static_cast<unsigned char>(value[i]), true);
        m_iDTMFIndex = i;
        SetKeyTimer(&m_iDTMFInterval, m_iDTMFInterval);
        return true;
    }
    m_iDTMFIndex = -1;
    KillKeyTimer(&m_iDTMFInterval);
    return true;
}

void CProkeyCustom::GetDataForUI(ProkeyLogicData* record) {
    if (record == nullptr) return;
    FillKeyRecord(this, record, "DTMF");
    record->strValue = m_strValue;
}
