// Replies a real server cannot be made to send, from the scripted fake
// server on 127.0.0.1:5222 (no TLS: it is this host).
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "FakeXmppServer.h"
#include "PhoneTempRoot.h"
#include "XmppTestEnv.h"
#include "libxmpp.h"

namespace {

using namespace xmpptest;

// The fake server fills in {id} with the id of the request it answers, so one text serves any
// sequence number.
const char* const kRosterResult =
    "<iq type='result' id='{id}'><query xmlns='jabber:iq:roster'>"
    "<item jid='current@localhost'/></query></iq>";

// Starts the fake server with the rules and opens m_conn; leaves the test
// when the server could not start (skipped) or the open failed.
#define START_WITH(rules)                             \
    do {                                              \
        startWith(rules);                             \
        if (IsSkipped() || HasFatalFailure()) return; \
    } while (0)

// Each test scripts the fake server's replies, opens m_conn against it and then checks three
// things: the return codes, the library's log on stderr and the stanzas the server recorded.
class XmppFake : public testing::Test {
protected:
    // ASSERT_* and GTEST_SKIP only return from this function, not from the test that called it.
    // That is why tests go through START_WITH, which checks for both outcomes and leaves the test
    // body too.
    void startWith(const std::string& rules) {
        ASSERT_TRUE(m_root.ok());
        const std::string script =
            "{\"jid\": \"alice@localhost/fake\", \"rules\": [" + rules + "]}";
        if (!m_server.start(script)) {
            GTEST_SKIP() << m_server.why();
        }
        m_info = Info(kAlice, kAlicePass, 10, 2);
        ASSERT_EQ(0, xmpp_open(&m_conn, &m_info));
    }
    // Runs after failed and skipped tests as well. The library is destroyed first because it may
    // still hold m_conn, a member of this fixture, and its connection to the server.
    void TearDown() override {
        xmpp_destroy();
        m_server.stop();
    }
    // A rule for the roster query; nth 0 matches every one.
    static std::string Roster(int nth, const std::string& sends) {
        // Takes a comma-separated list of already quoted stanzas. Roster(2, Quote("x")) gives
        // {"name": "iq", "ns": "jabber:iq:roster", "type": "get", "nth": 2, "send": ["x"]}. An
        // empty string gives an empty send list, so the request is matched but never answered.
        return std::string("{\"name\": \"iq\", \"ns\": \"jabber:iq:roster\", \"type\": \"get\"") +
               (nth > 0 ? ", \"nth\": " + std::to_string(nth) : std::string()) + ", \"send\": [" +
               sends + "]}";
    }
    // Adds the quotes and escapes nothing. The XML must therefore use single quotes for its
    // attributes, and a line break has to be written as a JSON escape.
    static std::string Quote(const std::string& xml) { return "\"" + xml + "\""; }

    // Must stay declared before m_server, whose initializer reads its path.
    PhoneTempRoot m_root;
    phonetest::FakeXmppServer m_server{m_root.path() + "/fake"};
    xmpp_conn_info_t m_info{};
    libxmpp_conn_t m_conn{};
};

TEST_F(XmppFake, FirstRequestCarriesSequenceOne) {
    START_WITH(Roster(0, Quote(kRosterResult)));
    Reply reply;
    ASSERT_EQ(0, xmpp_request(&m_conn, XMPP_REQ_ROSTER, &reply.text, &reply.length));
    Reply second;
    ASSERT_EQ(0, xmpp_request(&m_conn, XMPP_REQ_ROSTER, &second.text, &second.length));
    std::vector<std::string> ids;
    for (const auto& s : m_server.received()) {
        // The log holds every stanza the server recorded, so only those with a query child are
        // counted as roster requests.
        if (s.child == "query") ids.push_back(s.id);
    }
    ASSERT_EQ(2u, ids.size());
    EXPECT_EQ("xmpp.client.roster.1", ids[0]);
    EXPECT_EQ("xmpp.client.roster.2", ids[1]);
}

TEST_F(XmppFake, LateReplyIsDroppedAndTheNextRequestIsUnaffected) {
    // The first request gets no reply and runs into its timeout. The second, with sequence 2, is
    // first sent {id-1}, that is xmpp.client.roster.1, and then its own reply, so the stale one
    // arrives while a request is waiting.
    START_WITH(Roster(1, "") + "," +
               Roster(2, Quote("<iq type='result' id='{id-1}'><query xmlns='jabber:iq:roster'>"
                               "<item jid='late@localhost'/></query></iq>") +
                             "," + Quote(kRosterResult)));
    Reply first;
    EXPECT_EQ(6, xmpp_request(&m_conn, XMPP_REQ_ROSTER, &first.text, &first.length));
    // A timed-out request leaves this flag set on the handle, and the next request must still
    // work.
    EXPECT_EQ(1, m_conn.request_timeout_flag);
    // Capturing starts after the timeout, so the log checked below comes from the second request
    // alone.
    testing::internal::CaptureStderr();
    Reply second;
    ASSERT_EQ(0, xmpp_request(&m_conn, XMPP_REQ_ROSTER, &second.text, &second.length));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(std::string::npos, second.str().find("current@localhost")) << second.str();
    EXPECT_EQ(std::string::npos, second.str().find("late@localhost"));
    EXPECT_NE(std::string::npos, log.find("discard old reply: seq: 1, current seq: 2")) << log;
}

TEST_F(XmppFake, ReplyWithALargerSequenceIsDropped) {
    // {id+1} turns xmpp.client.roster.1 into xmpp.client.roster.2, a number not yet handed out.
    // The correct reply follows in the same rule, so the request can only return 0 if it skipped
    // the first one and went on waiting.
    START_WITH(Roster(0, Quote("<iq type='result' id='{id+1}'><query xmlns='jabber:iq:roster'>"
                               "<item jid='future@localhost'/></query></iq>") +
                             "," + Quote(kRosterResult)));
    testing::internal::CaptureStderr();
    Reply reply;
    ASSERT_EQ(0, xmpp_request(&m_conn, XMPP_REQ_ROSTER, &reply.text, &reply.length));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(std::string::npos, reply.str().find("current@localhost"));
    EXPECT_NE(std::string::npos, log.find("invalid seq number: 2, current seq: 1")) << log;
}

TEST_F(XmppFake, ReplyFromAForeignSenderIsDropped) {
    // The id is the right one and only the sender is wrong, so the drop can't be put down to the
    // sequence check. Nothing else answers the first request, hence the timeout code 6. The second
    // rule shows that the connection stays usable.
    START_WITH(Roster(1, Quote("<iq type='result' id='{id}' from='mallory@localhost'>"
                               "<query xmlns='jabber:iq:roster'><item jid='evil@localhost'/>"
                               "</query></iq>")) +
               "," + Roster(2, Quote(kRosterResult)));
    testing::internal::CaptureStderr();
    Reply forged;
    EXPECT_EQ(6, xmpp_request(&m_conn, XMPP_REQ_ROSTER, &forged.text, &forged.length));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(nullptr, forged.text);
    EXPECT_NE(std::string::npos, log.find("from unexpected sender mallory@localhost dropped"))
        << log;
    Reply next;
    ASSERT_EQ(0, xmpp_request(&m_conn, XMPP_REQ_ROSTER, &next.text, &next.length));
    EXPECT_NE(std::string::npos, next.str().find("current@localhost"));
}

TEST_F(XmppFake, ReplyWithAnotherKindWordIsDropped) {
    // The id is written out so that its sequence number, 1, matches the request while the kind
    // word, vcard instead of roster, does not. Matching on the number alone would hand back the
    // empty query.
    START_WITH(Roster(1, Quote("<iq type='result' id='xmpp.client.vcard.1'>"
                               "<query xmlns='jabber:iq:roster'/></iq>") +
                             "," + Quote(kRosterResult)));
    Reply reply;
    ASSERT_EQ(0, xmpp_request(&m_conn, XMPP_REQ_ROSTER, &reply.text, &reply.length));
    EXPECT_NE(std::string::npos, reply.str().find("current@localhost"));
}

TEST_F(XmppFake, ErrorReplyAnswersFour) {
    START_WITH(Roster(0, Quote("<iq type='error' id='{id}'><error type='cancel'>"
                               "<item-not-found xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'/>"
                               "</error></iq>")));
    EXPECT_EQ(9, xmpp_request(&m_conn, XMPP_REQ_ROSTER, nullptr, nullptr));  // nowhere to put it
    Reply reply;
    // A value that no failing call would leave by chance: the 0 expected below proves that the
    // error path resets the length.
    reply.length = 99;
    EXPECT_EQ(4, xmpp_request(&m_conn, XMPP_REQ_ROSTER, &reply.text, &reply.length));
    EXPECT_EQ(nullptr, reply.text);
    EXPECT_EQ(0, reply.length);
    EXPECT_STREQ("server reply error", xmpp_strerror(&m_conn));
}

TEST_F(XmppFake, ServerRequestsAreAnsweredAndPushed) {
    // All of these go out in answer to the first roster query, with its reply last. The library
    // therefore meets a ping, a version query, a push from a foreign sender and a push without a
    // sender while a request is still waiting.
    START_WITH(
        Roster(
            1,
            Quote("<iq type='get' id='ping1' from='localhost'><ping xmlns='urn:xmpp:ping'/></iq>") +
                "," +
                Quote("<iq type='get' id='ver1' from='localhost'><query "
                      "xmlns='jabber:iq:version'/></iq>") +
                "," +
                Quote("<iq type='set' id='push-bad' from='mallory@localhost'><query "
                      "xmlns='jabber:iq:roster'><item jid='x@localhost'/></query></iq>") +
                "," +
                Quote("<iq type='set' id='push-ok'><query xmlns='jabber:iq:roster'><item "
                      "jid='new@localhost'/></query></iq>") +
                "," + Quote(kRosterResult)) +
        "," + Roster(2, Quote(kRosterResult)));
    Reply first;
    ASSERT_EQ(0, xmpp_request(&m_conn, XMPP_REQ_ROSTER, &first.text, &first.length));
    // The second round trip makes sure the answers sent before it arrived.
    Reply second;
    ASSERT_EQ(0, xmpp_request(&m_conn, XMPP_REQ_ROSTER, &second.text, &second.length));

    bool pong = false, versionError = false, pushAnswered = false, badAnswered = false;
    for (const auto& s : m_server.received()) {
        if (s.name != "iq") continue;
        // A ping is answered with an empty result addressed to its sender.
        if (s.id == "ping1") pong = s.type == "result" && s.to == "localhost" && s.child.empty();
        if (s.id == "ver1")
            versionError =
                s.type == "error" && s.xml.find("service-unavailable") != std::string::npos;
        if (s.id == "push-ok") pushAnswered = s.type == "result";
        // Counts an answer of any type, since a push from a foreign sender must get neither a
        // result nor an error.
        if (s.id == "push-bad") badAnswered = true;
    }
    EXPECT_TRUE(pong);
    EXPECT_TRUE(versionError);
    EXPECT_TRUE(pushAnswered);
    EXPECT_FALSE(badAnswered);

    const auto pushes = Pushes::Get().iq();
    // Substring search over the copy taken above. The ping is both answered and handed on, while
    // the refused version query and the foreign push must not show up.
    auto pushed = [&](const std::string& text) {
        for (const auto& p : pushes) {
            if (p.find(text) != std::string::npos) return true;
        }
        return false;
    };
    EXPECT_TRUE(pushed("urn:xmpp:ping"));
    EXPECT_TRUE(pushed("new@localhost"));
    EXPECT_FALSE(pushed("x@localhost"));
    EXPECT_FALSE(pushed("jabber:iq:version"));
}

TEST_F(XmppFake, AvatarTypeIsCutAndBinvalKeptAsSent) {
    const std::string type(40, 'T');
    // Written by hand because Roster() is tied to the roster namespace. Without an nth it answers
    // both requests below. The doubled backslash reaches the server as a JSON escape and becomes a
    // real line break inside BINVAL.
    START_WITH("{\"name\": \"iq\", \"ns\": \"vcard-temp\", \"send\": [" +
               Quote("<iq type='result' id='{id}' from='bob@localhost'><vCard "
                     "xmlns='vcard-temp'><PHOTO><TYPE>" +
                     type + "</TYPE><BINVAL>QUJD\\nREVG</BINVAL></PHOTO></vCard></iq>") +
               "]}");
    Reply avatar;
    ASSERT_EQ(0, xmpp_request(&m_conn, XMPP_REQ_AVATAR, &avatar.text, &avatar.length, kBob));
    // Of the 40 characters sent, 31 are kept.
    EXPECT_EQ(std::string(31, 'T'), std::string(avatar.text));
    // The picture text starts at a fixed offset, however long the type is.
    EXPECT_EQ("QUJD\nREVG", std::string(avatar.text + XMPP_AVATAR_TYPE_SIZE));
    // Counts the BINVAL text alone, without the type field: 4 characters, the line break and 4
    // more make 9.
    EXPECT_EQ(9, avatar.length);
    Reply vcard;
    ASSERT_EQ(0, xmpp_request(&m_conn, XMPP_REQ_VCARD | XMPP_REQ_AVATAR, &vcard.text, &vcard.length,
                              kBob));
    EXPECT_EQ(std::string(31, 'T'), std::string(vcard.text));
    bool kindVcard = false;
    for (const auto& s : m_server.received()) {
        // With both bits set the request goes out under the vcard kind word, as the second request
        // of this handle, though its answer is read as an avatar.
        if (s.id == "xmpp.client.vcard.2") kindVcard = s.to == kBob;
    }
    EXPECT_TRUE(kindVcard);
}

TEST_F(XmppFake, InvisibleStatusAndPresenceStanzas) {
    START_WITH(Roster(0, Quote(kRosterResult)));
    // Presence requests have no reply to wait for, so these stay unset and there is nothing to
    // free.
    char* none = nullptr;
    int noneLength = 0;
    ASSERT_EQ(0, xmpp_request(&m_conn, XMPP_REQ_PRESENCE_STATUS, &none, &noneLength, 5));
    ASSERT_EQ(0, xmpp_request(&m_conn, XMPP_REQ_PRESENCE, &none, &noneLength));
    ASSERT_EQ(0, xmpp_request(&m_conn, XMPP_REQ_PRESENCE_STATUS, &none, &noneLength, 0));
    // 0x40 is no request kind the library accepts. The refusal is returned and also kept on the
    // handle for xmpp_errno.
    EXPECT_EQ(3, xmpp_request(&m_conn, 0x40, &none, &noneLength));
    EXPECT_EQ(3, xmpp_errno(&m_conn));
    Reply reply;  // a round trip, so the presences above have arrived
    ASSERT_EQ(0, xmpp_request(&m_conn, XMPP_REQ_ROSTER, &reply.text, &reply.length));
    std::vector<phonetest::FakeStanza> presences;
    for (const auto& s : m_server.received()) {
        if (s.name == "presence") presences.push_back(s);
    }
    // Exactly three also means that neither the open nor the refused request sent a presence.
    // Status 5 goes out as unavailable, a plain presence carries no children, and status 0 becomes
    // AtDesk with priority -20.
    ASSERT_EQ(3u, presences.size());
    EXPECT_EQ(
        "<presence id=\"xmpp.client.presencestatus.1\" type=\"unavailable\"><show></show>"
        "<status>Invisible</status><priority></priority></presence>",
        presences[0].xml);
    EXPECT_EQ("<presence id=\"xmpp.client.presence.2\"></presence>", presences[1].xml);
    EXPECT_EQ(
        "<presence id=\"xmpp.client.presencestatus.3\"><show></show><status>AtDesk</status>"
        "<priority>-20</priority></presence>",
        presences[2].xml);
    // The refused kind still took a number: the roster went out as 5.
    EXPECT_NE(std::string::npos, reply.str().find("xmpp.client.roster.5"));
}

TEST_F(XmppFake, ServerEndingTheStreamLeavesTheHandleToTheCaller) {
    // Instead of a reply the server sends a stream error and the closing stream tag, which has to
    // end the wait with 1.
    START_WITH(Roster(
        0, Quote("<stream:error><system-shutdown xmlns='urn:ietf:params:xml:ns:xmpp-streams'/>"
                 "</stream:error></stream:stream>")));
    Reply reply;
    EXPECT_EQ(1, xmpp_request(&m_conn, XMPP_REQ_ROSTER, &reply.text, &reply.length));
    // The handle keeps its open mark after the stream is gone. Further requests answer 1, the
    // first close still succeeds, and only the second close finds nothing to close.
    EXPECT_EQ(0x19871007u, m_conn.magic);
    EXPECT_STREQ("System shutdown", xmpp_strerror_internal(&m_conn));
    EXPECT_EQ(1, xmpp_request(&m_conn, XMPP_REQ_ROSTER, &reply.text, &reply.length));
    EXPECT_EQ(0, xmpp_close(&m_conn));
    EXPECT_EQ(1, xmpp_close(&m_conn));
}

TEST_F(XmppFake, DestroyWakesAWaitingRequest) {
    START_WITH(Roster(0, ""));  // never answered
    // The long last value, against 2 in startWith, keeps the request waiting when the destroy
    // comes. The 10 s limit below then shows that the destroy ended the wait and not the request's
    // own timeout.
    xmpp_conn_info_t info = Info(kAlice, kAlicePass, 10, 30);
    libxmpp_conn_t slow{};
    ASSERT_EQ(0, xmpp_open(&slow, &info));
    // Written by the waiter thread and read only after join(), so it needs no lock. The -1 can't
    // be mistaken for a result of the call.
    int code = -1;
    const auto start = std::chrono::steady_clock::now();
    std::thread waiter([&] {
        char* reply = nullptr;
        int length = 0;
        code = xmpp_request(&slow, XMPP_REQ_ROSTER, &reply, &length);
    });
    // Destroy once the request is on the wire.
    for (int i = 0; i < 500; ++i) {
        bool sent = false;
        // m_conn has sent no request, so this id can only come from the slow handle, which counts
        // its own requests from 1.
        for (const auto& s : m_server.received()) sent = sent || s.id == "xmpp.client.roster.1";
        if (sent) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(0, xmpp_destroy());
    waiter.join();
    EXPECT_EQ(1, code);
    EXPECT_LT(ElapsedMs(start), 10000);
    // Destroy clears both handles, the one with a waiting request and the idle one.
    EXPECT_EQ(0u, slow.magic);
    EXPECT_EQ(0u, m_conn.magic);
}

TEST_F(XmppFake, KeepAliveSendsABarePresenceEveryIdleTimeout) {
    ASSERT_TRUE(m_root.ok());
    if (!m_server.start("{\"jid\": \"alice@localhost/fake\", \"rules\": []}")) {
        GTEST_SKIP() << m_server.why();
    }
    // The idle timeout has to be in the settings before the open, so this test starts the server
    // and opens the handle itself instead of using START_WITH.
    m_info = Info(kAlice, kAlicePass);
    m_info.idle_timeout = 1;
    ASSERT_EQ(0, xmpp_open(&m_conn, &m_info));
    int bare = 0;
    for (int i = 0; i < 500 && bare < 2; ++i) {  // the server's log, at most 5 s
        // received() returns the whole log each time, so the count starts over on every pass.
        bare = 0;
        for (const auto& s : m_server.received()) {
            // Comparing the whole text leaves out presences sent through xmpp_request, which carry
            // an id.
            if (s.name == "presence" && s.xml == "<presence></presence>") bare++;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_GE(bare, 2);
}

}  // namespace
