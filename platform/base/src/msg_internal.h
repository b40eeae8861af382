// Inner working of message queues, shared by the queue, timer, pump and
// local-thread sources.
#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "orl_msg.h"
#include "orl_thread.h"

namespace ORL_MsgQueueHelper {
struct msgReplySlot {
    explicit msgReplySlot(msgThreadImpl* w) : waiter(w) {}
    msgThreadImpl* waiter;  // the sender's queue, woken by the answer
    bool done = false;      // guarded by waiter->mu
    LRESULT result = 0;     // guarded by waiter->mu
};
}  // namespace ORL_MsgQueueHelper

namespace orl_internal {

using ORL_MsgQueueHelper::msgObject;

enum class QueueKind { Plain, Gui, Local };

struct QueueItem {
    enum Kind { Message, Call, TimerExpiry } kind = Message;
    msgObject msg;
    std::function<void()> call;
    UINT_PTR timerId = 0;
    uint64_t timerGen = 0;
};

}  // namespace orl_internal

struct msgThreadImpl {
    std::string name;
    orl_internal::QueueKind kind = orl_internal::QueueKind::Plain;
    ORL_MsgQueueHelper::chThreadLocal* local = nullptr;  // for Local queues

    std::mutex mu;
    std::condition_variable cv;
    std::deque<orl_internal::QueueItem> items;  // guarded by mu
    bool alive = true;                          // guarded by mu: false once its thread shut down
    bool serving = false;                       // guarded by mu: someone dispatches this queue
    bool stop = false;                          // guarded by mu: the local thread must end
    int busy = 0;                               // guarded by mu: messages being dispatched now
    uint64_t wakeSeq = 0;                       // guarded by mu: bumped when the clock changes
};

namespace orl_internal {

// Queues.
msgThreadImpl* guiQueue();
msgThreadImpl* currentQueue();  // creates a plain one on first use
msgThreadImpl* currentQueueOrNull();
void setCurrentQueue(msgThreadImpl* q);
msgThreadImpl* newQueue(const std::string& name, QueueKind kind);
bool registerName(msgThreadImpl* q);  // false when the name is taken
void unregisterName(msgThreadImpl* q);
std::vector<msgThreadImpl*> allQueues();

bool postItem(msgThreadImpl* q, QueueItem&& item);
// Empties q's items (call with q->mu held); then, without the lock, answer
// the sends among them with -1.
std::deque<QueueItem> takeItemsLocked(msgThreadImpl* q);
void refuseSends(std::deque<QueueItem>& dropped);
void answer(msgObject& msg, LRESULT result);

// Dispatch on the calling thread (which serves q).
LRESULT dispatchMessage(msgThreadImpl* q, msgObject& msg);
void dispatchItem(msgThreadImpl* q, QueueItem& item);
// Pops and dispatches one item, or fires one due timer; false when nothing.
bool pumpOne(msgThreadImpl* q);

// Handler registry (GUI thread).
LRESULT dispatchToHandlers(msgObject& msg);
void clearHandlers();
void clearNotificationsAndHook();

// Timers.
long long clockNow();
bool isVirtual();
// Earliest due time of q's timers, or -1.
long long nextDue(msgThreadImpl* q);
// Fires the earliest due timer of q (due <= now), if any.
bool fireOneDueTimer(msgThreadImpl* q);
void dispatchTimer(msgThreadImpl* q, UINT_PTR id, uint64_t gen);
void killTimersOf(msgThreadImpl* q);
void clearTimers();
// Wakes every waiting thread so that it looks at the clock again.
void wakeAll();

}  // namespace orl_internal
