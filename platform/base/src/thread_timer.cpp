// Member timers: a periodic call of a processor's member.
#include "timer_internal.h"

namespace ORL_MsgQueueHelper {

BOOL chMsgProcesser::TryThreadMessage(msgObject& msg) {
    (void)msg;
    return FALSE;
}

// Does nothing itself; derived timers and targets rely on their own cleanup.
chMsgProcesser::~chMsgProcesser() {}

chThreadTimer::chThreadTimer(int unused)
    : m_pTarget(nullptr), m_pMember(nullptr), m_bRunning(false) {
    (void)unused;
}

// Kills the timer because it is registered under this object's address and would otherwise outlive
// it.
chThreadTimer::~chThreadTimer() { KillTimer(); }

// The timer joins the queue of the thread that calls this, with this object's address as its id.
// Target and member are stored first, since callMemberTimer reads them when the timer fires.
void chThreadTimer::SetTimer(int ms, int flag, chMsgProcesser* target, msgProcFunc member) {
    (void)flag;
    m_pTarget = target;
    m_pMember = member;
    m_bRunning = orl_internal::setTimer(orl_internal::currentQueue(),
                                        reinterpret_cast<UINT_PTR>(this), ms, this);
}

void chThreadTimer::KillTimer() {
    orl_internal::killMemberTimer(this);
    m_bRunning = false;
}

bool chThreadTimer::IsTimerRuning() const { return m_bRunning; }

}  // namespace ORL_MsgQueueHelper

namespace orl_internal {

void callMemberTimer(ORL_MsgQueueHelper::chThreadTimer* timer) {
    ORL_MsgQueueHelper::msgObject msg(ORL_MSG_TIMER, reinterpret_cast<WPARAM>(timer), 0);
    // Both fields are copied before the call and the timer is not touched afterwards, so the
    // member may destroy it.
    ORL_MsgQueueHelper::chMsgProcesser* target = timer->m_pTarget;
    ORL_MsgQueueHelper::msgProcFunc member = timer->m_pMember;
    if (target && member) (target->*member)(msg);
}

}  // namespace orl_internal
