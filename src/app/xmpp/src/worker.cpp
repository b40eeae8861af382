// The worker thread and its queue. Only the worker touches the XMPP
// library's context and connections: callers queue a work item, the worker
// runs the event loop and the work, and reports through the caller's handle.
#include <errno.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include "xmpp_internal.h"

extern "C" {
libxmpp_ctx_t ctx = {
    0, nullptr, 0, PTHREAD_MUTEX_INITIALIZER, pthread_t(), {&ctx.connections, &ctx.connections},
    0, 3,       2, PTHREAD_COND_INITIALIZER,  nullptr,     nullptr,
    0,
};
}

namespace {

// How long a first open waits for the new worker's report.
constexpr int kWorkerStartWaitSec = 10;

void* Alloc(size_t size, void*) { return malloc(size); }
void Free(void* p, void*) { free(p); }
void* Realloc(void* p, size_t size, void*) { return realloc(p, size); }

const xmpp_mem_t kMemory = {Alloc, Free, Realloc, nullptr};

// The XMPP library's own lines are not written (its debug lines carry the
// authentication exchange); its errors are, as our warnings. A refused login
// shows only here, so it is noted for the connections being opened.
void LogHook(void*, xmpp_log_level_t level, const char* area, const char* msg) {
    if (level != XMPP_LEVEL_ERROR || area == nullptr || msg == nullptr) {
        return;
    }
    if (strcmp(area, "auth") == 0 && strncmp(msg, "Cannot authenticate", 19) == 0) {
        xmppc::NoteAuthRefused();
    }
    XLOG(XMPP_LOG_WARN, "xmpp library: %s: %s", area, msg);
}

const xmpp_log_t kLog = {LogHook, nullptr};

xmpp_ctx_t* g_strophe = nullptr;  // the worker's only

xmpp_work_t* TakeQueueLocked() {
    xmpp_work_t* work = ctx.queue_head;
    ctx.queue_head = nullptr;
    ctx.queue_tail = nullptr;
    return work;
}

void Dispatch(xmpp_work_t* work) {
    switch (work->kind) {
        case xmppc::WORK_CONNECT:
            xmppc::ConnectOnWorker(work);
            break;
        case xmppc::WORK_SEND:
            xmppc::SendOnWorker(work);
            break;
        case xmppc::WORK_CLOSE:
            xmppc::CloseOnWorker(work);
            break;
    }
}

void* WorkerMain(void*) {
    xmpp_initialize();
    xmpp_ctx_t* strophe = xmpp_ctx_new(&kMemory, &kLog);
    XLOCK(&ctx.lock);
    if (strophe == nullptr) {
        XLOG(XMPP_LOG_ERROR, "xmpp_ctx_new()");
        ctx.state = xmppc::kStateFailed;
        XSIGNAL(&ctx.wake);
        XUNLOCK(&ctx.lock);
        xmpp_shutdown();
        return nullptr;
    }
    g_strophe = strophe;
    ctx.xmpp_ctx = strophe;
    ctx.reserved = 0;
    ctx.state = xmppc::kStateRunning;
    XSIGNAL(&ctx.wake);
    XUNLOCK(&ctx.lock);
    XLOG(XMPP_LOG_DEBUG, "xmpp thread begin\n");

    for (;;) {
        XLOCK(&ctx.lock);
        while (ctx.queue_head == nullptr && !ctx.stop && !xmppc::WorkerHasConnections()) {
            pthread_cond_wait(&ctx.wake, &ctx.lock);
        }
        xmpp_work_t* work = TakeQueueLocked();
        const bool stop = ctx.stop != 0 && work == nullptr;
        XUNLOCK(&ctx.lock);
        if (stop) {
            break;
        }
        while (work != nullptr) {
            xmpp_work_t* next = work->next;  // the item is gone once it is done
            Dispatch(work);
            work = next;
        }
        if (xmppc::WorkerHasConnections()) {
            xmpp_run_once(strophe, xmppc::kLoopTickMs);
        }
        xmppc::ReapOnWorker();
        xmppc::CheckDrainsOnWorker();
    }
    xmppc::ShutdownConnectionsOnWorker();
    XLOG(XMPP_LOG_DEBUG, "xmpp thread stop\n");
    g_strophe = nullptr;
    xmpp_ctx_free(strophe);
    xmpp_shutdown();
    return nullptr;
}

}  // namespace

namespace xmppc {

xmpp_ctx_t* StropheContext() { return g_strophe; }

int StartWorkerLocked() {
    ctx.stop = 0;
    if (pthread_create(&ctx.worker, nullptr, WorkerMain, nullptr) != 0) {
        XLOG(XMPP_LOG_ERROR, "pthread_create");
        return XMPP_ERR_INTERNAL;
    }
    // The worker reports as soon as its context exists; no fixed sleep.
    const struct timespec deadline = DeadlineIn(kWorkerStartWaitSec);
    while (ctx.state == 0) {
        if (pthread_cond_timedwait(&ctx.wake, &ctx.lock, &deadline) == ETIMEDOUT) {
            break;
        }
    }
    if (ctx.state == kStateRunning) {
        return XMPP_ERR_NONE;
    }
    if (ctx.state == kStateFailed) {
        XLOG(XMPP_LOG_ERROR, "xmpp thread initialization error");
        XUNLOCK(&ctx.lock);
        pthread_join(ctx.worker, nullptr);
        XLOCK(&ctx.lock);
    }
    return XMPP_ERR_INTERNAL;
}

int RunOnWorker(xmpp_work_t* work) {
    libxmpp_conn_t* handle = work->handle;
    work->done = 0;
    work->result = XMPP_ERR_INTERNAL;
    work->next = nullptr;
    XLOCK(&ctx.lock);
    if (ctx.state != kStateRunning || ctx.stop) {
        XUNLOCK(&ctx.lock);
        return XMPP_ERR_INTERNAL;
    }
    if (ctx.queue_tail != nullptr) {
        ctx.queue_tail->next = work;
    } else {
        ctx.queue_head = work;
    }
    ctx.queue_tail = work;
    XSIGNAL(&ctx.wake);
    XUNLOCK(&ctx.lock);

    // The worker always finishes queued work, so this wait ends; it counts
    // as a waiter so that a close does not free the condition under it.
    XLOCK(&handle->lock);
    handle->waiters++;
    while (!work->done) {
        pthread_cond_wait(&handle->signal, &handle->lock);
    }
    handle->waiters--;
    if (handle->closing) {
        XSIGNAL(&handle->signal);
    }
    const int result = work->result;
    XUNLOCK(&handle->lock);
    return result;
}

struct timespec DeadlineIn(int seconds) {
    struct timespec deadline;
    clock_gettime(CLOCK_REALTIME, &deadline);
    deadline.tv_sec += seconds;
    return deadline;
}

int WaitWhileLocked(libxmpp_conn_t* conn, const struct timespec& deadline,
                    bool (*waiting)(const libxmpp_conn_t*)) {
    conn->waiters++;
    int result = 0;
    while (waiting(conn) && !conn->closing) {
        result = pthread_cond_timedwait(&conn->signal, &conn->lock, &deadline);
        if (result != 0) {
            break;
        }
    }
    conn->waiters--;
    if (conn->closing) {
        XSIGNAL(&conn->signal);  // the closing thread waits for us
    }
    return result;
}

void CompleteWork(xmpp_work_t* work, int result) {
    libxmpp_conn_t* handle = work->handle;
    XLOCK(&handle->lock);
    work->result = result;
    work->done = 1;
    XSIGNAL(&handle->signal);
    XUNLOCK(&handle->lock);
}

void StopWorker() {
    XLOCK(&ctx.lock);
    ctx.stop = 1;
    XSIGNAL(&ctx.wake);
    XUNLOCK(&ctx.lock);
    XLOG(XMPP_LOG_DEBUG, "xmpp stopped");
    pthread_join(ctx.worker, nullptr);
    XLOCK(&ctx.lock);
    ctx.xmpp_ctx = nullptr;
    ctx.state = 0;
    ctx.stop = 0;
    XUNLOCK(&ctx.lock);
    XLOG(XMPP_LOG_DEBUG, "xmpp shutdown");
}

}  // namespace xmppc
