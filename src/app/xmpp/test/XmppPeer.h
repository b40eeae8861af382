// A second XMPP session for tests, straight on libstrophe on the test's own
// thread: it logs in to the test server and sends what the library under
// test only reads (roster changes, vCards, private storage).
#pragma once
#include <strophe.h>

#include <string>

class XmppPeer {
public:
    XmppPeer();
    ~XmppPeer();
    XmppPeer(const XmppPeer&) = delete;
    XmppPeer& operator=(const XmppPeer&) = delete;

    // Logs in (TLS as the server requires); false after timeoutMs.
    bool connect(const std::string& jid, const std::string& pass, int timeoutMs = 10000);
    // Sends an iq given as XML text (with an id) and waits for its answer;
    // true for a result, with the answer's XML in *answer when given.
    bool iq(const std::string& xml, std::string* answer = nullptr, int timeoutMs = 10000);

private:
    bool runUntil(const bool& flag, int timeoutMs);

    xmpp_ctx_t* m_ctx = nullptr;
    xmpp_conn_t* m_conn = nullptr;
    bool m_connected = false;
    bool m_ended = false;
    bool m_answered = false;
    std::string m_answer;
    std::string m_answerType;

    friend void PeerConnHandler(xmpp_conn_t*, xmpp_conn_event_t, int, xmpp_stream_error_t*, void*);
    friend int PeerAnswerHandler(xmpp_conn_t*, xmpp_stanza_t*, void*);
};
