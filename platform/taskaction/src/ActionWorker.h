// The worker thread of the task-action library and the delivery of
// completions to the thread each action reports to.
#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "TaskAction.h"

namespace taskaction {

// Runs Exec() as the library does for every action: error type 20 first, a
// true answer that left it there counts as 0, an exception as 20.
void runExec(NS_TA::CTaskAction* action);
// Hands the action to its receiver (exceptions are logged and swallowed).
void callReceiver(NS_TA::CTaskActionCallbackBase* receiver, NS_TA::CTaskAction* action);

class ActionWorker {
public:
    // Made on first use and kept for the life of the process, so that
    // completions still queued at exit never meet a destroyed worker.
    static ActionWorker& instance();
    static ActionWorker* existing();

    // Takes the library's reference and queues the action; its completion
    // goes to reportTo. False when the worker is stopping.
    bool start(NS_TA::CTaskAction* action, msgThread reportTo);
    void cancel(NS_TA::CTaskActionCallbackBase* receiver);
    bool waitIdle(int timeoutMs);
    static bool onWorkerThread();

private:
    struct Job {
        uint64_t id;
        NS_TA::CTaskAction* action;
        msgThread reportTo;
    };

    ActionWorker() = default;
    void run();
    void deliver(uint64_t id, NS_TA::CTaskAction* action);
    static void stopAtExit();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<Job> m_jobs;
    // Completions not yet delivered, by job: the receiver, null once cancelled.
    std::map<uint64_t, NS_TA::CTaskActionCallbackBase*> m_pending;
    uint64_t m_nextId = 1;
    bool m_running = false;
    bool m_stopping = false;
    bool m_exited = false;
    std::thread m_thread;
};

}  // namespace taskaction
