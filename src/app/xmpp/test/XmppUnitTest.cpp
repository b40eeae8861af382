// What needs no server: texts, the log routine, argument checks, and the
// helpers that read ids, senders and avatar replies.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "PhoneTempRoot.h"
#include "XmppTestEnv.h"
#include "libxmpp.h"
#include "src/xmpp_internal.h"

namespace {

// The position in the table is the error code, so a new code needs its text at the same index and
// a higher loop bound.
TEST(XmppTexts, ErrorTextsByCode) {
    const char* const expected[] = {"none",
                                    "not connected",
                                    "connection error",
                                    "invalid request",
                                    "server reply error",
                                    "invalid account",
                                    "operation timeout",
                                    "internal error",
                                    "memory error",
                                    "invalid argument"};
    for (int code = 0; code <= 9; ++code) {
        libxmpp_conn_t conn{};
        conn.error = code;  // a handle that is not open reports its last code
        EXPECT_STREQ(expected[code], xmpp_strerror(&conn)) << code;
        EXPECT_EQ(code, xmpp_errno(&conn));
    }
    // 10 is one past the last known code and -1 one below the first; both get the fallback text,
    // so the code is never used as an unchecked index.
    libxmpp_conn_t odd{};
    odd.error = 10;
    EXPECT_STREQ("unknown error", xmpp_strerror(&odd));
    odd.error = -1;
    EXPECT_STREQ("unknown error", xmpp_strerror(&odd));
}

TEST(XmppTexts, StreamErrorTextsFollowTheConditions) {
    EXPECT_STREQ("Bad format", xmppc::StreamErrorText(XMPP_SE_BAD_FORMAT));
    EXPECT_STREQ("Connection timeout", xmppc::StreamErrorText(XMPP_SE_CONN_TIMEOUT));
    EXPECT_STREQ("invalid jabber ID", xmppc::StreamErrorText(XMPP_SE_INVALID_ID));
    EXPECT_STREQ("Not authorized", xmppc::StreamErrorText(XMPP_SE_NOT_AUTHORIZED));
    EXPECT_STREQ("System shutdown", xmppc::StreamErrorText(XMPP_SE_SYSTEM_SHUTDOWN));
    EXPECT_STREQ("XML not well formed", xmppc::StreamErrorText(XMPP_SE_XML_NOT_WELL_FORMED));
    // One past the last condition gives a fallback text, but a negative value gives null, which
    // callers must be ready for. A handle that was never opened, or a null one, has no stream
    // error and gives null too.
    EXPECT_STREQ("Unknown error", xmppc::StreamErrorText(XMPP_SE_XML_NOT_WELL_FORMED + 1));
    EXPECT_EQ(nullptr, xmppc::StreamErrorText(-1));
    libxmpp_conn_t closed{};
    EXPECT_EQ(nullptr, xmpp_strerror_internal(&closed));
    EXPECT_EQ(nullptr, xmpp_strerror_internal(nullptr));
}

TEST(XmppTexts, VersionAndPresenceTable) {
    EXPECT_STREQ("1.0.0.7", xmpp_get_version());
    struct Row {
        const char* status;
        const char* show;
        const char* priority;
    };
    const Row rows[7] = {{"AtDesk", nullptr, "-20"},       {"Chatty", "chat", nullptr},
                         {"Away", "away", "-30"},          {"Extended Away", "xa", "0"},
                         {"UserBusy(No IM)", "dnd", "98"}, {"Invisible", nullptr, nullptr},
                         {"Unknown", nullptr, nullptr}};
    // Each id must equal its index, so rows cannot be reordered. EXPECT_STREQ tells a null pointer
    // from an empty text: a null show or priority in a row must be null in the library's table as
    // well.
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(i, presence_state_set_t[i].id);
        EXPECT_STREQ(rows[i].status, presence_state_set_t[i].status);
        EXPECT_STREQ(rows[i].show, presence_state_set_t[i].show) << i;
        EXPECT_STREQ(rows[i].priority, presence_state_set_t[i].priority) << i;
    }
}

// The whole captured output is compared, so a stray debug or info line would fail the test. The
// file name passed in does not show up in the output; the line number and the function name do.
TEST(XmppLog, ThresholdThreeWritesOnlyWarningsAndErrors) {
    xmpp_log_set_print();
    xmpp_log_set_level(3);
    testing::internal::CaptureStderr();
    __xmpp_log(XMPP_LOG_DEBUG, "f.c", "fn", 10, "debug line %d", 1);
    __xmpp_log(XMPP_LOG_INFO, "f.c", "fn", 11, "info line %d", 2);
    __xmpp_log(XMPP_LOG_WARN, "f.c", "fn", 12, "warn line %d", 3);
    __xmpp_log(XMPP_LOG_ERROR, "f.c", "fn", 13, "error line %d", 4);
    __xmpp_log(XMPP_LOG_ERROR, "f.c", "fn", 14, nullptr);
    const std::string out = testing::internal::GetCapturedStderr();
    const std::string pid = std::to_string(getpid());
    EXPECT_EQ("[" + pid + "]\t*** LIBXMPP WARN\tlibxmpp:12\tfn() : warn line 3\n[" + pid +
                  "]\t!!! LIBXMPP ERROR\tlibxmpp:13\tfn() : error line 4\n",
              out);
}

TEST(XmppLog, DebugAndInfoMarkersAndTheLineBound) {
    xmpp_log_set_print();
    xmpp_log_set_level(1);
    testing::internal::CaptureStderr();
    __xmpp_log(XMPP_LOG_DEBUG, "f.c", "fn", 1, "d");
    __xmpp_log(XMPP_LOG_INFO, "f.c", "fn", 2, "i");
    __xmpp_log(XMPP_LOG_ERROR, "f.c", "fn", 3, "%s", std::string(3000, 'x').c_str());
    const std::string out = testing::internal::GetCapturedStderr();
    EXPECT_NE(std::string::npos, out.find("\t+++ LIBXMPP DEBUG\tlibxmpp:1\tfn() : d\n"));
    EXPECT_NE(std::string::npos, out.find("\t### LIBXMPP INFO\tlibxmpp:2\tfn() : i\n"));
    // The long message holds only x characters, so the last bracket is the one that opens its
    // line. The size from there includes the pid and the marker: the bound of 1023 covers the
    // whole line, and the 3000 characters are cut to what is left after the prefix.
    const size_t last = out.rfind('[');
    EXPECT_EQ(1023u + 1u, out.size() - last);  // 1023 characters and the newline
}

// The return value is the argument, not the level in force: 7 comes back as 7 while the level
// stays 2, and 0 comes back as 0 while the level becomes 3. The level and the output live in the
// global ctx, so what one test sets stays for the next.
TEST(XmppLog, SetLevelKeepsOutOfRangeAndZeroMeansThree) {
    EXPECT_EQ(2u, xmpp_log_set_level(2));
    EXPECT_EQ(2, ctx.log_level);
    EXPECT_EQ(7u, xmpp_log_set_level(7));
    EXPECT_EQ(2, ctx.log_level);
    EXPECT_EQ(0u, xmpp_log_set_level(0));
    EXPECT_EQ(3, ctx.log_level);
    xmpp_log_set_syslog();
    EXPECT_EQ(2, ctx.log_output);
    // Also puts the output back to printing, which tests that capture standard error depend on.
    xmpp_log_set_print();
    EXPECT_EQ(1, ctx.log_output);
}

// One argument is spoiled at a time while the rest stay valid, so each 9 has a single cause.
TEST(XmppOpen, MissingArgumentsAnswerNine) {
    xmpp_conn_info_t info = xmpptest::Info(xmpptest::kAlice, xmpptest::kAlicePass);
    libxmpp_conn_t conn{};
    EXPECT_EQ(9, xmpp_open(nullptr, &info));
    EXPECT_EQ(9, xmpp_open(&conn, nullptr));
    // The code is also stored in the handle when there is one, even though the open was refused.
    EXPECT_EQ(9, conn.error);
    info.jid = "";
    EXPECT_EQ(9, xmpp_open(&conn, &info));
    info.jid = nullptr;
    EXPECT_EQ(9, xmpp_open(&conn, &info));
    // Puts the account back, so that the null password alone is what the next call refuses.
    info.jid = xmpptest::kAlice;
    info.pass = nullptr;
    EXPECT_EQ(9, xmpp_open(&conn, &info));
    EXPECT_EQ(9, xmpp_errno(&conn));
    EXPECT_EQ(0u, ctx.state);  // no worker for a refused open
}

// A zeroed handle counts as not connected: close and request answer 1 instead of touching a
// connection, and close does the same for null. Destroy with nothing open is still a success.
TEST(XmppClose, NeverOpenedHandleAnswersOne) {
    libxmpp_conn_t conn{};
    EXPECT_EQ(1, xmpp_close(&conn));
    EXPECT_EQ(1, xmpp_close(nullptr));
    char* reply = nullptr;
    int length = 0;
    EXPECT_EQ(1, xmpp_request(&conn, XMPP_REQ_ROSTER, &reply, &length));
    EXPECT_EQ(0, xmpp_destroy());
}

// The expected seq is compared only when result is 0; the refused rows carry 0 as a filler.
struct SeqCase {
    const char* id;
    int result;
    int seq;
};

// An accepted id is the fixed prefix, a kind, a dot and then digits up to the end. A trailing
// letter, a missing number or a value above 2147483647 refuses the whole id rather than giving a
// partial number.
TEST(XmppReplyIds, SequenceIsReadWithinTheId) {
    const SeqCase cases[] = {
        {"xmpp.client.roster.1", 0, 1},
        {"xmpp.client.vcard.42", 0, 42},
        {"xmpp.client.presencestatus.2147483647", 0, 2147483647},
        {"xmpp.client.roster.2147483648", -1, 0},  // beyond an int
        {"xmpp.client.roster.", -1, 0},
        {"xmpp.client.roster", -1, 0},
        {"xmpp.client.roster.1x", -1, 0},
        {"xmpp.client.r", -1, 0},
        {"xmpp.client.", -1, 0},
        {"other.prefix.roster.1", -1, 0},
        {"", -1, 0},
        {"xmpp.client.a.b.7", -1, 0},  // the number follows the first dot after the kind
    };
    for (const SeqCase& c : cases) {
        int seq = 0;
        EXPECT_EQ(c.result, xmppc::ParseReplySeq(c.id, xmppc::kIdSize, &seq)) << c.id;
        if (c.result == 0) {
            EXPECT_EQ(c.seq, seq) << c.id;
        }
    }
    // Not read past the given length, even without a terminating zero.
    const char unterminated[] = {'x', 'm', 'p', 'p', '.', 'c', 'l', 'i', 'e',
                                 'n', 't', '.', 'r', 'o', 's', '.', '9', '9'};
    int seq = 0;
    // The array has 18 characters and ends in 99. A length of 17 leaves out the last 9, so the
    // result must be 9; 99 would mean that the parser read past its bound.
    EXPECT_EQ(0, xmppc::ParseReplySeq(unterminated, 17, &seq));
    EXPECT_EQ(9, seq);
    EXPECT_EQ(-1, xmppc::ParseReplySeq(nullptr, 10, &seq));
}

TEST(XmppReplyIds, AvatarTypeIsCutToThirtyOne) {
    char* buffer = nullptr;
    int length = 0;
    const std::string longType(40, 't');
    // The buffer is a type field of fixed size followed by the data, so the data starts at
    // XMPP_AVATAR_TYPE_SIZE however short the type is. The 40 characters are cut to 31 and a
    // terminating zero. The length counts the data only, here 4, and the caller frees the buffer.
    ASSERT_EQ(0, xmppc::BuildAvatarBuffer(longType.c_str(), "QUJD", &buffer, &length));
    EXPECT_EQ(std::string(31, 't'), std::string(buffer));
    EXPECT_STREQ("QUJD", buffer + XMPP_AVATAR_TYPE_SIZE);
    EXPECT_EQ(4, length);
    free(buffer);
    ASSERT_EQ(0, xmppc::BuildAvatarBuffer("image/png", "", &buffer, &length));
    EXPECT_STREQ("image/png", buffer);
    EXPECT_EQ(0, length);
    free(buffer);
}

// A null from is a reply that names no sender; a null to is a request made to the own account.
struct SenderCase {
    const char* from;
    const char* to;
    bool ok;
};

// Letter case does not matter. A request without a target accepts no sender, the bare account or
// exactly the own full address, but not another resource or the bare server name. A request to
// another account needs that address as the sender, and a missing sender passes only when the
// target is the own account.
TEST(XmppReplyIds, ReplySenderMustFitTheRequest) {
    const char* own = "alice@localhost/desk";
    const SenderCase cases[] = {
        {nullptr, nullptr, true},
        {"alice@localhost", nullptr, true},
        {"Alice@LocalHost", nullptr, true},
        {"alice@localhost/desk", nullptr, true},
        {"alice@localhost/other", nullptr, false},
        {"mallory@localhost", nullptr, false},
        {"localhost", nullptr, false},
        {nullptr, "alice@localhost", true},
        {"alice@localhost", "alice@localhost", true},
        {"bob@localhost", "bob@localhost", true},
        {"BOB@localhost", "bob@localhost", true},
        {nullptr, "bob@localhost", false},
        {"mallory@localhost", "bob@localhost", false},
        {"bob@localhost/x", "bob@localhost", false},
    };
    for (const SenderCase& c : cases) {
        EXPECT_EQ(c.ok, xmppc::SenderMatches(c.from, c.to, own))
            << (c.from ? c.from : "(none)") << " to " << (c.to ? c.to : "(self)");
    }
}

// Stricter than the reply check: the own full address, accepted there for a request without a
// target, is refused here. Only a push without a sender or from the bare account passes.
TEST(XmppReplyIds, RosterPushOnlyFromTheAccount) {
    const char* own = "alice@localhost/desk";
    EXPECT_TRUE(xmppc::RosterPushSenderOk(nullptr, own));
    EXPECT_TRUE(xmppc::RosterPushSenderOk("alice@localhost", own));
    EXPECT_FALSE(xmppc::RosterPushSenderOk("alice@localhost/desk", own));
    EXPECT_FALSE(xmppc::RosterPushSenderOk("mallory@localhost", own));
    EXPECT_FALSE(xmppc::RosterPushSenderOk("localhost", own));
}

struct DomainCase {
    const char* jid;
    bool loopback;
};

TEST(XmppTlsPolicy, OnlyThisHostGoesWithoutTls) {
    const DomainCase cases[] = {
        {"alice@localhost", true},
        {"alice@LOCALHOST/desk", true},
        {"alice@phone.localhost", true},
        {"alice@127.0.0.1", true},
        {"alice@127.8.9.10/r", true},
        {"alice@[::1]", true},
        {"localhost", true},
        {"alice@example.com", false},
        {"alice@localhost.example", false},
        {"alice@128.0.0.1", false},
        {"alice@10.0.0.1", false},
        {"alice@127.0.0", false},
        {"localhost@example.com", false},
        {"alice@notlocalhost", false},
    };
    for (const DomainCase& c : cases) {
        EXPECT_EQ(c.loopback, xmppc::IsLoopbackDomain(c.jid)) << c.jid;
    }
}

}  // namespace
