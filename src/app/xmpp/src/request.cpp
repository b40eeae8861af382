// Requests: the caller numbers and checks the request and waits for its
// reply; the worker builds the stanza and sends it.
#include <errno.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include <string>
#include <vector>

#include "xmpp_internal.h"

namespace {

// Carries a request from the caller's thread to the worker and brings its outcome back.
// xmpp_request picks one kind, numbers it under the handle lock, queues a work item and, for kinds
// with a reply, waits until reply_state changes, the connection ends or the deadline passes. On
// the worker, SendOnWorker builds the stanza and hands it to the library, then completes the item.
// An item for presence status 5 is parked in g_drains instead, until CheckDrainsOnWorker sees an
// empty send queue or a passed deadline, or DropDrainsOf gives it up. Each item must be completed
// once, because its caller sleeps until then.
struct Drain {
    xmpp_work_t* work;
    xmpp_conn_t* conn;
    struct timespec deadline;
};

std::vector<Drain> g_drains;  // worker thread only

// Reads the same real-time clock as DeadlineIn, so the two times can be compared.
bool Passed(const struct timespec& deadline) {
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    return now.tv_sec > deadline.tv_sec ||
           (now.tv_sec == deadline.tv_sec && now.tv_nsec >= deadline.tv_nsec);
}

// Picks the one kind the flags ask for, in the fixed order.
bool PickKind(int flags, xmppc::Request* request) {
    // The first match wins: roster together with presence sends only the roster request. Kinds
    // that do not set waitsReply end as soon as the worker has completed the send.
    if (flags & XMPP_REQ_ROSTER) {
        request->flags = XMPP_REQ_ROSTER;
        request->kind = "roster";
        request->waitsReply = true;
    } else if (flags & XMPP_REQ_PRESENCE) {
        request->flags = XMPP_REQ_PRESENCE;
        request->kind = "presence";
    } else if (flags & (XMPP_REQ_VCARD | XMPP_REQ_AVATAR)) {
        // Both bits are kept when both are set; the id then says "vcard", while BuildReplyBuffer
        // looks at the avatar bit first.
        request->flags = flags & (XMPP_REQ_VCARD | XMPP_REQ_AVATAR);
        request->kind = (flags & XMPP_REQ_VCARD) ? "vcard" : "avatar";
        request->waitsReply = true;
    } else if (flags & XMPP_REQ_ADDRESSBOOK) {
        request->flags = XMPP_REQ_ADDRESSBOOK;
        request->kind = "addressbook";
        request->waitsReply = true;
    } else if (flags & XMPP_REQ_PRESENCE_STATUS) {
        request->flags = XMPP_REQ_PRESENCE_STATUS;
        request->kind = "presencestatus";
    } else {
        return false;
    }
    return true;
}

// The caller owns the returned element and must release it.
xmpp_stanza_t* NewElement(xmpp_ctx_t* strophe, const char* name, const char* ns) {
    xmpp_stanza_t* element = xmpp_stanza_new(strophe);
    if (element == nullptr) {
        return nullptr;
    }
    xmpp_stanza_set_name(element, name);
    if (ns != nullptr) {
        xmpp_stanza_set_ns(element, ns);
    }
    return element;
}

// Adds a new child and hands it back (owned by the parent), or null.
xmpp_stanza_t* AddChild(xmpp_stanza_t* parent, const char* name, const char* ns) {
    xmpp_stanza_t* child = NewElement(xmpp_stanza_get_context(parent), name, ns);
    if (child == nullptr) {
        return nullptr;
    }
    const int added = xmpp_stanza_add_child(parent, child);
    // The parent holds its own reference after a successful add, so ours is dropped either way. If
    // the add failed, this frees the child, and null is returned instead of a dangling pointer.
    xmpp_stanza_release(child);
    return added == XMPP_EOK ? child : nullptr;
}

// A null text gives an empty element and still counts as success. On failure the parent may
// already hold the new child, so the caller releases the whole tree.
bool AddTextChild(xmpp_stanza_t* parent, const char* name, const char* text) {
    xmpp_stanza_t* child = AddChild(parent, name, nullptr);
    if (child == nullptr) {
        return false;
    }
    if (text == nullptr) {
        return true;
    }
    xmpp_stanza_t* body = xmpp_stanza_new(xmpp_stanza_get_context(parent));
    if (body == nullptr) {
        return false;
    }
    xmpp_stanza_set_text(body, text);
    const int added = xmpp_stanza_add_child(child, body);
    xmpp_stanza_release(body);
    return added == XMPP_EOK;
}

// A null addressee leaves out the "to" attribute, so the server answers for the account itself.
// Releasing the iq also releases the children added to it.
xmpp_stanza_t* BuildIq(xmpp_ctx_t* strophe, const xmppc::Request& request, const char* to,
                       const char* childName, const char* childNs) {
    xmpp_stanza_t* iq = xmpp_iq_new(strophe, "get", request.id);
    if (iq == nullptr) {
        return nullptr;
    }
    if (to != nullptr) {
        xmpp_stanza_set_to(iq, to);
    }
    if (AddChild(iq, childName, childNs) == nullptr) {
        xmpp_stanza_release(iq);
        return nullptr;
    }
    return iq;
}

// The private-storage query goes to the account's own bare jid and names the wanted storage
// through an empty child element.
xmpp_stanza_t* BuildAddressBook(xmpp_ctx_t* strophe, const xmppc::Request& request,
                                const std::string& bare) {
    xmpp_stanza_t* iq = xmpp_iq_new(strophe, "get", request.id);
    if (iq == nullptr) {
        return nullptr;
    }
    xmpp_stanza_set_to(iq, bare.c_str());
    xmpp_stanza_t* query = AddChild(iq, "query", "jabber:iq:private");
    if (query == nullptr || AddChild(query, "contact_storage", "bsft-private-storage") == nullptr) {
        xmpp_stanza_release(iq);
        return nullptr;
    }
    return iq;
}

xmpp_stanza_t* BuildPresenceStatus(xmpp_ctx_t* strophe, const xmppc::Request& request) {
    // The status is used as an index unchecked here; xmpp_request has already limited it to 0 to
    // 6.
    const presence_state_t& row = presence_state_set_t[request.status];
    xmpp_stanza_t* presence = xmpp_presence_new(strophe);
    if (presence == nullptr) {
        return nullptr;
    }
    xmpp_stanza_set_id(presence, request.id);
    if (request.status == 5) {
        xmpp_stanza_set_type(presence, "unavailable");
    }
    if (!AddTextChild(presence, "show", row.show) ||
        !AddTextChild(presence, "status", row.status) ||
        !AddTextChild(presence, "priority", row.priority)) {
        xmpp_stanza_release(presence);
        return nullptr;
    }
    return presence;
}

// The switch compares whole values, which works because PickKind leaves a single kind. The default
// takes vCard, avatar and the two combined, as all three ask for the same vCard.
xmpp_stanza_t* Build(xmpp_ctx_t* strophe, const xmppc::Request& request, const std::string& bare) {
    switch (request.flags) {
        case XMPP_REQ_ROSTER: {
            xmpp_stanza_t* iq = BuildIq(strophe, request, nullptr, "query", "jabber:iq:roster");
            if (iq == nullptr) XLOG(XMPP_LOG_ERROR, "can't allocate stanza object");
            return iq;
        }
        case XMPP_REQ_PRESENCE: {
            xmpp_stanza_t* presence = xmpp_presence_new(strophe);
            if (presence == nullptr) {
                XLOG(XMPP_LOG_ERROR, "can't allocate stanza object");
                return nullptr;
            }
            xmpp_stanza_set_id(presence, request.id);
            return presence;
        }
        case XMPP_REQ_ADDRESSBOOK:
            return BuildAddressBook(strophe, request, bare);
        case XMPP_REQ_PRESENCE_STATUS:
            return BuildPresenceStatus(strophe, request);
        default:
            return BuildIq(strophe, request, request.to, "vCard", "vcard-temp");
    }
}

// Takes the handle lock itself, so xmpp_request calls it only after unlocking. It also clears the
// error when given XMPP_ERR_NONE.
void Fail(libxmpp_conn_t* conn, int code) {
    XLOCK(&conn->lock);
    conn->error = code;
    XUNLOCK(&conn->lock);
}

}  // namespace

namespace xmppc {

// The work item and its request live on the caller's stack, so neither may be touched after
// CompleteWork: the caller may have returned by then.
void SendOnWorker(xmpp_work_t* work) {
    libxmpp_conn_t* handle = work->handle;
    const Request& request = *work->request;
    xmpp_conn_t* conn = static_cast<xmpp_conn_t*>(handle->conn);
    XLOCK(&handle->lock);
    const bool up = handle->conn_state == 1 && conn != nullptr;
    // A copy, so that the stanza can be built without holding the handle lock.
    const std::string bare =
        handle->jid != nullptr ? std::string(handle->jid, BareLength(handle->jid)) : std::string();
    XUNLOCK(&handle->lock);
    if (!up) {
        XLOG(XMPP_LOG_ERROR, "not connected");
        CompleteWork(work, XMPP_ERR_NOT_CONNECTED);
        return;
    }
    xmpp_stanza_t* stanza = Build(StropheContext(), request, bare);
    if (stanza == nullptr) {
        // Build has already logged the failure for roster and plain presence.
        if (request.flags != XMPP_REQ_ROSTER && request.flags != XMPP_REQ_PRESENCE) {
            XLOG(XMPP_LOG_ERROR, "allocate new stanza error");
        }
        XLOG(XMPP_LOG_ERROR, "build request error");
        CompleteWork(work, XMPP_ERR_MEMORY);
        return;
    }
    // This only queues the stanza; the bytes leave when the worker runs the event loop. The
    // library does not take over our reference, so it is released next.
    xmpp_send(conn, stanza);
    xmpp_stanza_release(stanza);
    if (request.flags == XMPP_REQ_PRESENCE_STATUS) {
        XLOG(XMPP_LOG_INFO, "presence set status id=%d", request.status);
        if (request.status == 5) {
            // Going invisible: the caller returns once the presence has left,
            // at most a request time-out later.
            g_drains.push_back(Drain{work, conn, DeadlineIn(request.timeoutSec)});
            // The item is left uncompleted on purpose: its caller stays blocked in RunOnWorker,
            // which keeps the work pointer in g_drains valid.
            return;
        }
    }
    CompleteWork(work, XMPP_ERR_NONE);
}

// Runs on each turn of the worker loop, after the event loop has had a chance to write.
void CheckDrainsOnWorker() {
    for (size_t i = 0; i < g_drains.size();) {
        Drain& drain = g_drains[i];
        int result = -1;
        // The queue is tested before the clock, so a presence that has left counts as sent even
        // when the deadline has just passed.
        if (xmpp_conn_send_queue_len(drain.conn) == 0) {
            result = XMPP_ERR_NONE;
        } else if (Passed(drain.deadline)) {
            XLOG(XMPP_LOG_WARN, "presence not sent within the request timeout");
            result = XMPP_ERR_TIMEOUT;
        }
        // Minus one means still waiting; the test relies on the result codes not being negative.
        if (result < 0) {
            ++i;
            continue;
        }
        // Taken out before the erase, which makes the drain reference invalid. The index stays put
        // because the next entry moves into this place.
        xmpp_work_t* work = drain.work;
        g_drains.erase(g_drains.begin() + i);
        CompleteWork(work, result);
    }
}

// Ends the waits of one handle with a not-connected result. An entry keeps a raw connection
// pointer that CheckDrainsOnWorker passes to the library, so it must not outlive that connection.
void DropDrainsOf(libxmpp_conn_t* handle) {
    for (size_t i = 0; i < g_drains.size();) {
        if (g_drains[i].work->handle != handle) {
            ++i;
            continue;
        }
        xmpp_work_t* work = g_drains[i].work;
        g_drains.erase(g_drains.begin() + i);
        CompleteWork(work, XMPP_ERR_NOT_CONNECTED);
    }
}

}  // namespace xmppc

extern "C" {

// The extra argument depends on the kind: an addressee string (may be null) for vCard and avatar,
// an int for presence status, none for the others. On success the caller owns *reply. *reply and
// *reply_len are written only when the wait ends with reply_state 1 or 2.
int xmpp_request(libxmpp_conn_t* conn, int flags, char** reply, int* reply_len, ...) {
    xmppc::EnterGuard guard(conn);
    // A handle that fails this check is left before its lock or error field is used.
    if (!guard.valid()) {
        XLOG(XMPP_LOG_ERROR, "not connected");
        return XMPP_ERR_NOT_CONNECTED;
    }
    xmppc::Request request;
    const bool known = PickKind(flags, &request);
    va_list args;
    va_start(args, reply_len);
    // Tests the picked kind, not the raw flags: roster with vCard becomes a roster request and
    // reads no extra argument. Reading one that was not passed would be undefined.
    if (known && (request.flags & (XMPP_REQ_VCARD | XMPP_REQ_AVATAR))) {
        // The analyser loses va_start through the extern "C" variadic.
        // NOLINTNEXTLINE(clang-analyzer-valist.Uninitialized)
        request.to = va_arg(args, const char*);
    } else if (known && request.flags == XMPP_REQ_PRESENCE_STATUS) {
        // NOLINTNEXTLINE(clang-analyzer-valist.Uninitialized)
        request.status = va_arg(args, int);
    }
    va_end(args);

    XLOCK(&conn->lock);
    // Counts refused requests too, so a number may be skipped but is not used for two calls in a
    // row.
    conn->seq++;
    conn->request_timeout_flag = 0;
    if (conn->conn_state != 1 || conn->closing) {
        XLOG(XMPP_LOG_ERROR, "not connected");
        conn->error = XMPP_ERR_NOT_CONNECTED;
        XUNLOCK(&conn->lock);
        return XMPP_ERR_NOT_CONNECTED;
    }
    // Clears what the previous request left, including a reply nobody collected. The handle has
    // room for one pending request, and all its fields change under this lock.
    conn->request_flags = flags;
    conn->reply_state = 0;
    conn->pending_id[0] = '\0';
    free(conn->pending_to);
    conn->pending_to = nullptr;
    free(conn->reply);
    conn->reply = nullptr;
    conn->reply_len = 0;
    int code = XMPP_ERR_NONE;
    if (!known) {
        XLOG(XMPP_LOG_ERROR, "invalid request");
        code = XMPP_ERR_INVALID_REQUEST;
    } else if (request.flags == XMPP_REQ_PRESENCE_STATUS &&
               (request.status < 0 || request.status > 6)) {
        // This range check protects the table index in BuildPresenceStatus, and also catches the
        // default of -1.
        XLOG(XMPP_LOG_ERROR, "wrong presence_status when set presence");
        code = XMPP_ERR_INVALID_ARGUMENT;
    } else if (request.waitsReply && (reply == nullptr || reply_len == nullptr)) {
        // Refused before anything is sent, because the pointers are written without another check
        // once the reply is in.
        XLOG(XMPP_LOG_ERROR, "no place for the reply");
        code = XMPP_ERR_INVALID_ARGUMENT;
    } else if (request.to != nullptr && (conn->pending_to = strdup(request.to)) == nullptr) {
        // The copy is made only when the earlier checks passed. The handle owns it and the next
        // request frees it.
        XLOG(XMPP_LOG_ERROR, "memory error when strdup()");
        code = XMPP_ERR_MEMORY;
    }
    if (code != XMPP_ERR_NONE) {
        XLOG(XMPP_LOG_ERROR, "build request error");
        conn->error = code;
        XUNLOCK(&conn->lock);
        return code;
    }
    char word[32];
    // The longest word, "xmpp.client.presencestatus.", has 27 characters and fits in 32. With
    // sequence number 7 a roster id becomes "xmpp.client.roster.7", the form ParseReplySeq reads.
    snprintf(word, sizeof(word), "%s%s.", xmppc::kIdPrefix, request.kind);
    snprintf(request.id, sizeof(request.id), "%s%d", word, conn->seq);
    // Set before the work is queued, because a reply can come in as soon as the stanza has left,
    // before this thread runs again.
    if (request.waitsReply) {
        memcpy(conn->pending_id, request.id, sizeof(request.id));
    }
    request.timeoutSec = conn->request_timeout;
    const int timeoutSec = conn->request_timeout;
    XUNLOCK(&conn->lock);

    // Taken after the handle lock is released, so this function does not hold both locks at once.
    XLOCK(&ctx.lock);
    ctx.stanza_counter++;
    XUNLOCK(&ctx.lock);

    // Fixed before queueing, so time spent on the worker counts too: with a 30-second timeout and
    // 4 seconds until the send is done, 26 remain for the reply.
    const struct timespec deadline = xmppc::DeadlineIn(timeoutSec);

    xmpp_work_t work = {};
    work.kind = xmppc::WORK_SEND;
    work.handle = conn;
    work.request = &request;
    const int sent = xmppc::RunOnWorker(&work);
    if (sent != XMPP_ERR_NONE) {
        Fail(conn, sent);
        return sent;
    }
    // Success here means the library has accepted the stanza; for presence status 5 it means the
    // send queue was seen empty.
    if (!request.waitsReply) {
        Fail(conn, XMPP_ERR_NONE);
        return XMPP_ERR_NONE;
    }

    // The reply may already be here. The condition is tested before the first sleep, so an early
    // wake-up is not lost.
    XLOCK(&conn->lock);
    const int waitResult = xmppc::WaitWhileLocked(conn, deadline, [](const libxmpp_conn_t* c) {
        return c->reply_state == 0 && c->conn_state == 1;
    });
    // A close comes before any other outcome, and the call leaves without changing the handle's
    // fields.
    if (conn->closing) {
        XUNLOCK(&conn->lock);
        return XMPP_ERR_NOT_CONNECTED;
    }
    // Tested before the connection state and the timeout, so a reply that arrived just before a
    // disconnect or at the deadline is still delivered.
    if (conn->reply_state == 1) {
        conn->request_timeout_flag = 0;
        conn->reply_state = 0;
        *reply = conn->reply;
        *reply_len = conn->reply_len;
        // The buffer now belongs to the caller; without this the next request would free it.
        conn->reply = nullptr;
        conn->reply_len = 0;
        conn->error = XMPP_ERR_NONE;
        code = XMPP_ERR_NONE;
    } else if (conn->reply_state == 2) {
        XLOG(XMPP_LOG_ERROR, "error occurs in __handler_reply_xxx()");
        *reply = nullptr;
        *reply_len = 0;
        conn->reply_state = 0;
        // Here the code comes from conn->error, as it was left when reply_state became 2.
        code = conn->error;
    } else if (conn->conn_state != 1) {
        XLOG(XMPP_LOG_ERROR, "not connected");
        conn->error = XMPP_ERR_NOT_CONNECTED;
        code = XMPP_ERR_NOT_CONNECTED;
    } else if (waitResult == ETIMEDOUT) {
        XLOG(XMPP_LOG_ERROR, "timeout in pthread_cond_timedwait()");
        conn->request_timeout_flag = 1;
        conn->error = XMPP_ERR_TIMEOUT;
        code = XMPP_ERR_TIMEOUT;
    } else {
        XLOG(XMPP_LOG_ERROR, "pthread_cond_wait() error");
        conn->error = XMPP_ERR_INTERNAL;
        code = XMPP_ERR_INTERNAL;
    }
    // Every outcome that gets this far leaves no id pending and no reply state for the next call
    // to trip over.
    conn->pending_id[0] = '\0';
    conn->reply_state = 0;
    XUNLOCK(&conn->lock);
    return code;
}

}  // extern "C"
