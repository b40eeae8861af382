/*
 * Dials feature codes as SIP calls and hangs them up again by timer. A send method asks the
 * CCodeInfo whether its code is due, SendCodeToServer posts the call to the account's SIP client,
 * and only after that succeeds is the code marked as sent. Each pending call is a heap record in
 * m_listCallInfo: SIP reports find it by call id, and OnTimer finds it by timer id, asks for the
 * hang-up and frees it. A separate list of flags, filled with types 1 to 3 at construction,
 * remembers which positions were already claimed.
 */
#include "FeatureCode.h"

#include <sys/time.h>

#include <cstdlib>

#include "AccountManager.h"
#include "FeatureLog.h"
#include "sipMsgDefine.h"

namespace {

// A code call is hung up this long after the SIP side's last report on it;
// one it never reports on is dropped after the longer interval.
const int kHangUpAfterA0005Ms = 1500;
const int kHangUpAfterOtherMs = 10000;

// What may stand before the "@" of the code call's URI: a dialable number
// or a plain user part. Anything else could change the URI's meaning.
bool IsPlainSipUserPart(const std::string& text) {
    if (text.empty()) return false;
    for (unsigned char c : text) {
        // Explicit ASCII ranges keep the locale out of the decision; "@", ";", "%", spaces and
        // bytes above 127 all fail.
        bool ok = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                  c == '*' || c == '#' || c == '+' || c == '.' || c == '-' || c == '_';
        if (!ok) return false;
    }
    return true;
}

// The record's address serves as its timer id, so it is unique among pending calls; the timer must
// be killed before the record is freed.
UINT_PTR TimerIdOf(const Code_CallInfo* info) { return reinterpret_cast<UINT_PTR>(info); }

}  // namespace

int GetRandNumber() {
    struct timeval tv;
    gettimeofday(&tv, nullptr);
    srand(static_cast<unsigned>(tv.tv_sec + tv.tv_usec));
    return rand();
}

CFeatureCode* CFeatureCode::GetInstance() {
    static CFeatureCode instance;
    return &instance;
}

CFeatureCode::CFeatureCode() {
    AddInitSendType(1);
    AddInitSendType(2);
    AddInitSendType(3);
}

CFeatureCode::~CFeatureCode() {
    // Runs at process exit, when the timers may be gone already: only free.
    for (auto* node = m_listCallInfo.begin(); node != m_listCallInfo.end(); node = node->next) {
        // The list holds raw pointers, so the records are freed here; the nodes stay linked until
        // clear(), which keeps node->next valid.
        delete node->value;
    }
    m_listCallInfo.clear();
    for (auto* node = m_listSendFlag.begin(); node != m_listSendFlag.end(); node = node->next) {
        delete node->value;
    }
    m_listSendFlag.clear();
}

// OnSendOnCode runs only after the call was posted, so a refused send leaves the code due for the
// next attempt.
bool CFeatureCode::SendOnCode(int account, CCodeInfo& code) {
    if (!code.NeedSendOn()) return false;
    app_log(NS_SUNDRY::kSundryModule, 6, "CFeatureCode::SendOnCode: %s\n", code.GetOnCode());
    if (!SendCodeToServer(account, code.GetOnCode())) return false;
    code.OnSendOnCode();
    return true;
}

bool CFeatureCode::SendOffCode(int account, CCodeInfo& code) {
    if (!code.NeedSendOff()) return false;
    app_log(NS_SUNDRY::kSundryModule, 6, "CFeatureCode::SendOffCode: %s\n", code.GetSendOffCode());
    if (!SendCodeToServer(account, code.GetSendOffCode())) return false;
    code.OnSendOffCode();
    return true;
}

// The target number is appended directly to the code: "*72" and "1001" are dialled as "*721001".
// The joined text must pass the user-part check, so a number with a space or "@" is refused.
bool CFeatureCode::SendForwardOnCode(int account, CCodeInfo& code, const std::string& number) {
    if (!code.NeedSendOn()) return false;
    std::string text = std::string(code.GetOnCode()) + number;
    app_log(NS_SUNDRY::kSundryModule, 6, "CFeatureCode::SendForwardOnCode: %s\n",
            NS_SUNDRY::BoundedForLog(text).c_str());
    if (!SendCodeToServer(account, text)) return false;
    code.OnSendOnCode();
    return true;
}

bool CFeatureCode::SendCodeToServer(int account, const std::string& text) {
    if (text.empty()) return false;
    if (account < -1 || account >= acc_AccountNum()) return false;
    // -1 stands for the default account; it is resolved before the record is made, so OnTimer
    // later hangs up on the account that really dialled.
    if (account == -1) account = acc_GetDefaultAccountID();
    CAccount* pAccount = CAccountManager::GetInstance()->GetAccountByAccountId(account);
    if (pAccount == nullptr || !pAccount->IsAccountUsable()) return false;
    if (!IsPlainSipUserPart(text)) {
        app_log(NS_SUNDRY::kSundryModule, 4,
                "CFeatureCode: refused to dial [%s]: not a number or plain SIP user\n",
                NS_SUNDRY::BoundedForLog(text).c_str());
        return false;
    }

    std::string uri = "sip:" + text + "@" + pAccount->GetServerName();
    Code_CallInfo* info = new Code_CallInfo{account, MyNewCallId()};
    // Listed before posting, so that a report on this call id already finds its record.
    m_listCallInfo.push_back(info);
    app_log(NS_SUNDRY::kSundryModule, 6, "TalkLogic: Send Code:%s\n",
            NS_SUNDRY::BoundedForLog(uri).c_str());
    // The length includes the closing NUL: "sip:*72@host" has 12 characters and 13 bytes are
    // posted.
    if (!pAccount->PostSIPClientThreadMsgEx(SIP_CMD_CALL_OUT, static_cast<WPARAM>(info->m_nCallId),
                                            0, static_cast<int>(uri.size() + 1), uri.c_str())) {
        // Not sent: the code stays due, so it is tried again, and there is no
        // call to hang up later.
        app_log(NS_SUNDRY::kSundryModule, 4,
                "CFeatureCode: SIP client of account %d refused the code call\n", account);
        MyRemoveCall(info);
        return false;
    }
    // Without any report from the SIP side the call would stay pending forever.
    timerSetThreadTimer(TimerIdOf(info), kHangUpAfterOtherMs);
    return true;
}

bool CFeatureCode::ProcessSIPMsg(ORL_MsgQueueHelper::msgObject& msg) {
    return SetCodeCallTimer(msg);
}

// Sets the timer under the same id that the send used, with the short interval for PHONE_MSG_A0005
// and the long one for any other message. False means that the message's call id belongs to no
// pending code call.
bool CFeatureCode::SetCodeCallTimer(ORL_MsgQueueHelper::msgObject& msg) {
    Code_CallInfo* info = MyFindByCallId(static_cast<int>(msg.wParam));
    if (info == nullptr) return false;
    int interval = msg.message == PHONE_MSG_A0005 ? kHangUpAfterA0005Ms : kHangUpAfterOtherMs;
    app_log(NS_SUNDRY::kSundryModule, 6, "Set Timer:%d, CallID:[%d]\n", interval, info->m_nCallId);
    timerSetThreadTimer(TimerIdOf(info), interval);
    return true;
}

// The id is only compared with the listed records, not dereferenced, so a foreign timer id simply
// gives false. The record goes away even when its account no longer exists; only the hang-up is
// left out then.
bool CFeatureCode::OnTimer(UINT_PTR id) {
    Code_CallInfo* info = MyFindByTimerId(id);
    if (info == nullptr) return false;
    timerKillThreadTimer(id);
    CAccount* pAccount = CAccountManager::GetInstance()->GetAccountByAccountId(info->m_nAccountId);
    if (pAccount != nullptr) {
        pAccount->PostSIPClientThreadMsg(SIP_CMD_HANG_UP, static_cast<WPARAM>(info->m_nCallId), 0);
    }
    MyRemoveCall(info);
    return true;
}

// Claims a position of a type and returns true when the claim is new. Asking for position 2 twice
// gives true, then false; -1 after that claims all six and gives true because five were still
// open, and a second -1 gives false. An unknown type or a position outside 0 to 5 gives false and
// changes nothing.
bool CFeatureCode::IsSkipCodeSend(int type, int position) {
    CodeSendFlag* flag = nullptr;
    for (auto* node = m_listSendFlag.begin(); node != m_listSendFlag.end(); node = node->next) {
        if (node->value->m_nType == type) {
            flag = node->value;
            break;
        }
    }
    if (flag == nullptr) return false;
    if (position == -1) {
        bool anyNew = false;
        for (bool& sent : flag->m_bSent) {
            if (!sent) anyNew = true;
            sent = true;
        }
        return anyNew;
    }
    if (position < 0 || position > 5) return false;
    if (flag->m_bSent[position]) return false;
    flag->m_bSent[position] = true;
    return true;
}

// Type 0 is ignored; any other type starts with all six positions open.
void CFeatureCode::AddInitSendType(int type) {
    if (type == 0) return;
    m_listSendFlag.push_back(new CodeSendFlag{type, {false, false, false, false, false, false}});
}

size_t CFeatureCode::GetPendingCallCount() const { return m_listCallInfo.size(); }

Code_CallInfo* CFeatureCode::MyFindByCallId(int callId) const {
    for (auto* node = m_listCallInfo.begin(); node != m_listCallInfo.end(); node = node->next) {
        if (node->value->m_nCallId == callId) return node->value;
    }
    return nullptr;
}

Code_CallInfo* CFeatureCode::MyFindByTimerId(UINT_PTR id) const {
    for (auto* node = m_listCallInfo.begin(); node != m_listCallInfo.end(); node = node->next) {
        if (TimerIdOf(node->value) == id) return node->value;
    }
    return nullptr;
}

// Unlinks the record and then frees it, so the caller's pointer is dead afterwards. The loop stops
// right after the erase because the node can no longer be followed.
void CFeatureCode::MyRemoveCall(Code_CallInfo* info) {
    for (auto* node = m_listCallInfo.begin(); node != m_listCallInfo.end(); node = node->next) {
        if (node->value == info) {
            m_listCallInfo.erase(node);
            break;
        }
    }
    delete info;
}

int CFeatureCode::MyNewCallId() const {
    // Two pending calls with one id could not be told apart in the SIP
    // side's reports, so draw again on a clash.
    int id = GetRandNumber();
    for (int tries = 0; tries < 16 && MyFindByCallId(id) != nullptr; ++tries) {
        // GetRandNumber reseeds from the clock, so two draws within one microsecond are equal; the
        // changing XOR makes the redraws differ even then.
        id = GetRandNumber() ^ (tries + 1);
    }
    return id;
}
