// Opening and closing connections: the callers' side (xmpp_open, xmpp_close,
// xmpp_destroy) and the worker's side (connect, the connection handler, the
// keep-alive, releasing connections).
#include <errno.h>
#include <sched.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include <algorithm>
#include <string>
#include <vector>

#include "xmpp_internal.h"

namespace {

// A connection the worker owns, with the handle it reports to.
struct Live {
    // Memory of the caller. It must outlive this entry, which is why FinishClose has the worker
    // release the connection before it destroys the handle's lock and signal.
    libxmpp_conn_t* handle;
    xmpp_conn_t* conn;
    // Set by ConnHandler and acted on by ReapOnWorker, which releases the connection later.
    bool ended;          // the connection handler saw it end
    // Parked by CloseOnWorker and completed by ReapOnWorker or ShutdownConnectionsOnWorker; null
    // when nobody waits.
    xmpp_work_t* close;  // a close waiting for the stream's end
};

std::vector<Live> g_live;  // worker thread only

// The result points into the vector, so it is good only until the next push_back or erase. Null
// means the worker holds no connection for the handle.
Live* Find(libxmpp_conn_t* handle) {
    for (Live& live : g_live) {
        if (live.handle == handle) {
            return &live;
        }
    }
    return nullptr;
}

// Leaves the entry itself in g_live; the caller has to erase it or clear the list.
void Release(Live& live) {
    xmppc::DropDrainsOf(live.handle);
    xmpp_conn_release(live.conn);
    live.conn = nullptr;
    live.handle->conn = nullptr;
}

// A link that points to itself is on no list. The same form in the list head means an empty list.
void ListInit(libxmpp_list_t* link) { link->next = link->prev = link; }

// Harmless on a link that is already off the list. xmpp_destroy depends on this: it unlinks a
// handle, and FinishClose then unlinks it again.
void ListUnlinkLocked(libxmpp_list_t* link) {
    if (link->next == link) {
        return;
    }
    link->prev->next = link->next;
    link->next->prev = link->prev;
    ListInit(link);
}

// Inserts just before the head, which is the tail of the ring, so xmpp_destroy takes the oldest
// handle first.
void ListAddLocked(libxmpp_list_t* head, libxmpp_list_t* link) {
    link->next = head;
    link->prev = head->prev;
    head->prev->next = link;
    head->prev = link;
}

// Steps back from the embedded link to the handle around it. Never pass the head, ctx.connections,
// as it lies in no handle.
libxmpp_conn_t* HandleOf(libxmpp_list_t* link) {
    return reinterpret_cast<libxmpp_conn_t*>(reinterpret_cast<char*>(link) -
                                             offsetof(libxmpp_conn_t, list));
}

std::string DomainOf(const char* jid) {
    const char* at = strchr(jid, '@');
    const char* start = at != nullptr ? at + 1 : jid;
    const char* slash = strchr(start, '/');
    return slash != nullptr ? std::string(start, slash - start) : std::string(start);
}

// Sends an empty presence stanza each time the timer fires. Returning 1 keeps the timed handler
// registered, also after a failed allocation, so the next interval tries again.
int IdleHandler(xmpp_conn_t* conn, void* userdata) {
    xmpp_stanza_t* presence = xmpp_presence_new(xmppc::StropheContext());
    if (presence == nullptr) {
        XLOG(XMPP_LOG_ERROR, "can't allocate stanza object");
        return 1;
    }
    xmpp_send(conn, presence);
    xmpp_stanza_release(presence);
    return 1;
}

// The timeout test comes first and wins: ETIMEDOUT together with refused credentials gives
// XMPP_ERR_TIMEOUT. streamError may be null, and then only the other two arguments decide.
int OpenFailureCode(int error, const xmpp_stream_error_t* streamError, bool authRefused) {
    if ((streamError != nullptr && streamError->type == XMPP_SE_CONN_TIMEOUT) ||
        error == ETIMEDOUT) {
        return XMPP_ERR_TIMEOUT;
    }
    if ((streamError != nullptr && streamError->type == XMPP_SE_NOT_AUTHORIZED) || authRefused) {
        return XMPP_ERR_INVALID_ACCOUNT;
    }
    return XMPP_ERR_CONNECTION;
}

// Runs on the worker for both the start and the end of a connection. At the end, pending_action
// tells who caused it: 1 a failed open, 2 a close by the caller, 0 the server or the network.
void ConnHandler(xmpp_conn_t* conn, xmpp_conn_event_t event, int error,
                 xmpp_stream_error_t* streamError, void* userdata) {
    libxmpp_conn_t* handle = static_cast<libxmpp_conn_t*>(userdata);
    if (event == XMPP_CONN_CONNECT || event == XMPP_CONN_RAW_CONNECT) {
        XLOG(XMPP_LOG_DEBUG, "connected");
        const char* bound = xmpp_conn_get_bound_jid(conn);
        // The strings belong to the connection, so the handle gets its own copy, which the reply
        // checks compare senders with. Without a bound jid the configured one serves.
        char* copy = strdup(bound != nullptr ? bound : xmpp_conn_get_jid(conn));
        XLOCK(&handle->lock);
        free(handle->jid);
        handle->jid = copy;
        // A failed copy counts as a failed open although the stream is up: xmpp_open sees state 3,
        // returns XMPP_ERR_MEMORY and closes the connection again.
        handle->conn_state = copy != nullptr ? 1 : 3;
        handle->error = copy != nullptr ? XMPP_ERR_NONE : XMPP_ERR_MEMORY;
        // The opening is over. If this stayed at 1, a later disconnect would be reported as a
        // failed open.
        handle->pending_action = 0;
        const int idle = handle->idle_timeout;
        XUNLOCK(&handle->lock);
        xmpp_handler_add(conn, xmppc::IqHandler, nullptr, "iq", nullptr, handle);
        xmpp_handler_add(conn, xmppc::PresenceHandler, nullptr, "presence", nullptr, handle);
        if (idle > 0) {
            // The library counts in milliseconds: the default of 300 seconds becomes 300000.
            xmpp_timed_handler_add(conn, IdleHandler, static_cast<unsigned long>(idle) * 1000UL,
                                   handle);
        }
        XLOCK(&handle->lock);
        XSIGNAL(&handle->signal);
        XUNLOCK(&handle->lock);
        return;
    }
    // Only marks the entry. The library is still inside its call to this handler, so the
    // connection must not be released here.
    if (Live* live = Find(handle)) {
        live->ended = true;
    }
    XLOCK(&handle->lock);
    // Kept for xmpp_strerror_internal. It stays at -1 when the connection ended without a stream
    // error.
    if (streamError != nullptr) {
        handle->stream_error = streamError->type;
    }
    if (handle->pending_action == 1) {
        XLOG(XMPP_LOG_ERROR, "error occurs when open connetion");
        handle->conn_state = 3;
        handle->error = OpenFailureCode(error, streamError, handle->auth_refused != 0);
    } else if (handle->pending_action == 2) {
        XLOG(XMPP_LOG_DEBUG, "client actively closed the connection");
        handle->conn_state = 2;
        handle->error = XMPP_ERR_NONE;
    } else {
        // The server or the network ended it. The handle stays the caller's
        // until xmpp_close: a waiting caller is woken and sees it closed.
        XLOG(XMPP_LOG_ERROR, "unknown disconnect type");
        handle->conn_state = 2;
        handle->error = XMPP_ERR_INTERNAL;
    }
    handle->pending_action = 0;
    XSIGNAL(&handle->signal);
    XUNLOCK(&handle->lock);
}

// With the handle lock held: marks the handle closing, wakes its waiters and
// waits until they have left. false when another thread is closing it.
bool BeginCloseLocked(libxmpp_conn_t* conn) {
    if (conn->closing) {
        return false;
    }
    conn->closing = 1;
    XSIGNAL(&conn->signal);
    // The wait gives up the lock, so the waiters can take it, see closing and leave. The condition
    // variable must have no waiters when FinishClose destroys it.
    while (conn->waiters > 0) {
        pthread_cond_wait(&conn->signal, &conn->lock);
    }
    return true;
}

// Releases the connection on the worker and the handle's resources. Nobody
// waits on the handle any more.
void FinishClose(libxmpp_conn_t* conn, int selfEntered) {
    if (conn->conn_state == 1) {
        XLOG(XMPP_LOG_DEBUG, "close connection");
    }
    // The item lives on this stack, so the worker must not touch it after CompleteWork.
    xmpp_work_t work = {};
    work.kind = xmppc::WORK_CLOSE;
    work.handle = conn;
    xmppc::RunOnWorker(&work);
    XLOCK(&ctx.lock);
    ListUnlinkLocked(&conn->list);
    XUNLOCK(&ctx.lock);
    // Freed only after the worker has let go of the connection, because its handlers read and
    // replace these fields.
    free(conn->jid);
    conn->jid = nullptr;
    free(conn->pending_to);
    conn->pending_to = nullptr;
    free(conn->reply);
    conn->reply = nullptr;
    conn->conn_state = 2;
    __atomic_store_n(&conn->magic, 0u, __ATOMIC_RELEASE);
    // Callers that came in before the magic was cleared see the handle
    // closing and leave at once.
    while (__atomic_load_n(&conn->entered, __ATOMIC_ACQUIRE) > selfEntered) {
        // selfEntered is 1 when this thread is itself counted in entered, as in xmpp_close and
        // xmpp_open, and 0 from xmpp_destroy. With 1 and a count of 3, the loop waits for two
        // other callers.
        sched_yield();
    }
    pthread_cond_destroy(&conn->signal);
    pthread_mutex_destroy(&conn->lock);
}

// Needs ctx.lock for the connection list. Old contents are overwritten unread, so nothing from an
// earlier use is freed: a handle must be closed before it is opened again.
void InitHandleLocked(libxmpp_conn_t* conn) {
    conn->open_timeout = 30;
    conn->request_timeout = 30;
    conn->idle_timeout = 300;
    conn->reserved0 = 0;
    conn->reserved1[0] = conn->reserved1[1] = 0;
    conn->conn = nullptr;
    conn->error = XMPP_ERR_NONE;
    conn->request_timeout_flag = 0;
    conn->request_flags = xmppc::kInitialRequestFlags;
    conn->reply = nullptr;
    conn->reply_len = 0;
    conn->seq = 0;
    conn->jid = nullptr;
    conn->conn_state = 0;
    conn->reply_state = 0;
    conn->pending_action = 0;
    conn->push_handler = nullptr;
    conn->push_handler_presence = nullptr;
    conn->waiters = 0;
    conn->closing = 0;
    __atomic_store_n(&conn->entered, 1, __ATOMIC_RELEASE);  // the opening caller
    conn->stream_error = -1;
    conn->auth_refused = 0;
    conn->pending_id[0] = '\0';
    conn->pending_to = nullptr;
    conn->ctx = &ctx;
    pthread_mutex_init(&conn->lock, nullptr);
    pthread_cond_init(&conn->signal, nullptr);
    ListInit(&conn->list);
    ListAddLocked(&ctx.connections, &conn->list);
    // Stored last and with release order: a thread that sees the magic through an acquire load
    // also sees the fields set above.
    __atomic_store_n(&conn->magic, xmppc::kHandleMagic, __ATOMIC_RELEASE);
}

int FailOpen(libxmpp_conn_t* conn, int code) {
    XLOG(XMPP_LOG_DEBUG, "open failed");
    XLOCK(&conn->lock);
    const bool mine = BeginCloseLocked(conn);
    XUNLOCK(&conn->lock);
    if (mine) {
        FinishClose(conn, 1);
    }
    // Written after the close, when the lock no longer exists. xmpp_errno reads this field
    // directly on an invalid handle, so the caller can still ask why the open failed.
    conn->error = code;
    return code;
}

}  // namespace

namespace xmppc {

bool WorkerHasConnections() { return !g_live.empty(); }

// The call names no connection, so each handle that is still opening is marked. One that is
// already up has pending_action 0 and is left alone.
void NoteAuthRefused() {
    for (Live& live : g_live) {
        XLOCK(&live.handle->lock);
        if (live.handle->pending_action == 1) {
            live.handle->auth_refused = 1;
        }
        XUNLOCK(&live.handle->lock);
    }
}

// Completes the work once the connect has been started, not when the connection is up. That
// outcome arrives later through ConnHandler, and xmpp_open waits for it separately.
void ConnectOnWorker(xmpp_work_t* work) {
    libxmpp_conn_t* handle = work->handle;
    const xmpp_conn_info_t* info = work->info;
    xmpp_conn_t* conn = xmpp_conn_new(StropheContext());
    if (conn == nullptr) {
        XLOG(XMPP_LOG_ERROR, "xmpp_conn_new() failed");
        CompleteWork(work, XMPP_ERR_MEMORY);
        return;
    }
    xmpp_conn_set_jid(conn, info->jid);
    xmpp_conn_set_pass(conn, info->pass);
    // The password goes only over TLS, except to this host itself. There
    // the server is also found without asking DNS for its records.
    const bool loopback = IsLoopbackDomain(info->jid);
    if (!loopback) {
        xmpp_conn_set_flags(conn, XMPP_CONN_FLAG_MANDATORY_TLS);
    }
    handle->conn = conn;
    // Listed before connecting, so ConnHandler can find the entry. If the connect call fails, the
    // entry stays, and the close that FailOpen queues releases it.
    g_live.push_back(Live{handle, conn, false, nullptr});
    const std::string domain = DomainOf(info->jid);
    if (xmpp_connect_client(conn, loopback ? domain.c_str() : nullptr, 0, ConnHandler, handle) <
        0) {
        XLOG(XMPP_LOG_ERROR, "xmpp_connect_client error");
        CompleteWork(work, XMPP_ERR_CONNECTION);
        return;
    }
    CompleteWork(work, XMPP_ERR_NONE);
}

void CloseOnWorker(xmpp_work_t* work) {
    Live* live = Find(work->handle);
    // Nothing is left to release: the connection was never created, or ReapOnWorker took it after
    // the server ended it. The close still succeeds.
    if (live == nullptr) {
        CompleteWork(work, XMPP_ERR_NONE);
        return;
    }
    libxmpp_conn_t* handle = work->handle;
    XLOCK(&handle->lock);
    const bool up = handle->conn_state == 1;
    // Set before the disconnect, so ConnHandler takes the coming end for the caller's own close
    // and not for a failure.
    handle->pending_action = 2;
    XUNLOCK(&handle->lock);
    // A polite end needs a stream that is still up. After it has ended, no further event would
    // come to complete the work, and the closing thread would wait forever.
    if (up && !live->ended && xmpp_conn_is_connected(live->conn)) {
        // End the stream politely; the handler reports its end, then the
        // connection is released.
        live->close = work;
        xmpp_disconnect(live->conn);
        return;
    }
    Release(*live);
    // Release left the entry in place, so the pointer still gives its index; after the erase it
    // must not be used.
    g_live.erase(g_live.begin() + (live - g_live.data()));
    CompleteWork(work, XMPP_ERR_NONE);
}

// The index stays put after an erase, because the next entry moves into the gap: with entry 0 of
// three erased, the former entry 1 is examined at 0.
void ReapOnWorker() {
    for (size_t i = 0; i < g_live.size();) {
        Live& live = g_live[i];
        if (!live.ended) {
            ++i;
            continue;
        }
        xmpp_work_t* close = live.close;
        Release(live);
        g_live.erase(g_live.begin() + i);
        // Completed last: the closing thread may then go on to tear down the handle, which Release
        // still writes to.
        if (close != nullptr) {
            CompleteWork(close, XMPP_ERR_NONE);
        }
    }
}

// Drops the connections without ending their streams politely, and completes closes that were
// parked for a stream's end, so their threads are not left waiting.
void ShutdownConnectionsOnWorker() {
    for (Live& live : g_live) {
        XLOCK(&live.handle->lock);
        live.handle->pending_action = 2;
        XUNLOCK(&live.handle->lock);
        xmpp_work_t* close = live.close;
        Release(live);
        if (close != nullptr) {
            CompleteWork(close, XMPP_ERR_NONE);
        }
    }
    g_live.clear();
}

}  // namespace xmppc

extern "C" {

int xmpp_open(libxmpp_conn_t* conn, const xmpp_conn_info_t* conn_info) {
    if (conn == nullptr || conn_info == nullptr || conn_info->jid == nullptr ||
        conn_info->jid[0] == '\0' || conn_info->pass == nullptr) {
        XLOG(XMPP_LOG_ERROR, "open failed, conn or conn_info or jid or pass is null");
        if (conn != nullptr) {
            // Written without the lock, which may not have been initialised yet.
            conn->error = XMPP_ERR_INVALID_ARGUMENT;
        }
        return XMPP_ERR_INVALID_ARGUMENT;
    }
    // Held until the handle is on ctx.connections, so xmpp_destroy cannot look at the list between
    // the state check and the insertion.
    XLOCK(&ctx.lock);
    // These settings are process-wide: the latest open sets them for every connection.
    xmppc::SetLogSettings(conn_info->log_level, conn_info->log_output);
    int started = XMPP_ERR_NONE;
    // A failed start is not retried here; xmpp_destroy first has to set the state back to 0.
    if (ctx.state == 0 && !ctx.stop) {
        XLOG(XMPP_LOG_INFO, "global context not initialized, initialize it first");
        started = xmppc::StartWorkerLocked();
    }
    if (started != XMPP_ERR_NONE || ctx.state != xmppc::kStateRunning || ctx.stop) {
        XLOG(XMPP_LOG_ERROR, "__init() failed");
        XUNLOCK(&ctx.lock);
        conn->error = XMPP_ERR_INTERNAL;
        return XMPP_ERR_INTERNAL;
    }
    InitHandleLocked(conn);
    XUNLOCK(&ctx.lock);
    struct Leave {
        libxmpp_conn_t* conn;
        // Runs on every return below, also after FailOpen has destroyed the lock, so it touches
        // nothing but the count.
        ~Leave() { __atomic_sub_fetch(&conn->entered, 1, __ATOMIC_ACQ_REL); }
    } leave{conn};

    XLOCK(&conn->lock);
    if (conn_info->open_timeout > 0) conn->open_timeout = conn_info->open_timeout;
    if (conn_info->request_timeout > 0) conn->request_timeout = conn_info->request_timeout;
    if (conn_info->idle_timeout > 0) conn->idle_timeout = conn_info->idle_timeout;
    conn->push_handler = conn_info->push_handler;
    conn->push_handler_presence = conn_info->push_handler_presence;
    conn->pending_action = 1;
    const int openTimeout = conn->open_timeout;
    XUNLOCK(&conn->lock);

    // Taken before the work is queued, so time spent waiting for the worker counts towards the
    // open timeout.
    const struct timespec deadline = xmppc::DeadlineIn(openTimeout);

    xmpp_work_t work = {};
    work.kind = xmppc::WORK_CONNECT;
    work.handle = conn;
    work.info = conn_info;
    const int connected = xmppc::RunOnWorker(&work);
    if (connected != XMPP_ERR_NONE) {
        return FailOpen(conn, connected);
    }

    // Returns as soon as the worker reports the connection up or failed.
    XLOCK(&conn->lock);
    const int waitResult = xmppc::WaitWhileLocked(
        conn, deadline, [](const libxmpp_conn_t* c) { return c->conn_state == 0; });
    if (conn->closing) {
        // Destroyed while opening: the closing thread releases the handle.
        XUNLOCK(&conn->lock);
        return XMPP_ERR_NOT_CONNECTED;
    }
    int code;
    // Looked at before the wait result: a connection that came up just as the deadline passed
    // counts as open.
    if (conn->conn_state == 1) {
        XUNLOCK(&conn->lock);
        XLOG(XMPP_LOG_DEBUG, "open success");
        return XMPP_ERR_NONE;
    } else if (waitResult == ETIMEDOUT) {
        XLOG(XMPP_LOG_WARN, "open timeout");
        code = XMPP_ERR_TIMEOUT;
    } else if (waitResult != 0) {
        XLOG(XMPP_LOG_ERROR, "xmpp_open: pthread_cond_timedwait");
        code = XMPP_ERR_INTERNAL;
    } else {
        XLOG(XMPP_LOG_ERROR, "open error in __conn_handler");
        code = conn->error;
    }
    conn->conn_state = 2;
    XUNLOCK(&conn->lock);
    return FailOpen(conn, code);
}

// Returns 0 once everything is released, and only then may the caller free the handle. 1 means the
// handle is not valid or another thread is already closing it.
int xmpp_close(libxmpp_conn_t* conn) {
    xmppc::EnterGuard guard(conn);
    if (!guard.valid()) {
        return 1;
    }
    XLOCK(&conn->lock);
    const bool mine = BeginCloseLocked(conn);
    XUNLOCK(&conn->lock);
    if (!mine) {
        return 1;
    }
    FinishClose(conn, 1);
    return 0;
}

int xmpp_destroy(void) {
    for (;;) {
        // Take one handle off the list and mark it closing in one step, so a
        // caller closing it at the same time cannot free it under us.
        XLOCK(&ctx.lock);
        if (ctx.state != xmppc::kStateRunning) {
            if (ctx.state == xmppc::kStateFailed) {
                ctx.state = 0;
            }
            XUNLOCK(&ctx.lock);
            return 0;
        }
        libxmpp_conn_t* conn = nullptr;
        // Handles that are already closing are unlinked and skipped, as their own closer finishes
        // them. Lock order is ctx.lock first, then the handle's lock; the reverse order elsewhere
        // could deadlock.
        while (ctx.connections.next != &ctx.connections && conn == nullptr) {
            libxmpp_conn_t* candidate = HandleOf(ctx.connections.next);
            ListUnlinkLocked(&candidate->list);
            XLOCK(&candidate->lock);
            if (!candidate->closing) {
                candidate->closing = 1;
                conn = candidate;
            }
            XUNLOCK(&candidate->lock);
        }
        XUNLOCK(&ctx.lock);
        if (conn == nullptr) {
            break;
        }
        // The second half of BeginCloseLocked, done after ctx.lock is dropped so that other
        // threads are not held up by this handle's waiters.
        XLOCK(&conn->lock);
        XSIGNAL(&conn->signal);
        while (conn->waiters > 0) {
            pthread_cond_wait(&conn->signal, &conn->lock);
        }
        XUNLOCK(&conn->lock);
        FinishClose(conn, 0);
    }
    xmppc::StopWorker();
    return 0;
}

// Stores the value as given, zero and negative included, where xmpp_open keeps the default for
// those.
void xmpp_set_idle_timeout(libxmpp_conn_t* conn, int seconds) {
    xmppc::EnterGuard guard(conn);
    if (!guard.valid()) {
        return;
    }
    XLOCK(&conn->lock);
    conn->idle_timeout = seconds;
    XUNLOCK(&conn->lock);
}

}  // extern "C"
