// Against a real server: Prosody on 127.0.0.1:5222 with TLS from the test's
// own certificate authority, accounts alice and bob.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "ChildProcess.h"
#include "PhoneTempRoot.h"
#include "ProsodyServer.h"
#include "XmppPeer.h"
#include "XmppTestEnv.h"
#include "libxmpp.h"

namespace {

using namespace xmpptest;

// Gives each test its own Prosody with two accounts and opens library handles against it. Tests
// that need something changed on the server side do it through an XmppPeer.
class XmppProsody : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_root.ok());
        if (!m_server.start({{"alice", kAlicePass}, {"bob", kBobPass}})) {
            GTEST_SKIP() << m_server.why();
        }
        // Has to be set before a test opens a connection, so that the server's certificate can be
        // verified. The last argument replaces a value left by an earlier test.
        setenv("SSL_CERT_FILE", m_server.caFile().c_str(), 1);
    }
    void TearDown() override {
        // The library goes first, while the server is still there to talk to.
        xmpp_destroy();
        m_server.stop();
    }

    // Declared before m_server, which takes its directory from it.
    PhoneTempRoot m_root;
    phonetest::ProsodyServer m_server{m_root.path() + "/prosody"};
    // Handles outlive every test body, so a failed assertion leaves nothing
    // open on a dead stack frame for the destroy in TearDown.
    libxmpp_conn_t m_conn{};
    // For tests that need a second handle, either next to m_conn or after it.
    libxmpp_conn_t m_other{};
};

TEST_F(XmppProsody, GoodAccountOpensAndBadPasswordIsRefused) {
    xmpp_conn_info_t good = Info(kAlice, kAlicePass);
    libxmpp_conn_t& conn = m_conn;
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(0, xmpp_open(&conn, &good));
    // Returns once the server has answered: two fixed pauses of a second
    // would make it 2 s at least.
    EXPECT_LT(ElapsedMs(start), 2000);
    EXPECT_EQ(0, xmpp_errno(&conn));
    EXPECT_EQ(1, conn.conn_state);
    EXPECT_EQ(0x19871007u, conn.magic);
    EXPECT_EQ(0, xmpp_close(&conn));

    // The right account with a wrong password: the server is reached and its certificate accepted,
    // so the failure is the login itself, code 5 and not the connection error 2.
    xmpp_conn_info_t bad = Info(kAlice, "not-the-password");
    libxmpp_conn_t& refused = m_other;
    EXPECT_EQ(5, xmpp_open(&refused, &bad));
    // The error stays readable on the handle although the failed open has already released it.
    // Closing such a handle answers 1.
    EXPECT_EQ(5, xmpp_errno(&refused));
    EXPECT_STREQ("invalid account", xmpp_strerror(&refused));
    EXPECT_EQ(0u, refused.magic);  // released by the failed open
    EXPECT_EQ(1, xmpp_close(&refused));
}

TEST_F(XmppProsody, UnknownCertificateAuthorityFailsTheOpen) {
    // Replaces the authority set in SetUp by one that did not sign the server's certificate. The
    // next test's SetUp puts the right one back.
    setenv("SSL_CERT_FILE", m_server.otherCaFile().c_str(), 1);
    xmpp_conn_info_t info = Info(kAlice, kAlicePass);
    libxmpp_conn_t& conn = m_conn;
    EXPECT_EQ(2, xmpp_open(&conn, &info));
    EXPECT_STREQ("connection error", xmpp_strerror(&conn));
}

TEST_F(XmppProsody, OneWorkerServesTwoOpens) {
    xmpp_conn_info_t info = Info(kAlice, kAlicePass);
    libxmpp_conn_t& first = m_conn;
    libxmpp_conn_t& second = m_other;
    // The capture spans both opens, so a second start of the worker would show up in the same log.
    testing::internal::CaptureStderr();
    ASSERT_EQ(0, xmpp_open(&first, &info));
    // Remembered before the second open, to be compared with the worker after it.
    const pthread_t worker = ctx.worker;
    EXPECT_EQ(0x12345678u, ctx.state);
    ASSERT_EQ(0, xmpp_open(&second, &info));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(pthread_equal(worker, ctx.worker));
    const std::string started = "global context not initialized, initialize it first";
    const size_t at = log.find(started);
    ASSERT_NE(std::string::npos, at);
    // The search goes on one character past the first hit. Finding nothing there means that the
    // context was set up exactly once.
    EXPECT_EQ(std::string::npos, log.find(started, at + 1));
    EXPECT_NE(std::string::npos, log.find("xmpp thread begin"));
    EXPECT_EQ(0, xmpp_close(&first));
    EXPECT_EQ(0, xmpp_close(&second));
}

TEST_F(XmppProsody, DestroyThenOpenStartsANewWorker) {
    xmpp_conn_info_t info = Info(kAlice, kAlicePass);
    libxmpp_conn_t& conn = m_conn;
    ASSERT_EQ(0, xmpp_open(&conn, &info));
    // Called with the connection still open: destroy has to close the handle itself, stop the
    // worker and clear the shared state. A later close of that handle then answers 1.
    EXPECT_EQ(0, xmpp_destroy());
    EXPECT_EQ(0u, ctx.state);
    EXPECT_EQ(0u, conn.magic);  // destroy closed it
    EXPECT_EQ(1, xmpp_close(&conn));
    testing::internal::CaptureStderr();
    libxmpp_conn_t& again = m_other;
    ASSERT_EQ(0, xmpp_open(&again, &info));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(std::string::npos, log.find("global context not initialized, initialize it first"));
    EXPECT_EQ(0x12345678u, ctx.state);
    char* reply = nullptr;
    int length = 0;
    // A full round trip shows that the new worker really serves connections and not merely that
    // the state was set again.
    ASSERT_EQ(0, xmpp_request(&again, XMPP_REQ_ROSTER, &reply, &length));
    // The reply text belongs to the caller.
    free(reply);
    EXPECT_EQ(0, xmpp_close(&again));
}

TEST_F(XmppProsody, DoubleCloseAnswersOne) {
    xmpp_conn_info_t info = Info(kAlice, kAlicePass);
    libxmpp_conn_t& conn = m_conn;
    ASSERT_EQ(0, xmpp_open(&conn, &info));
    EXPECT_EQ(0, xmpp_close(&conn));
    EXPECT_EQ(1, xmpp_close(&conn));
    char* reply = nullptr;
    int length = 0;
    // A closed handle is refused with the same code as a second close.
    EXPECT_EQ(1, xmpp_request(&conn, XMPP_REQ_ROSTER, &reply, &length));
}

TEST_F(XmppProsody, RosterWithAPushFromASecondSession) {
    xmpp_conn_info_t info = Info(kAlice, kAlicePass);
    libxmpp_conn_t& conn = m_conn;
    ASSERT_EQ(0, xmpp_open(&conn, &info));
    Reply empty;
    // This first request does more than check the empty roster: a server sends roster pushes only
    // to sessions that have asked for the roster.
    ASSERT_EQ(0, xmpp_request(&conn, XMPP_REQ_ROSTER, &empty.text, &empty.length));
    EXPECT_NE(std::string::npos, empty.str().find("id=\"xmpp.client.roster.1\"")) << empty.str();
    EXPECT_NE(std::string::npos, empty.str().find("jabber:iq:roster"));
    // The length leaves out the terminating zero.
    EXPECT_EQ(static_cast<int>(strlen(empty.text)), empty.length);

    XmppPeer second;
    // The same account under another resource, so both sessions are online together and the change
    // made by one is pushed to the other.
    ASSERT_TRUE(second.connect(std::string(kAlice) + "/second", kAlicePass));
    ASSERT_TRUE(
        second.iq("<iq type='set' id='add1'><query xmlns='jabber:iq:roster'>"
                  "<item jid='bob@localhost' name='Bob'/></query></iq>"));
    // The push is delivered on its own, not as the answer to a request, so the test waits for it
    // before going on.
    ASSERT_TRUE(Pushes::Get().waitIq("bob@localhost"));

    Reply roster;
    ASSERT_EQ(0, xmpp_request(&conn, XMPP_REQ_ROSTER, &roster.text, &roster.length));
    // The push in between took no sequence number.
    EXPECT_NE(std::string::npos, roster.str().find("xmpp.client.roster.2"));
    EXPECT_NE(std::string::npos, roster.str().find("jid=\"bob@localhost\""));
    EXPECT_EQ(0, xmpp_close(&conn));
}

TEST_F(XmppProsody, VCardAndAvatarOfAContactAndOfTheAccount) {
    {
        // The inner block ends both peer sessions before the library logs in; the vCards stay on
        // the server.
        XmppPeer bob;
        ASSERT_TRUE(bob.connect(std::string(kBob) + "/peer", kBobPass));
        ASSERT_TRUE(
            bob.iq("<iq type='set' id='v1'><vCard xmlns='vcard-temp'><FN>Bob Builder</FN>"
                   "<PHOTO><TYPE>image/png</TYPE><BINVAL>iVBORw0KGgo=</BINVAL></PHOTO>"
                   "</vCard></iq>"));
        XmppPeer alice;
        ASSERT_TRUE(alice.connect(std::string(kAlice) + "/peer", kAlicePass));
        ASSERT_TRUE(
            alice.iq("<iq type='set' id='v2'><vCard xmlns='vcard-temp'><FN>Alice Desk</FN>"
                     "</vCard></iq>"));
    }
    xmpp_conn_info_t info = Info(kAlice, kAlicePass);
    libxmpp_conn_t& conn = m_conn;
    ASSERT_EQ(0, xmpp_open(&conn, &info));

    Reply vcard;
    // The last argument names whose vCard is wanted.
    ASSERT_EQ(0, xmpp_request(&conn, XMPP_REQ_VCARD, &vcard.text, &vcard.length, kBob));
    EXPECT_NE(std::string::npos, vcard.str().find("Bob Builder")) << vcard.str();
    EXPECT_NE(std::string::npos, vcard.str().find("xmpp.client.vcard.1"));

    Reply avatar;
    ASSERT_EQ(0, xmpp_request(&conn, XMPP_REQ_AVATAR, &avatar.text, &avatar.length, kBob));
    // The avatar comes back in one buffer: the type as a terminated string at the start, the
    // picture text at a fixed offset behind it.
    EXPECT_STREQ("image/png", avatar.text);
    EXPECT_STREQ("iVBORw0KGgo=", avatar.text + XMPP_AVATAR_TYPE_SIZE);
    // The length of the text as sent, still in base64: 12 characters, which would decode to 8
    // bytes.
    EXPECT_EQ(12, avatar.length);

    // 0x0C asks for the vCard and reads the answer as an avatar.
    Reply both;
    ASSERT_EQ(
        0, xmpp_request(&conn, XMPP_REQ_VCARD | XMPP_REQ_AVATAR, &both.text, &both.length, kBob));
    EXPECT_STREQ("image/png", both.text);

    // The account's own vCard has no photo: the vCard is there, the avatar is not.
    Reply own;
    // A null address asks for the account's own vCard.
    ASSERT_EQ(0, xmpp_request(&conn, XMPP_REQ_VCARD, &own.text, &own.length, nullptr));
    EXPECT_NE(std::string::npos, own.str().find("Alice Desk")) << own.str();
    Reply noPhoto;
    // The request itself is answered, but without a PHOTO there is nothing to return: code 7, with
    // the text null and the length 0.
    EXPECT_EQ(7, xmpp_request(&conn, XMPP_REQ_AVATAR, &noPhoto.text, &noPhoto.length, nullptr));
    EXPECT_EQ(nullptr, noPhoto.text);
    EXPECT_EQ(0, noPhoto.length);
    EXPECT_EQ(0, xmpp_close(&conn));
}

TEST_F(XmppProsody, PrivateStorageAddressBook) {
    {
        // Private storage belongs to the account, so the peer logs in as alice, the account that
        // reads it back below.
        XmppPeer peer;
        ASSERT_TRUE(peer.connect(std::string(kAlice) + "/peer", kAlicePass));
        ASSERT_TRUE(
            peer.iq("<iq type='set' id='p1'><query xmlns='jabber:iq:private'>"
                    "<contact_storage xmlns='bsft-private-storage'>"
                    "<contact name='Carol' number='2001'/></contact_storage></query></iq>"));
    }
    xmpp_conn_info_t info = Info(kAlice, kAlicePass);
    libxmpp_conn_t& conn = m_conn;
    ASSERT_EQ(0, xmpp_open(&conn, &info));
    Reply book;
    // The kind alone selects the stored element, so no address is passed.
    ASSERT_EQ(0, xmpp_request(&conn, XMPP_REQ_ADDRESSBOOK, &book.text, &book.length));
    EXPECT_NE(std::string::npos, book.str().find("bsft-private-storage")) << book.str();
    EXPECT_NE(std::string::npos, book.str().find("name=\"Carol\""));
    EXPECT_NE(std::string::npos, book.str().find("xmpp.client.addressbook.1"));
    EXPECT_EQ(0, xmpp_close(&conn));
}

TEST_F(XmppProsody, PresenceStatusReachesTheAccountsOtherSession) {
    xmpp_conn_info_t info = Info(kAlice, kAlicePass);
    libxmpp_conn_t& desk = m_conn;
    libxmpp_conn_t& other = m_other;
    ASSERT_EQ(0, xmpp_open(&desk, &info));
    ASSERT_EQ(0, xmpp_open(&other, &info));
    char* none = nullptr;
    int noneLength = 0;
    // The receiving session announces itself first, because a server passes presence on only to
    // sessions that are available.
    ASSERT_EQ(0, xmpp_request(&other, XMPP_REQ_PRESENCE, &none, &noneLength));
    ASSERT_EQ(0, xmpp_request(&desk, XMPP_REQ_PRESENCE, &none, &noneLength));
    EXPECT_EQ(nullptr, none);

    // Status 2 goes out as show away, text Away and priority -30.
    ASSERT_EQ(0, xmpp_request(&desk, XMPP_REQ_PRESENCE_STATUS, &none, &noneLength, 2));
    ASSERT_TRUE(Pushes::Get().waitPresence("<status>Away</status>"));
    bool found = false;
    // The wait only shows that the text arrived. This loop checks that show and priority came in
    // the same stanza.
    for (const std::string& p : Pushes::Get().presence()) {
        if (p.find("<status>Away</status>") != std::string::npos) {
            found = true;
            EXPECT_NE(std::string::npos, p.find("<show>away</show>")) << p;
            EXPECT_NE(std::string::npos, p.find("<priority>-30</priority>")) << p;
        }
    }
    EXPECT_TRUE(found);

    // 7 and -1 lie outside the known statuses and are refused with code 9, which also stays on the
    // handle.
    EXPECT_EQ(9, xmpp_request(&desk, XMPP_REQ_PRESENCE_STATUS, &none, &noneLength, 7));
    EXPECT_EQ(9, xmpp_errno(&desk));
    EXPECT_EQ(9, xmpp_request(&desk, XMPP_REQ_PRESENCE_STATUS, &none, &noneLength, -1));

    // Status 5 reaches the other session as unavailable.
    ASSERT_EQ(0, xmpp_request(&desk, XMPP_REQ_PRESENCE_STATUS, &none, &noneLength, 5));
    ASSERT_TRUE(Pushes::Get().waitPresence("type=\"unavailable\""));
    EXPECT_EQ(0, xmpp_close(&desk));
    EXPECT_EQ(0, xmpp_close(&other));
}

TEST(XmppSilentServer, OpenTimesOutWithSix) {
    PhoneTempRoot root;
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(fd, 0);
    int yes = 1;
    // Lets the bind succeed although connections of earlier tests on this port may still linger in
    // the kernel.
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(5222);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0) {
        close(fd);
        GTEST_SKIP() << "127.0.0.1:5222 is taken by another program; this test needs it";
    }
    ASSERT_EQ(0, listen(fd, 4));  // accepts connections and never says a word

    // The last value limits the open to about a second, which the bounds of 900 and 3000 ms below
    // check with some slack.
    xmpp_conn_info_t info = Info(kAlice, kAlicePass, 1);
    libxmpp_conn_t conn{};
    testing::internal::CaptureStderr();
    const auto start = std::chrono::steady_clock::now();
    // The kernel completes the TCP connection from the listen queue, so the connect works and it
    // is the missing XMPP answer that runs into the timeout.
    EXPECT_EQ(6, xmpp_open(&conn, &info));
    const long took = ElapsedMs(start);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_STREQ("operation timeout", xmpp_strerror(&conn));
    EXPECT_GE(took, 900);
    EXPECT_LT(took, 3000);
    EXPECT_NE(std::string::npos, log.find("open timeout"));
    // Ends the worker before the socket is closed and the local handle goes out of scope.
    EXPECT_EQ(0, xmpp_destroy());
    close(fd);
}

TEST(XmppNoServer, RefusedConnectionAndLogLevelOfTheSettings) {
    // A listener on this port would accept the connection, and the refusal expected below would
    // not come.
    if (phonetest::LoopbackPortOpen(5222)) {
        GTEST_SKIP() << "127.0.0.1:5222 is taken by another program; this test needs it free";
    }
    xmpp_conn_info_t info = Info(kAlice, kAlicePass, 5);
    // A level of 7 is not taken over; the context ends up with 3.
    info.log_level = 7;
    libxmpp_conn_t conn{};
    EXPECT_EQ(2, xmpp_open(&conn, &info));
    EXPECT_EQ(3, ctx.log_level);
    EXPECT_EQ(1, ctx.log_output);
    // The second open passes new settings to a context that is already running. Level 4 is taken
    // as it is, while an output of 5 becomes 2. Both apply although the open itself fails.
    info.log_output = 5;
    info.log_level = 4;
    EXPECT_EQ(2, xmpp_open(&conn, &info));
    EXPECT_EQ(4, ctx.log_level);
    EXPECT_EQ(2, ctx.log_output);
    EXPECT_EQ(0, xmpp_destroy());
}

}  // namespace
