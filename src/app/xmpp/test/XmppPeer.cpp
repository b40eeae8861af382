/*
 * Runs a libstrophe session entirely on the caller's thread: nothing is sent or received except
 * while runUntil turns the event loop. The two handlers are called from inside that loop and
 * report back by setting flags and the answer text on the peer, which runUntil and its callers
 * then read, so no locking is needed. connect() must succeed before iq() can send. Once the
 * connection has ended, each further wait stops early.
 */
#include "XmppPeer.h"

#include <time.h>

void PeerConnHandler(xmpp_conn_t*, xmpp_conn_event_t event, int, xmpp_stream_error_t*,
                     void* userdata) {
    XmppPeer* peer = static_cast<XmppPeer*>(userdata);
    // Any event other than a successful connect counts as the end of the session, including a
    // failed login.
    if (event == XMPP_CONN_CONNECT) {
        peer->m_connected = true;
    } else {
        peer->m_ended = true;
    }
}

int PeerAnswerHandler(xmpp_conn_t*, xmpp_stanza_t* stanza, void* userdata) {
    XmppPeer* peer = static_cast<XmppPeer*>(userdata);
    char* text = nullptr;
    size_t length = 0;
    if (xmpp_stanza_to_text(stanza, &text, &length) == XMPP_EOK) {
        peer->m_answer.assign(text, length);
        // The text was allocated through the context and must be freed through it.
        xmpp_free(peer->m_ctx, text);
    }
    const char* type = xmpp_stanza_get_type(stanza);
    // The type may be missing, and a std::string can't be assigned a null pointer.
    peer->m_answerType = type != nullptr ? type : "";
    peer->m_answered = true;
    // Returning 0 tells libstrophe to remove the handler.
    return 0;
}

namespace {

// The monotonic clock keeps deadlines right when the system time is changed.
long NowMs() {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000L + now.tv_nsec / 1000000L;
}

}  // namespace

XmppPeer::XmppPeer() {
    xmpp_initialize();
    m_ctx = xmpp_ctx_new(nullptr, nullptr);
}

XmppPeer::~XmppPeer() {
    if (m_conn != nullptr) {
        // Only a live session is closed politely, with up to 3 s for the server to answer. The
        // connection is released before the context it belongs to.
        if (m_connected && !m_ended) {
            xmpp_disconnect(m_conn);
            runUntil(m_ended, 3000);
        }
        xmpp_conn_release(m_conn);
    }
    if (m_ctx != nullptr) {
        xmpp_ctx_free(m_ctx);
    }
    xmpp_shutdown();
}

// The flag is passed by reference because the handlers change it during xmpp_run_once; a copy
// would never turn true.
bool XmppPeer::runUntil(const bool& flag, int timeoutMs) {
    const long deadline = NowMs() + timeoutMs;
    while (!flag && !m_ended && NowMs() < deadline) {
        xmpp_run_once(m_ctx, 10);
    }
    return flag;
}

bool XmppPeer::connect(const std::string& jid, const std::string& pass, int timeoutMs) {
    if (m_ctx == nullptr) {
        return false;
    }
    m_conn = xmpp_conn_new(m_ctx);
    xmpp_conn_set_jid(m_conn, jid.c_str());
    xmpp_conn_set_pass(m_conn, pass.c_str());
    // The login fails rather than going on without encryption.
    xmpp_conn_set_flags(m_conn, XMPP_CONN_FLAG_MANDATORY_TLS);
    // The test server is this host: no DNS look-up for it.
    if (xmpp_connect_client(m_conn, "localhost", 5222, PeerConnHandler, this) != XMPP_EOK) {
        return false;
    }
    return runUntil(m_connected, timeoutMs);
}

bool XmppPeer::iq(const std::string& xml, std::string* answer, int timeoutMs) {
    if (!m_connected || m_ended) {
        return false;
    }
    xmpp_stanza_t* stanza = xmpp_stanza_new_from_string(m_ctx, xml.c_str());
    if (stanza == nullptr) {
        return false;
    }
    // The answer is recognised by its id alone, so an iq without one could never be matched.
    const char* id = xmpp_stanza_get_id(stanza);
    if (id == nullptr) {
        xmpp_stanza_release(stanza);
        return false;
    }
    m_answered = false;
    xmpp_id_handler_add(m_conn, PeerAnswerHandler, id, this);
    xmpp_send(m_conn, stanza);
    xmpp_stanza_release(stanza);
    const bool done = runUntil(m_answered, timeoutMs);
    if (answer != nullptr) {
        *answer = m_answer;
    }
    // An error answer ends the wait as well, but gives false.
    return done && m_answerType == "result";
}
