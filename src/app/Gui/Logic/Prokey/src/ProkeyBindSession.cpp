/*
 * Connects a key with call sessions: it keeps the account from the key's record and a list of
 * statuses, and decides how a press dials out. The bindings themselves live in CProkeyBindManager,
 * which CallOutByProkey asks for the key's session and which the destructor clears of this key.
 * The status list is shared by several value ranges, and each change touches one range.
 */
#include "ProkeyBindSession.h"

#include "ProkeyBindManager.h"
#include "ProkeyUI.h"
#include "UIManager.h"
#include "talkSession.h"

CProkeyBindSession::CProkeyBindSession() : m_iAccount(-1) {}

CProkeyBindSession::~CProkeyBindSession() {
    // The registry must not hand out a key that no longer exists.
    CProkeyBindManager::GetInstance()->DeleteBindByProkey(this);
}

void CProkeyBindSession::InitProkeyImpl(ProkeyLogicData& record) {
    CProkey::InitProkeyImpl(record);
    m_iAccount = record.iLine;
}

int CProkeyBindSession::GetRealAccount() { return m_iAccount; }

void CProkeyBindSession::ProcessUnbindProkey() {
    // A light driven by remote status must survive the end of the local call, so it is left alone.
    if (!IsStatusCtrlByRemote()) prokeyUI_TurnOffLight(GetProkeyID(), GetEXPModuleIndex());
}

void CProkeyBindSession::SetTalkStatus(Prokey_Status status) {
    SetLineStatus(status, PROKEY_TALK_STATUS_FIRST, PROKEY_TALK_STATUS_LAST);
}

void CProkeyBindSession::SetLineStatus(Prokey_Status newStatus, Prokey_Status first,
                                       Prokey_Status last) {
    // Entries outside the range belong to other ranges and are passed over. With range 10 to 14
    // and new status 13, the list {3, 12} becomes {3, 13}, and {3} also becomes {3, 13}.
    for (ZQList<int>::_inner_node* node = m_listStatus.begin(); node != m_listStatus.end();
         node = node->next) {
        if (node->value < first || node->value > last) continue;
        // The range's first value stands for "nothing in this range".
        if (node->value == first)
            m_listStatus.erase(node);
        else
            node->value = newStatus;
        return;
    }
    m_listStatus.push_back(newStatus);
}

void CProkeyBindSession::RemoveLineStatus(Prokey_Status first, Prokey_Status last) {
    for (ZQList<int>::_inner_node* node = m_listStatus.begin(); node != m_listStatus.end();
         node = node->next) {
        if (node->value >= first && node->value <= last) {
            m_listStatus.erase(node);
            // Leaves at once, because the erased node can no longer supply the loop's next
            // pointer.
            return;
        }
    }
}

bool CProkeyBindSession::CallOutByProkey() {
    CSessionManager* sessions = CSessionManager::GetInstance();
    CBaseSession* focused = sessions->GetFocusedSession();
    bool refresh = true;
    bool result;
    // A hidden session counts as none, so the key starts a call of its own.
    if (focused == nullptr || focused->IsHide()) {
        result = talkLogic_CallOut(this);
    } else {
        CBaseSession* bound = CProkeyBindManager::GetInstance()->GetSessionByProkey(this);
        if (bound == nullptr) {
            // An unbound key would add a call, so the limit is checked first; a refusal leaves the
            // screen unchanged.
            if (!sessions->IsAllowCreateNewCall()) return false;
            result = focused->CallOutByUnboundProkey(this, refresh);
        } else if (bound == focused) {
            result = bound->CallOutByFocusedProkey(this, refresh);
        } else {
            // The session in focus has to be dealt with before the key's own session takes over.
            sessions->ProcessBeforeSwitchSession();
            result = bound->CallOutBySwitchProkey(this, refresh);
        }
    }
    if (result && refresh) {
        UIManager_ReturnToIdle(false);
        CTalklogicManager::GetInstance()->UpdateWnd(0);
    }
    return result;
}
