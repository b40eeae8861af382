// Keys that place calls: the call-out options handed to the talk logic, the
// key's account, the status list and the binding to a talk session.
#pragma once
#include "CallOutParam.h"
#include "Prokey.h"

// Talk statuses the talk logic reports to a key (39..47 is one range).
typedef int Prokey_Status;
enum {
    PROKEY_TALK_STATUS_FIRST = 39,
    PROKEY_TALK_STATUS_LAST = 47,
};

class CProkeyBindSession : public CProkey {
public:
    CProkeyBindSession();
    // Forgets the key in the key-binding registry first.
    ~CProkeyBindSession() override;

    void InitProkeyImpl(ProkeyLogicData& record) override;

    // Called back by the talk logic (slot order fixed).
    virtual int GetRealAccount();
    virtual Text GetCallOutNumber() = 0;
    virtual void ProcessUnbindProkey();
    virtual void SetTalkStatus(Prokey_Status status);

    // The list keeps at most one value per range: a value equal to the
    // range's first clears the range, any other replaces or is appended.
    void SetLineStatus(Prokey_Status newStatus, Prokey_Status first, Prokey_Status last);
    void RemoveLineStatus(Prokey_Status first, Prokey_Status last);
    const ZQList<int>& GetLineStatusList() const { return m_listStatus; }

    // Places a new call with this key, or continues its bound session.
    bool CallOutByProkey();

    CallOut_Param& GetCallOutParam() { return m_callOutParam; }

protected:
    CallOut_Param m_callOutParam;
    int m_iAccount;
    ZQList<int> m_listStatus;
};
