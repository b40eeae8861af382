// Message queues of threads: creation, names, posting and sending.
#include <algorithm>
#include <chrono>
#include <map>
#include <mutex>
#include <vector>

#include "msg_internal.h"
#include "orl_testing.h"
#include "orl_trace.h"

namespace orl_internal {
namespace {

// The fields are guarded by mu. The functions here do not hold it together with a queue's own mu;
// loops over all queues work on the copy from allQueues.
struct Queues {
    std::mutex mu;
    std::vector<msgThreadImpl*> all;  // every queue ever made; never freed
    std::map<std::string, msgThreadImpl*> byName;
    msgThreadImpl* gui = nullptr;
};

Queues& queues() {
    static Queues* q = new Queues;
    return *q;
}

thread_local msgThreadImpl* t_current = nullptr;

// The plain queue a thread made for itself ends with the thread: nothing
// would ever serve what is posted to it afterwards.
struct OwnQueue {
    msgThreadImpl* q = nullptr;
    // Marks the queue dead and takes its items under one lock, so no post can slip in between and
    // be stranded. The queue itself stays allocated, as other threads may still hold the pointer;
    // their posts then return false.
    ~OwnQueue() {
        if (!q) return;
        killTimersOf(q);
        std::deque<QueueItem> dropped;
        {
            std::lock_guard<std::mutex> lock(q->mu);
            q->alive = false;
            q->serving = false;
            dropped = takeItemsLocked(q);
        }
        // Done without q->mu, because answer locks the queue of each waiting sender.
        refuseSends(dropped);
    }
};
thread_local OwnQueue t_own;

}  // namespace

// The name is only stored here; lookup by name finds the queue after registerName.
msgThreadImpl* newQueue(const std::string& name, QueueKind kind) {
    msgThreadImpl* q = new msgThreadImpl;
    q->name = name;
    q->kind = kind;
    Queues& qs = queues();
    std::lock_guard<std::mutex> lock(qs.mu);
    qs.all.push_back(q);
    return q;
}

msgThreadImpl* guiQueue() {
    Queues& qs = queues();
    {
        std::lock_guard<std::mutex> lock(qs.mu);
        if (qs.gui) return qs.gui;
    }
    msgThreadImpl* q = new msgThreadImpl;
    q->name = ORL_GUI_THREAD_NAME;
    q->kind = QueueKind::Gui;
    // Serving from the start, so broadcasts reach the GUI queue even before its thread pumps for
    // the first time.
    q->serving = true;
    std::lock_guard<std::mutex> lock(qs.mu);
    // Another thread may have made the queue between the two locks; the one published first is
    // kept, and nobody else has seen this one.
    if (qs.gui) {
        delete q;
        return qs.gui;
    }
    qs.all.push_back(q);
    qs.byName[q->name] = q;
    qs.gui = q;
    return q;
}

msgThreadImpl* currentQueueOrNull() { return t_current; }

msgThreadImpl* currentQueue() {
    if (!t_current) {
        t_current = newQueue(std::string(), QueueKind::Plain);
        // Only a queue made here is handed to t_own. One set by setCurrentQueue is not ended by
        // OwnQueue when the thread ends.
        t_own.q = t_current;
    }
    return t_current;
}

void setCurrentQueue(msgThreadImpl* q) { t_current = q; }

bool registerName(msgThreadImpl* q) {
    Queues& qs = queues();
    std::lock_guard<std::mutex> lock(qs.mu);
    if (q->name.empty() || qs.byName.count(q->name)) return false;
    qs.byName[q->name] = q;
    return true;
}

void unregisterName(msgThreadImpl* q) {
    Queues& qs = queues();
    std::lock_guard<std::mutex> lock(qs.mu);
    auto it = qs.byName.find(q->name);
    // The name may belong to another queue, when q failed to register it; that entry must stay.
    if (it != qs.byName.end() && it->second == q) qs.byName.erase(it);
}

std::vector<msgThreadImpl*> allQueues() {
    Queues& qs = queues();
    std::lock_guard<std::mutex> lock(qs.mu);
    return qs.all;
}

// False for a null queue or one whose thread has shut down.
bool postItem(msgThreadImpl* q, QueueItem&& item) {
    if (!q) return false;
    std::lock_guard<std::mutex> lock(q->mu);
    if (!q->alive) return false;
    q->items.push_back(std::move(item));
    // Pumping threads, waiting senders and waitQueueIdle all wait on this one cv, so waking a
    // single waiter could wake the wrong one.
    q->cv.notify_all();
    return true;
}

std::deque<QueueItem> takeItemsLocked(msgThreadImpl* q) {
    std::deque<QueueItem> dropped;
    dropped.swap(q->items);
    return dropped;
}

// Calls and timer expiries are simply dropped, and so are posted messages, for which answer does
// nothing.
void refuseSends(std::deque<QueueItem>& dropped) {
    for (QueueItem& item : dropped)
        if (item.kind == QueueItem::Message) answer(item.msg, -1);
}

// A plain queue has no handler, so a message sent to it is answered with 0 once it is pumped.
LRESULT dispatchMessage(msgThreadImpl* q, msgObject& msg) {
    LRESULT result = 0;
    switch (q->kind) {
        case QueueKind::Gui:
            result = dispatchToHandlers(msg);
            break;
        case QueueKind::Local:
            result = q->local ? q->local->TryThreadMessage(msg) : 0;
            break;
        case QueueKind::Plain:
            break;
    }
    // If the handler has already replied, the sender keeps that reply while this function still
    // returns the handler's result.
    answer(msg, result);
    return result;
}

void dispatchItem(msgThreadImpl* q, QueueItem& item) {
    switch (item.kind) {
        case QueueItem::Message:
            dispatchMessage(q, item.msg);
            break;
        case QueueItem::Call:
            if (item.call) item.call();
            break;
        case QueueItem::TimerExpiry:
            dispatchTimer(q, item.timerId, item.timerGen);
            break;
    }
}

// Queued items go before due timers. The item is dispatched without the lock, so what it runs may
// post to this same queue.
bool pumpOne(msgThreadImpl* q) {
    QueueItem item;
    bool got = false;
    {
        std::lock_guard<std::mutex> lock(q->mu);
        q->serving = true;
        if (!q->items.empty()) {
            item = std::move(q->items.front());
            q->items.pop_front();
            // Raised under the same lock as the pop; otherwise waitQueueIdle could see an empty
            // queue while its last item is still running.
            ++q->busy;
            got = true;
        }
    }
    if (!got) return fireOneDueTimer(q);
    dispatchItem(q, item);
    std::lock_guard<std::mutex> lock(q->mu);
    --q->busy;
    q->cv.notify_all();
    return true;
}

void wakeAll() {
    for (msgThreadImpl* q : allQueues()) {
        std::lock_guard<std::mutex> lock(q->mu);
        // Waiters compare this number with the one they saw before, so a wake without a new item
        // still ends their wait.
        ++q->wakeSeq;
        q->cv.notify_all();
    }
}

}  // namespace orl_internal

using namespace orl_internal;
using ORL_MsgQueueHelper::msgObject;

// Asking for the GUI thread's name creates its queue when there is none; for other names, null
// means unknown.
msgThread msgGetThreadByName(const char* name) {
    if (!name) return nullptr;
    if (std::string(name) == ORL_GUI_THREAD_NAME) return guiQueue();
    Queues& qs = queues();
    std::lock_guard<std::mutex> lock(qs.mu);
    auto it = qs.byName.find(name);
    return it == qs.byName.end() ? nullptr : it->second;
}

msgThread msgGetCurrentThread() { return currentQueue(); }

const char* msgGetThreadName(msgThread thread) { return thread ? thread->name.c_str() : ""; }

bool msgPostMsgToThread(msgThread thread, UINT msg, WPARAM wParam, LPARAM lParam) {
    return msgPostMsgToThreadEx(thread, msg, wParam, lParam, 0, nullptr);
}

bool msgPostMsgToThreadEx(msgThread thread, UINT msg, WPARAM wParam, LPARAM lParam, int size,
                          const void* data) {
    if (!thread || size < 0 || (size > 0 && !data)) return false;
    QueueItem item;
    item.msg = msgObject(msg, wParam, lParam, data, static_cast<size_t>(size));
    return postItem(thread, std::move(item));
}

LRESULT msgSendMsgToThread(msgThread thread, UINT msg, WPARAM wParam, LPARAM lParam) {
    return msgSendMsgToThreadEx(thread, msg, wParam, lParam, 0, nullptr);
}

// Waits without a time limit until the message is answered. The result -1 stands for bad
// arguments, a dead queue or a send dropped unserved, and cannot be told from a handler that
// answers -1.
LRESULT msgSendMsgToThreadEx(msgThread thread, UINT msg, WPARAM wParam, LPARAM lParam, int size,
                             const void* data) {
    if (!thread || size < 0 || (size > 0 && !data)) return -1;
    msgThreadImpl* self = currentQueue();
    msgObject m(msg, wParam, lParam, data, static_cast<size_t>(size));
    // Shared by the message and this call, so it lives as long as either needs it.
    auto slot = std::make_shared<ORL_MsgQueueHelper::msgReplySlot>(self);
    m.m_pReply = slot;
    // A send to the own queue is dispatched at once, ahead of items already waiting there;
    // queueing it would leave this thread waiting for itself.
    if (thread == self) {
        dispatchMessage(self, m);
        std::lock_guard<std::mutex> lock(self->mu);
        return slot->result;
    }
    QueueItem item;
    item.msg = std::move(m);
    if (!postItem(thread, std::move(item))) return -1;
    std::unique_lock<std::mutex> lock(self->mu);
    while (!slot->done) {
        // Serve sends addressed to us meanwhile, so that two threads sending
        // to each other do not wait for ever.
        auto it = std::find_if(self->items.begin(), self->items.end(), [](const QueueItem& i) {
            // Only sends carry a reply slot. Posted messages, calls and timer expiries stay queued
            // for the normal pump, so a send can overtake them here.
            return i.kind == QueueItem::Message && i.msg.m_pReply;
        });
        if (it != self->items.end()) {
            QueueItem incoming = std::move(*it);
            self->items.erase(it);
            ++self->busy;
            // The handler may post to this queue, or send again and enter this same loop, both of
            // which need the lock.
            lock.unlock();
            dispatchItem(self, incoming);
            lock.lock();
            --self->busy;
            continue;
        }
        // Woken by answer for the reply and by postItem for new items; the loop then looks at both
        // again.
        self->cv.wait(lock);
    }
    return slot->result;
}

bool msgBroadpostThreadMsg(UINT msg, WPARAM wParam, LPARAM lParam) {
    // Makes sure the GUI queue exists and is in the list below.
    guiQueue();
    bool any = false;
    for (msgThreadImpl* q : allQueues()) {
        std::lock_guard<std::mutex> lock(q->mu);
        // Queues that nobody has pumped yet are skipped, as the message could lie there unserved.
        if (!q->alive || !q->serving) continue;
        QueueItem item;
        item.msg = msgObject(msg, wParam, lParam);
        // Pushed directly, since postItem would lock q->mu a second time.
        q->items.push_back(std::move(item));
        q->cv.notify_all();
        any = true;
    }
    return any;
}

bool msgPostCallToThread(msgThread thread, std::function<void()> fn) {
    if (!thread || !fn) return false;
    QueueItem item;
    item.kind = QueueItem::Call;
    item.call = std::move(fn);
    return postItem(thread, std::move(item));
}

namespace orl {

void bindGuiThread() {
    msgThreadImpl* gui = guiQueue();
    setCurrentQueue(gui);
}

// Returns the queue already registered under the name, of whatever kind. If another thread takes
// the name after the first lookup, registerName fails and that thread's queue is returned.
msgThread createQueue(const char* name) {
    if (!name || !*name) return nullptr;
    if (msgThread existing = msgGetThreadByName(name)) return existing;
    msgThreadImpl* q = newQueue(name, QueueKind::Plain);
    if (!registerName(q)) return msgGetThreadByName(name);
    return q;
}

// Takes the messages out without dispatching them; calls and timer expiries stay, in their order.
// A send among them is still unanswered, and its sender waits until ReplyMessage is called on it.
std::vector<msgObject> takeMessages(msgThread thread) {
    std::vector<msgObject> out;
    if (!thread) return out;
    std::lock_guard<std::mutex> lock(thread->mu);
    std::deque<QueueItem> rest;
    for (QueueItem& item : thread->items) {
        if (item.kind == QueueItem::Message)
            out.push_back(std::move(item.msg));
        else
            rest.push_back(std::move(item));
    }
    thread->items.swap(rest);
    return out;
}

bool waitQueueIdle(msgThread thread, int timeoutMs) {
    if (!thread) return false;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    std::unique_lock<std::mutex> lock(thread->mu);
    return thread->cv.wait_until(lock, deadline, [thread] {
        // A dead queue counts as idle, so true does not prove that its items were dispatched. An
        // item still running keeps the queue from being idle through busy.
        return !thread->alive || (thread->items.empty() && thread->busy == 0);
    });
}

// Empties each queue, answering dropped sends with -1, then clears handlers, notifications, the
// hook, timers and the count of failed checks.
void resetForTest() {
    for (msgThreadImpl* q : allQueues()) {
        std::deque<QueueItem> dropped;
        bool forget = false;
        {
            std::lock_guard<std::mutex> lock(q->mu);
            dropped = takeItemsLocked(q);
            // Named plain queues, such as those from createQueue, are given up: old pointers
            // refuse posts, and the name is free for a new queue. The GUI, local and nameless
            // queues are emptied but stay usable.
            forget = q->kind == QueueKind::Plain && !q->name.empty();
            if (forget) q->alive = false;
        }
        refuseSends(dropped);
        if (forget) unregisterName(q);
    }
    clearHandlers();
    clearNotificationsAndHook();
    clearTimers();
    ORL_TraceHelper::orlResetFailedCheckCount();
}

}  // namespace orl
