// The remote-control gate's state: the one request held for the user.
#pragma once
#include "_chString.h"
#include "orl_msg.h"

struct ActionURIMsg {
    unsigned int uMsg;
    unsigned int wParam;
    int lParam;
    ORL_StringHelper::chReferenceStringT<char> strExtraData;
    // A setting saved while the request is held, written back before it runs.
    ORL_StringHelper::chReferenceStringT<char> strAssistData;

    ActionURIMsg() : uMsg(0), wParam(0), lParam(0) {}
};

class CAccessManager {
public:
    static CAccessManager* GetInstance();

    bool ProcessMsg(ORL_MsgQueueHelper::msgObject& msg);
    void SetPermissions(int allow);
    void CacheAssistData(ActionURIMsg& held);
    void RestoreAssistData(const ActionURIMsg& held);
    bool IsDelayNotify() const { return m_bDelayNotify; }
    void ClearDelayNotifyFlag() { m_bDelayNotify = false; }
    void Clear();

    bool IsWaiting() const { return m_bWaiting; }
    const ActionURIMsg& GetHeldRequest() const { return m_heldMsg; }

private:
    CAccessManager() : m_bWaiting(false), m_bDelayNotify(false), m_bPassAllowed(false) {}

    // Whether msg is the request the user allowed, re-posted; consumes it.
    bool TakeAllowed(const ORL_MsgQueueHelper::msgObject& msg);

    bool m_bWaiting;
    bool m_bDelayNotify;
    ActionURIMsg m_heldMsg;
    // The allowed request on its way back through the gate.
    bool m_bPassAllowed;
    ActionURIMsg m_allowedMsg;
};
