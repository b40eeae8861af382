// Feature access codes: short code calls through an account's SIP client
// that switch a service on the server (forward, DND, call waiting).
#pragma once
#include <string>

#include "ZQList.h"
#include "orl_msg.h"

// The on-code and off-code of one feature, with what still has to be sent.
class CCodeInfo {
public:
    CCodeInfo();

    // False (nothing changes) for null or the current code; otherwise stores
    // it and marks it for sending.
    bool SetOnCode(const char* code);
    bool SetOffCode(const char* code);
    // The feature changed state: the off-code is always marked, the on-code
    // when on is non-zero.
    void SetSendFlag(int on);
    void CleanSendFlag();

    bool NeedSendOn() const;
    bool NeedSendOff() const;

    const char* GetOnCode() const;
    const char* GetOffCode() const;
    // The off-code, or the one that was current when the on-code last went out.
    const char* GetSendOffCode() const;

    void OnSendOnCode();
    void OnSendOffCode();

private:
    std::string m_strOnCode;
    std::string m_strOffCode;
    bool m_bNeedSendOn;
    bool m_bNeedSendOff;
    std::string m_strLastOffCode;
};

// One code call that has not been hung up yet.
struct Code_CallInfo {
    int m_nAccountId;
    int m_nCallId;
};

// Whether the start-up code sending was skipped, per line, for one kind
// (1 forward, 2 DND).
struct CodeSendFlag {
    int m_nType;
    bool m_bSent[6];
};

// The process-wide sender of code calls.
class CFeatureCode {
public:
    static CFeatureCode* GetInstance();

    bool SendOnCode(int account, CCodeInfo& code);
    bool SendOffCode(int account, CCodeInfo& code);
    // Dials the on-code immediately followed by the number.
    bool SendForwardOnCode(int account, CCodeInfo& code, const std::string& number);
    bool SendCodeToServer(int account, const std::string& text);

    // The talk logic hands over the SIP client's messages about calls and
    // the thread timer expiries; true when they concerned a code call.
    bool ProcessSIPMsg(ORL_MsgQueueHelper::msgObject& msg);
    bool SetCodeCallTimer(ORL_MsgQueueHelper::msgObject& msg);
    // Timer ids are the addresses of the pending records, so pointer-sized.
    bool OnTimer(UINT_PTR id);

    // True the first time a line (0..5) of a kind is asked about, so that the
    // code sending right after start-up is skipped once; -1 asks for all lines.
    bool IsSkipCodeSend(int type, int position);
    void AddInitSendType(int type);

    // Code calls still pending (tests, diagnostics).
    size_t GetPendingCallCount() const;

private:
    CFeatureCode();
    ~CFeatureCode();
    CFeatureCode(const CFeatureCode&) = delete;
    CFeatureCode& operator=(const CFeatureCode&) = delete;

    Code_CallInfo* MyFindByCallId(int callId) const;
    Code_CallInfo* MyFindByTimerId(UINT_PTR id) const;
    void MyRemoveCall(Code_CallInfo* info);
    int MyNewCallId() const;

    ZQList<Code_CallInfo*> m_listCallInfo;
    ZQList<CodeSendFlag*> m_listSendFlag;
};

int GetRandNumber();
