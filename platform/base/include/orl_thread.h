// Message threads, message processors and member timers.
#pragma once
#include <string>

#include "orl_msg.h"

namespace ORL_MsgQueueHelper {

// Base of every object whose member functions receive messages or timer calls.
// TryThreadMessage is its first virtual operation, before the destructors:
// the lamps, the backlight and the message threads rely on that order.
class chMsgProcesser {
public:
    // Handles nothing: FALSE.
    virtual BOOL TryThreadMessage(msgObject& msg);
    virtual ~chMsgProcesser();
};

typedef BOOL (chMsgProcesser::*msgProcFunc)(msgObject& msg);
#define ORL_MSG_PROC(member) static_cast<ORL_MsgQueueHelper::msgProcFunc>(member)

// A message thread with its own queue. LaunchLocalThread starts it; the new
// thread first runs AfterThreadLaunched, then gets ORL_MSG_INIT_INSTANCE, then
// delivers each message to TryThreadMessage. When the queue is idle it gets
// ORL_MSG_IDLE; the interval written into msg.lResult (ms, > 0; else 1000) is
// the time until the next idle message, on the clock of orl_testing.h. At
// shut-down it gets ORL_MSG_EXIT_INSTANCE, then BeforeThreadShutdown runs;
// messages still queued are dropped. AfterThreadLaunched answers whether the
// thread's own set-up succeeded; false is logged and the thread still serves
// its queue, since others may already post to it.
class chThreadLocal : public chMsgProcesser {
public:
    chThreadLocal(const char* name, void* procedure = nullptr);

    // The base hands the message to DefaultProcessMessage.
    BOOL TryThreadMessage(msgObject& msg) override;
    ~chThreadLocal() override;
    virtual bool AfterThreadLaunched();
    virtual void BeforeThreadShutdown();
    // Handles nothing: FALSE.
    virtual BOOL DefaultProcessMessage(msgObject& msg);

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
    // False for null, a running thread, or a name another running thread has.
    bool LaunchLocalThread(chThreadLocal* thread);
    // Stops the thread's loop and joins it; its queue is dropped. False when
    // it does not run, or when called from the thread itself.
    bool ShutdownLocalThread(chThreadLocal* thread);
};

// A plain thread running proc(param) without a queue. The priority is not
// used. Returns an id for chJoinThread, 0 on failure.
typedef unsigned long chThreadID;
chThreadID chCreateThread(void* (*proc)(void*), void* param, int priority);
bool chJoinThread(chThreadID id);

// A periodic timer that calls a member of a processor on the thread that set
// it, with msg.message = ORL_MSG_TIMER and msg.wParam = the timer's own
// address. Setting it again (from any thread) restarts it on the setting
// thread. The destructor kills it.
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
