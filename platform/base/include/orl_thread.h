// Message threads, message processors and member timers.
#pragma once
#include <string>

#include "orl_msg.h"

namespace ORL_MsgQueueHelper {

// Base of every object whose member functions receive messages or timer calls.
class chMsgProcesser {
public:
    virtual ~chMsgProcesser();
};

typedef BOOL (chMsgProcesser::*msgProcFunc)(msgObject& msg);
#define ORL_MSG_PROC(member) static_cast<ORL_MsgQueueHelper::msgProcFunc>(member)

// A message thread with its own queue. LaunchLocalThread starts it; the new
// thread first runs AfterThreadLaunched, then delivers each message to
// TryThreadMessage. When the queue is idle it gets ORL_MSG_IDLE; the interval
// written into msg.lResult (ms, > 0) is the time until the next idle message.
class chThreadLocal : public chMsgProcesser {
public:
    chThreadLocal(const char* name, void* procedure = nullptr);
    ~chThreadLocal() override;

    virtual BOOL TryThreadMessage(msgObject& msg);
    virtual void AfterThreadLaunched();

    const std::string& GetThreadName() const;
    msgThread GetThreadHandle() const;  // null before launch
    bool IsThreadRunning() const;

    // internal
    struct Impl;
    Impl* m_pImpl;
};

class chProcessLocal {
public:
    static chProcessLocal& GetInstance();
    bool LaunchLocalThread(chThreadLocal* thread);
    // Stops the thread's loop and joins it; its queue is dropped.
    bool ShutdownLocalThread(chThreadLocal* thread);
};

// A periodic timer that calls a member of a processor on the thread that set
// it, with msg.wParam = the timer's own address.
class chThreadTimer {
public:
    explicit chThreadTimer(int unused = 0);
    ~chThreadTimer();
    chThreadTimer(const chThreadTimer&) = delete;
    chThreadTimer& operator=(const chThreadTimer&) = delete;

    void SetTimer(int ms, int flag, chMsgProcesser* target, msgProcFunc member);
    void KillTimer();
    bool IsTimerRuning() const;

    // internal
    chMsgProcesser* m_pTarget;
    msgProcFunc m_pMember;
    bool m_bRunning;
};

}  // namespace ORL_MsgQueueHelper
