// Local message threads of the process.
#include <pthread.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "app_log.h"
#include "msg_internal.h"
#include "orl_trace.h"

namespace ORL_MsgQueueHelper {

// The queue and running fields are atomic because the getters read them from other threads without
// a lock.
struct chThreadLocal::Impl {
    std::string name;
    void* procedure = nullptr;
    std::thread thread;
    std::atomic<msgThreadImpl*> queue{nullptr};
    std::atomic<bool> running{false};
};

namespace {

constexpr long long kDefaultIdleMs = 1000;

void runLoop(chThreadLocal* self, msgThreadImpl* q) {
    using namespace orl_internal;
    setCurrentQueue(q);
    if (!self->AfterThreadLaunched()) {
        app_log(0, 4, "thread %s: set-up after launch failed\n", self->GetThreadName().c_str());
    }
    {
        // Sent before the loop starts, so it is handled ahead of anything already in the queue.
        msgObject init(ORL_MSG_INIT_INSTANCE, 0, 0);
        self->TryThreadMessage(init);
    }
    // The first idle message is due as soon as the queue is empty and no timer fires.
    long long nextIdle = clockNow();
    std::unique_lock<std::mutex> lock(q->mu);
    while (!q->stop) {
        if (!q->items.empty()) {
            QueueItem item = std::move(q->items.front());
            q->items.pop_front();
            // Marks work under way while the lock is released, so that others looking at the queue
            // do not take it for idle. The lock must be free because a handler may post to this
            // same queue.
            ++q->busy;
            lock.unlock();
            dispatchItem(q, item);
            lock.lock();
            --q->busy;
            q->cv.notify_all();
            continue;
        }
        // Noted before the lock is released. If it differs afterwards, the due time and clock mode
        // read in between may be stale, and waiting on them could miss a wake-up.
        uint64_t seq = q->wakeSeq;
        ++q->busy;
        lock.unlock();
        bool did = fireOneDueTimer(q);
        long long now = clockNow();
        if (!did && now >= nextIdle) {
            msgObject idle(ORL_MSG_IDLE, 0, 0);
            self->TryThreadMessage(idle);
            // Counted from the end of the handler. A result of 200 asks for the next idle message
            // in 200 ms; 0 or less gives the default of 1000.
            nextIdle = clockNow() + (idle.lResult > 0 ? idle.lResult : kDefaultIdleMs);
            did = true;
        }
        long long due = did ? -1 : nextDue(q);
        bool virt = isVirtual();
        lock.lock();
        --q->busy;
        q->cv.notify_all();
        if (did || q->stop || !q->items.empty() || q->wakeSeq != seq) continue;
        if (virt) {
            // Real time does not move a virtual clock, so there is no time-out to wait for, only a
            // notification.
            q->cv.wait(lock);
        } else {
            // With now 1000, next idle 1800 and a timer due at 1250, the wait is 250 ms. The lower
            // bound of 0 covers a time already past.
            long long wake = nextIdle;
            if (due >= 0 && due < wake) wake = due;
            q->cv.wait_for(lock, std::chrono::milliseconds(std::max(0LL, wake - now)));
        }
    }
    lock.unlock();
    // Still on the thread itself. Items left in the queue are not run; ShutdownLocalThread() takes
    // them out after the join.
    msgObject exitMsg(ORL_MSG_EXIT_INSTANCE, 0, 0);
    self->TryThreadMessage(exitMsg);
    self->BeforeThreadShutdown();
}

}  // namespace

chThreadLocal::chThreadLocal(const char* name, void* procedure) : m_pImpl(new Impl) {
    m_pImpl->name = name ? name : "";
    m_pImpl->procedure = procedure;
}

chThreadLocal::~chThreadLocal() {
    if (m_pImpl->running.load()) {
        // The derived part is gone already; stopping here is the last resort.
        ORL_TraceHelper::orlErrorMessage(false, __FILE__, __LINE__,
                                         "thread shut down before destruction");
        chProcessLocal::GetInstance().ShutdownLocalThread(this);
    }
    delete m_pImpl;
}

BOOL chThreadLocal::TryThreadMessage(msgObject& msg) { return DefaultProcessMessage(msg); }
bool chThreadLocal::AfterThreadLaunched() { return true; }
void chThreadLocal::BeforeThreadShutdown() {}
BOOL chThreadLocal::DefaultProcessMessage(msgObject& msg) {
    (void)msg;
    return FALSE;
}

const std::string& chThreadLocal::GetThreadName() const { return m_pImpl->name; }
msgThread chThreadLocal::GetThreadHandle() const { return m_pImpl->queue.load(); }
bool chThreadLocal::IsThreadRunning() const { return m_pImpl->running.load(); }

chProcessLocal& chProcessLocal::GetInstance() {
    static chProcessLocal* instance = new chProcessLocal;
    return *instance;
}

bool chProcessLocal::LaunchLocalThread(chThreadLocal* thread) {
    using namespace orl_internal;
    if (!thread) return false;
    chThreadLocal::Impl* impl = thread->m_pImpl;
    // A thread object can be launched again, but only after ShutdownLocalThread() has joined the
    // earlier run.
    if (impl->running.load() || impl->thread.joinable()) return false;
    if (impl->name == ORL_GUI_THREAD_NAME) return false;
    msgThreadImpl* q = newQueue(impl->name, QueueKind::Local);
    q->local = thread;
    {
        std::lock_guard<std::mutex> lock(q->mu);
        q->serving = true;
    }
    // A thread without a name is not registered, so it cannot clash with another.
    if (!impl->name.empty() && !registerName(q)) {
        app_log(0, 3, "thread name \"%s\" is in use\n", impl->name.c_str());
        std::lock_guard<std::mutex> lock(q->mu);
        q->alive = false;
        return false;
    }
    // Stored before the thread starts, so its first handlers already find their handle and the
    // running state. The loop keeps a plain pointer to the object, which must therefore outlive
    // it.
    impl->queue.store(q);
    impl->running.store(true);
    impl->thread = std::thread(runLoop, thread, q);
    return true;
}

bool chProcessLocal::ShutdownLocalThread(chThreadLocal* thread) {
    using namespace orl_internal;
    if (!thread) return false;
    chThreadLocal::Impl* impl = thread->m_pImpl;
    msgThreadImpl* q = impl->queue.load();
    if (!q || !impl->thread.joinable()) return false;
    // A thread cannot join itself.
    if (impl->thread.get_id() == std::this_thread::get_id()) return false;
    {
        std::lock_guard<std::mutex> lock(q->mu);
        // Set under the queue's lock, so the loop cannot test the flag, miss the notification and
        // then go to sleep.
        q->stop = true;
        q->cv.notify_all();
    }
    // The clean-up below waits for the join, because until then the loop may still run handlers
    // that set timers or use the queue.
    impl->thread.join();
    unregisterName(q);
    killTimersOf(q);
    std::deque<QueueItem> dropped;
    {
        std::lock_guard<std::mutex> lock(q->mu);
        q->alive = false;
        dropped = takeItemsLocked(q);
        q->cv.notify_all();
    }
    // Called on the items taken out, after the queue's lock is released.
    refuseSends(dropped);
    impl->queue.store(nullptr);
    impl->running.store(false);
    return true;
}

namespace {
struct RawThread {
    void* (*proc)(void*);
    void* param;
};
void* rawThreadMain(void* arg) {
    RawThread start = *static_cast<RawThread*>(arg);
    // The copy is taken first, so the block is freed even if the procedure ends the thread and
    // does not return.
    delete static_cast<RawThread*>(arg);
    return start.proc(start.param);
}
}  // namespace

chThreadID chCreateThread(void* (*proc)(void*), void* param, int priority) {
    (void)priority;
    if (!proc) return 0;
    pthread_t id;
    // Lives on the heap because the caller may have returned before the new thread reads it. The
    // new thread frees it; if none was created, it is freed here.
    RawThread* start = new RawThread{proc, param};
    if (pthread_create(&id, nullptr, rawThreadMain, start) != 0) {
        delete start;
        return 0;
    }
    return static_cast<chThreadID>(id);
}

bool chJoinThread(chThreadID id) {
    // 0 is what chCreateThread() gives on failure. Other ids may be joined once only.
    if (id == 0) return false;
    return pthread_join(static_cast<pthread_t>(id), nullptr) == 0;
}

}  // namespace ORL_MsgQueueHelper
