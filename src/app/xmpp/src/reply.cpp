// What the server sends on an open connection, on the worker thread: replies
// to our requests, the server's own requests and pushes, and presence.
#include <stdlib.h>
#include <string.h>

#include "xmpp_internal.h"

namespace {

// Payload namespaces that are passed on to the push handler; an iq with another one never reaches
// it.
const char* const kPushNamespaces[] = {"jabber:iq:roster", "vcard-temp", "jabber:iq:private",
                                       "urn:xmpp:ping"};

bool IsPushNamespace(const char* ns) {
    if (ns == nullptr) {
        return false;
    }
    for (const char* known : kPushNamespaces) {
        if (strcmp(ns, known) == 0) {
            return true;
        }
    }
    return false;
}

// Skips text nodes, such as white space between tags. Null when the stanza has no child element.
xmpp_stanza_t* FirstElement(xmpp_stanza_t* stanza) {
    for (xmpp_stanza_t* child = xmpp_stanza_get_children(stanza); child != nullptr;
         child = xmpp_stanza_get_next(child)) {
        if (xmpp_stanza_is_tag(child)) {
            return child;
        }
    }
    return nullptr;
}

// The handler runs on the worker thread, so a slow one delays every connection, and it must copy
// whatever it wants to keep. The text comes from the library's allocator and goes back through
// xmpp_free with the same context.
void HandToPush(xmpp_stanza_t* stanza, xmpp_push_handler_t handler, const char* textError,
                const char* noHandler) {
    char* text = nullptr;
    size_t length = 0;
    if (xmpp_stanza_to_text(stanza, &text, &length) != XMPP_EOK || text == nullptr) {
        XLOG(XMPP_LOG_ERROR, "%s", textError);
        return;
    }
    if (handler != nullptr) {
        handler(text, static_cast<int>(length));
    } else {
        XLOG(XMPP_LOG_WARN, "%s", noHandler);
    }
    xmpp_free(xmpp_stanza_get_context(stanza), text);
}

// Only the pointer is read under the lock. The handler is called without it, so it may use calls
// that take the same lock, such as xmpp_errno.
void Push(libxmpp_conn_t* handle, xmpp_stanza_t* stanza) {
    XLOCK(&handle->lock);
    xmpp_push_handler_t handler = handle->push_handler;
    XUNLOCK(&handle->lock);
    HandToPush(stanza, handler, "server push data: stanza to text error",
               "server push data: but no push_handler, ignore");
}

// Answers a request of the server: a result, or an error for what we do not
// serve, as every get and set must be answered.
void Answer(xmpp_conn_t* conn, xmpp_stanza_t* stanza, bool ok) {
    xmpp_stanza_t* answer = nullptr;
    if (ok) {
        const char* id = xmpp_stanza_get_id(stanza);
        answer = xmpp_iq_new(xmpp_stanza_get_context(stanza), "result", id != nullptr ? id : "");
        const char* from = xmpp_stanza_get_from(stanza);
        if (answer != nullptr && from != nullptr) {
            // Without a sender the answer carries no addressee.
            xmpp_stanza_set_to(answer, from);
        }
    } else {
        answer = xmpp_stanza_reply_error(stanza, "cancel", "service-unavailable", nullptr);
    }
    if (answer == nullptr) {
        XLOG(XMPP_LOG_ERROR, "can't allocate stanza object");
        return;
    }
    xmpp_send(conn, answer);
    xmpp_stanza_release(answer);
}

// A roster set must come from an accepted sender; otherwise it is dropped without push or answer.
// Anything else is pushed if its namespace is known, but only a ping gets a result: a get for
// vcard-temp is pushed and then answered with service-unavailable.
void ServerRequest(xmpp_conn_t* conn, xmpp_stanza_t* stanza, libxmpp_conn_t* handle,
                   const char* type, const char* ns) {
    const char* from = xmpp_stanza_get_from(stanza);
    if (strcmp(type, "set") == 0 && ns != nullptr && strcmp(ns, "jabber:iq:roster") == 0) {
        // The lock covers handle->jid, which ConnHandler can replace.
        XLOCK(&handle->lock);
        const bool ok = xmppc::RosterPushSenderOk(from, handle->jid);
        XUNLOCK(&handle->lock);
        if (!ok) {
            XLOG(XMPP_LOG_WARN, "roster push from %s dropped: not the account's server", from);
            return;
        }
        Push(handle, stanza);
        Answer(conn, stanza, true);
        return;
    }
    const bool ping = strcmp(type, "get") == 0 && ns != nullptr && strcmp(ns, "urn:xmpp:ping") == 0;
    if (IsPushNamespace(ns)) {
        Push(handle, stanza);
    }
    Answer(conn, stanza, ping);
}

// Takes the handle lock itself, so it must be called without it.
void FailReply(libxmpp_conn_t* handle, int code) {
    XLOCK(&handle->lock);
    handle->error = code;
    handle->reply_state = 2;
    XSIGNAL(&handle->signal);
    XUNLOCK(&handle->lock);
}

// Sorts replies by the number in their id. With the handle at seq 5, a 6 was never sent and is
// refused, a 4 is an old reply and is dropped, and a 5 must still match the whole pending id and
// the expected sender.
void Reply(xmpp_stanza_t* stanza, libxmpp_conn_t* handle, const char* type, const char* id) {
    const char* from = xmpp_stanza_get_from(stanza);
    int seq = 0;
    const bool readable = xmppc::ParseReplySeq(id, xmppc::kIdSize, &seq) == 0;
    XLOCK(&handle->lock);
    const bool waiting = handle->pending_id[0] != '\0' && handle->reply_state == 0;
    const bool senderOk = xmppc::SenderMatches(from, handle->pending_to, handle->jid);
    if (!readable) {
        XUNLOCK(&handle->lock);
        // An unreadable id fails the waiting request only when the sender is the one it was
        // addressed to. A stray stanza from elsewhere must not end the wait.
        if (waiting && senderOk) {
            FailReply(handle, XMPP_ERR_SERVER_REPLY);
        } else {
            XLOG(XMPP_LOG_WARN, "reply with unreadable id dropped");
        }
        return;
    }
    const int current = handle->seq;
    if (seq > current) {
        XUNLOCK(&handle->lock);
        XLOG(XMPP_LOG_ERROR, "invalid seq number: %d, current seq: %d", seq, current);
        return;
    }
    // The flag covers the reply that has the current number but whose caller has already timed
    // out.
    if (seq < current || handle->request_timeout_flag) {
        const int flag = handle->request_timeout_flag;
        XUNLOCK(&handle->lock);
        XLOG(XMPP_LOG_WARN,
             "discard old reply: seq: %d, current seq: %d, request_timeout_flag: %d\n", seq,
             current, flag);
        return;
    }
    if (!waiting || strcmp(id, handle->pending_id) != 0) {
        XUNLOCK(&handle->lock);
        XLOG(XMPP_LOG_WARN, "reply %s does not answer the waiting request, dropped", id);
        return;
    }
    if (!senderOk) {
        XUNLOCK(&handle->lock);
        XLOG(XMPP_LOG_WARN, "reply %s from unexpected sender %s dropped", id,
             from != nullptr ? from : "(none)");
        return;
    }
    const int flags = handle->request_flags;
    XUNLOCK(&handle->lock);

    // The buffer is built without the lock, so callers are not blocked meanwhile. That is why the
    // state is checked again afterwards.
    char* buffer = nullptr;
    int length = 0;
    int code = XMPP_ERR_SERVER_REPLY;
    if (strcmp(type, "error") != 0) {
        code = xmppc::BuildReplyBuffer(stanza, flags, &buffer, &length);
    }
    XLOCK(&handle->lock);
    // The caller may have given up meanwhile: then the reply is late.
    if (handle->seq != seq || handle->request_timeout_flag || handle->reply_state != 0) {
        XUNLOCK(&handle->lock);
        // The handle has not taken the buffer yet, so it is freed here; null is fine.
        free(buffer);
        return;
    }
    handle->error = code;
    if (code == XMPP_ERR_NONE) {
        // Frees a reply that is still held, then hands the new buffer to the handle. FinishClose
        // frees it if it is still there at the close.
        free(handle->reply);
        handle->reply = buffer;
        handle->reply_len = length;
        handle->reply_state = 1;
    } else {
        handle->reply_state = 2;
    }
    XSIGNAL(&handle->signal);
    XUNLOCK(&handle->lock);
}

}  // namespace

namespace xmppc {

// Gets and sets go to ServerRequest, and results and errors with our id prefix to Reply. Each path
// returns 1, which keeps the handler registered for the next stanza.
int IqHandler(xmpp_conn_t* conn, xmpp_stanza_t* stanza, void* userdata) {
    libxmpp_conn_t* handle = static_cast<libxmpp_conn_t*>(userdata);
    const char* type = xmpp_stanza_get_type(stanza);
    const char* id = xmpp_stanza_get_id(stanza);
    xmpp_stanza_t* child = FirstElement(stanza);
    const char* ns = child != nullptr ? xmpp_stanza_get_ns(child) : nullptr;
    if (type == nullptr) {
        XLOG(XMPP_LOG_WARN, "iq without type dropped");
        return 1;
    }
    if (strcmp(type, "get") == 0 || strcmp(type, "set") == 0) {
        ServerRequest(conn, stanza, handle, type, ns);
        return 1;
    }
    if (strcmp(type, "result") != 0 && strcmp(type, "error") != 0) {
        XLOG(XMPP_LOG_WARN, "iq of type %s dropped", type);
        return 1;
    }
    // Not an answer to one of our requests. It may be pushed, but it is never answered, since a
    // result or error ends an iq exchange.
    if (!HasOurPrefix(id)) {
        if (IsPushNamespace(ns)) {
            Push(handle, stanza);
        }
        return 1;
    }
    Reply(stanza, handle, type, id);
    return 1;
}

int PresenceHandler(xmpp_conn_t* conn, xmpp_stanza_t* stanza, void* userdata) {
    libxmpp_conn_t* handle = static_cast<libxmpp_conn_t*>(userdata);
    XLOCK(&handle->lock);
    // Copied under the lock and called after it is released, as in Push.
    xmpp_push_handler_t handler = handle->push_handler_presence;
    XUNLOCK(&handle->lock);
    HandToPush(stanza, handler, "server push presence data: stanza to text error",
               "server push presence data: but no push_handler_presence, ignore");
    return 1;
}

}  // namespace xmppc
