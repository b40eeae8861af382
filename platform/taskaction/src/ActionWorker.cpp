/*
 * Runs task actions one after another on a single background thread and hands finished ones back
 * on the thread they report to. start() queues a job and notes its receiver in m_pending; run()
 * executes it and posts deliver(), which finds the receiver by job id, calls it and drops the
 * library's reference. m_mutex guards the queue, the pending map and the state flags, and is
 * released while an action or a callback runs. cancel() only blanks the receiver; the job stays
 * queued.
 */
#include "ActionWorker.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <exception>

#include "HttpTransfer.h"
#include "app_log.h"

namespace taskaction {

namespace {
thread_local bool t_onWorker = false;
// Lets the exit handler look for a worker without making one.
std::atomic<ActionWorker*> g_worker(nullptr);
}  // namespace

void runExec(NS_TA::CTaskAction* action) {
    action->SetTaskActionErrorType(NS_TA::TA_EXEC_FAILED);
    bool ok = false;
    try {
        ok = action->Exec();
    } catch (const std::exception& e) {
        app_log(0, 3, "TaskAction: Exec of request type %d threw: %s\n", action->GetRequestType(),
                e.what());
        // Exec() may have set another type before it threw, so the failure is set again.
        action->SetTaskActionErrorType(NS_TA::TA_EXEC_FAILED);
        return;
    } catch (...) {
        app_log(0, 3, "TaskAction: Exec of request type %d threw\n", action->GetRequestType());
        action->SetTaskActionErrorType(NS_TA::TA_EXEC_FAILED);
        return;
    }
    // An Exec() that set a type of its own keeps it, whether it answered true or false.
    if (ok && action->GetTaskActionErrorType() == NS_TA::TA_EXEC_FAILED) {
        action->SetTaskActionErrorType(NS_TA::TA_NO_ERROR);
    }
}

void callReceiver(NS_TA::CTaskActionCallbackBase* receiver, NS_TA::CTaskAction* action) {
    if (!receiver) return;
    try {
        receiver->OnTaskActionCallback(action);
    } catch (const std::exception& e) {
        app_log(0, 3, "TaskAction: completion callback threw: %s\n", e.what());
    } catch (...) {
        app_log(0, 3, "TaskAction: completion callback threw\n");
    }
}

ActionWorker& ActionWorker::instance() {
    static ActionWorker* worker = [] {
        ActionWorker* made = new ActionWorker();
        g_worker = made;
        return made;
    }();
    return *worker;
}

ActionWorker* ActionWorker::existing() { return g_worker.load(); }

bool ActionWorker::onWorkerThread() { return t_onWorker; }

bool ActionWorker::start(NS_TA::CTaskAction* action, msgThread reportTo) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_stopping) return false;
    // The mutex is held until the job is queued, so the new thread cannot look at the queue
    // earlier.
    if (!m_thread.joinable()) {
        httpGlobalInit();
        m_thread = std::thread(&ActionWorker::run, this);
        std::atexit(&ActionWorker::stopAtExit);
    }
    // Balanced by the Release() in deliver(), or by the one in run() when posting fails.
    action->AddRef();
    uint64_t id = m_nextId++;
    m_jobs.push_back(Job{id, action, reportTo});
    m_pending[id] = action->GetCallback();
    m_wake.notify_one();
    return true;
}

void ActionWorker::cancel(NS_TA::CTaskActionCallbackBase* receiver) {
    if (!receiver) return;
    std::lock_guard<std::mutex> lock(m_mutex);
    // One receiver may wait for several jobs, so the whole map is searched. A delivery that has
    // already taken its entry out is not affected.
    for (auto& entry : m_pending) {
        if (entry.second == receiver) entry.second = nullptr;
    }
}

// True once nothing is queued or executing; completions posted but not yet delivered are not
// waited for. On the worker itself the wait could not succeed, as m_running stays set during
// Exec().
bool ActionWorker::waitIdle(int timeoutMs) {
    if (onWorkerThread()) return false;
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_idle.wait_for(lock, std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs),
                           [this] { return m_jobs.empty() && !m_running; });
}

void ActionWorker::run() {
    t_onWorker = true;
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
        // Jobs still queued at this point are not run.
        if (m_stopping) break;
        Job job = m_jobs.front();
        m_jobs.pop_front();
        m_running = true;
        lock.unlock();

        runExec(job.action);
        NS_TA::CTaskAction* action = job.action;
        uint64_t id = job.id;
        bool posted =
            msgPostCallToThread(job.reportTo, [this, id, action] { deliver(id, action); });
        if (!posted) {
            app_log(0, 3, "TaskAction: completion of request type %d could not be posted\n",
                    action->GetRequestType());
        }

        lock.lock();
        if (!posted) {
            m_pending.erase(id);
            lock.unlock();
            // No deliver() will come, so the reference is dropped here, while m_running still
            // holds waitIdle() back.
            action->Release();
            lock.lock();
        }
        m_running = false;
        if (m_jobs.empty()) m_idle.notify_all();
    }
    m_exited = true;
    m_idle.notify_all();
}

void ActionWorker::deliver(uint64_t id, NS_TA::CTaskAction* action) {
    NS_TA::CTaskActionCallbackBase* receiver = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_pending.find(id);
        if (it != m_pending.end()) {
            receiver = it->second;
            m_pending.erase(it);
        }
    }
    // Called without the mutex, so the receiver may itself call start() or cancel().
    callReceiver(receiver, action);
    action->Release();
}

void ActionWorker::stopAtExit() {
    ActionWorker* worker = existing();
    if (!worker || onWorkerThread()) return;  // an Exec() ending the process
    std::unique_lock<std::mutex> lock(worker->m_mutex);
    worker->m_stopping = true;
    worker->m_wake.notify_all();
    // An Exec() still running (bounded by the transfer time-outs) may be
    // waiting for a thread that is ending now: after a while it is left to
    // the end of the process rather than waited for.
    bool exited = worker->m_idle.wait_for(lock, std::chrono::seconds(5),
                                          [worker] { return worker->m_exited; });
    lock.unlock();
    if (exited) {
        worker->m_thread.join();
    } else {
        worker->m_thread.detach();
    }
}

}  // namespace taskaction
