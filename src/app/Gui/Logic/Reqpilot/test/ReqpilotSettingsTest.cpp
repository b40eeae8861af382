// The URL prefix built from the line's settings, and the settings refused.
#include "ReqpilotTestEnv.h"
#include "app_log.h"

namespace reqtest {
namespace {

// The name becomes the test's suffix through the generator at the instantiation, so it has to be
// unique and made of letters, digits or underscores. The next four fields go into the
// configuration exactly as written; prefix is the complete text expected back.
struct PrefixCase {
    const char* name;
    const char* type;
    const char* host;
    int port;
    const char* user;
    const char* prefix;
};

// GoogleTest finds this overload by argument-dependent lookup; without it a failing case would be
// printed as raw bytes of the struct.
void PrintTo(const PrefixCase& c, std::ostream* os) { *os << c.name; }

class ReqpilotPrefixTest : public ReqpilotTest, public ::testing::WithParamInterface<PrefixCase> {};

TEST_P(ReqpilotPrefixTest, FollowsTheLineSettings) {
    const PrefixCase& c = GetParam();
    setLine(c.type, c.host, c.port, c.user);
    CReqpilot* pilot = CReqpilot::GetInstance();
    ASSERT_NE(nullptr, pilot);
    ASSERT_TRUE(pilot->GetUserInfo(0));
    EXPECT_STREQ(c.prefix, pilot->GetURLPrefix());
    // This command stays on the stack because it is only asked for its relative URL and never
    // handed to the library, which deletes the commands it is given.
    TestCmd cmd(1, XSI_ACTION_GET, "services/dnd");
    EXPECT_EQ(std::string(c.prefix) + "services/dnd",
              static_cast<const char*>(pilot->GetFullURL(&cmd)));
}

// The rows cover a port of 0, which becomes 80 for http and 443 for https; an upper-case type,
// which comes out in lower case; and one trailing slash or backslash of the host, which is dropped
// before the port is appended. In the user id '+' and '@' stay, while '/' turns into %2F, '?' into
// %3F, '#' into %23 and a space into %20.
INSTANTIATE_TEST_SUITE_P(
    Prefixes, ReqpilotPrefixTest,
    ::testing::Values(
        PrefixCase{"Plain", "http", "xsi.test", 8080, "u1",
                   "http://xsi.test:8080/com.broadsoft.xsi-actions/v2.0/user/u1/"},
        PrefixCase{"HttpPortZero", "http", "xsi.test", 0, "u1",
                   "http://xsi.test:80/com.broadsoft.xsi-actions/v2.0/user/u1/"},
        PrefixCase{"HttpsPortZero", "https", "xsi.test", 0, "u1",
                   "https://xsi.test:443/com.broadsoft.xsi-actions/v2.0/user/u1/"},
        PrefixCase{"HttpsOwnPort", "https", "xsi.test", 8443, "u1",
                   "https://xsi.test:8443/com.broadsoft.xsi-actions/v2.0/user/u1/"},
        PrefixCase{"UpperCaseType", "HTTPS", "xsi.test", 0, "u1",
                   "https://xsi.test:443/com.broadsoft.xsi-actions/v2.0/user/u1/"},
        PrefixCase{"TrailingSlash", "http", "xsi.test/", 80, "u1",
                   "http://xsi.test:80/com.broadsoft.xsi-actions/v2.0/user/u1/"},
        PrefixCase{"TrailingBackslash", "http", "xsi.test\\", 80, "u1",
                   "http://xsi.test:80/com.broadsoft.xsi-actions/v2.0/user/u1/"},
        PrefixCase{"UserIdWithDomain", "http", "xsi.test", 80, "2405550101+1@xsi.test",
                   "http://xsi.test:80/com.broadsoft.xsi-actions/v2.0/user/2405550101+1@xsi.test/"},
        // A user id cannot end the path segment or start a query.
        PrefixCase{"UserIdEscaped", "http", "xsi.test", 80, "a/b?c#d e",
                   "http://xsi.test:80/com.broadsoft.xsi-actions/v2.0/user/a%2Fb%3Fc%23d%20e/"}),
    [](const ::testing::TestParamInfo<PrefixCase>& info) { return std::string(info.param.name); });

class ReqpilotSchemeRefusedTest : public ReqpilotTest,
                                  public ::testing::WithParamInterface<const char*> {};

// The host and port are those of the running fixture server, so a request that slipped through
// would reach it and show up in its log.
TEST_P(ReqpilotSchemeRefusedTest, FailsTheRequestWithALogLine) {
    setLine(GetParam(), "127.0.0.1", m_server.port());
    EXPECT_EQ(REQPILOT_FAILED, start(new TestCmd(1, XSI_ACTION_POST, "calls/new", "<c/>")));
    // The journal is read without waiting: the failure report and the deletion must both have
    // happened by the time start returns. The empty bodyPath shows that the refusal came before
    // WriteRequestBody, although this POST has a body.
    const CmdEvents e = journal().get(1);
    EXPECT_EQ(std::vector<int>{REQPILOT_ERR_NOT_BUILT}, e.failures);
    EXPECT_EQ(1, e.deleted);
    EXPECT_EQ("", e.bodyPath);
    bool logged = false;
    for (const auto& line : applog::captured()) {
        if (line.module == 41 && line.text.find("is neither http nor https") != std::string::npos) {
            logged = true;
        }
    }
    EXPECT_TRUE(logged);
    ASSERT_TRUE(waitAllEnded());
    EXPECT_TRUE(m_server.requests().empty());
}

INSTANTIATE_TEST_SUITE_P(Schemes, ReqpilotSchemeRefusedTest,
                         ::testing::Values("", "ftp", "file", "http://", "httpx"));

TEST_F(ReqpilotTest, HttpsIsSpokenToTheServer) {
    // The fixture server speaks plain HTTP: a TLS client cannot get through
    // its handshake, so the failure shows the request went out over TLS.
    setLine("https", "127.0.0.1", m_server.port());
    ASSERT_EQ(REQPILOT_STARTED, start(new TestCmd(1, XSI_ACTION_GET, "profile")));
    ASSERT_TRUE(waitAllEnded());
    const CmdEvents e = journal().get(1);
    ASSERT_EQ(1u, e.failures.size());
    EXPECT_NE(0, e.failures[0]);
    EXPECT_TRUE(e.answers.empty());
    // Handshake bytes may leave some entry in the plain server's log, so the check is that no GET
    // was understood, not that the log is empty.
    for (const auto& r : m_server.requests()) EXPECT_NE("GET", r.method);
}

// The manual values show in the prefix at once, with the host's trailing slash cut and port 81
// appended. Starting a request reads the line's settings again. If the manual ones survived, the
// request would go to elsewhere.test and the fixture server's log would not hold its one entry.
TEST_F(ReqpilotTest, SetUserInfoHoldsOnlyUntilTheNextRequest) {
    Reqpilot_SetUserInfo("manual", "manual-pw", "http://elsewhere.test/", 81);
    CReqpilot* pilot = CReqpilot::GetInstance();
    ASSERT_NE(nullptr, pilot);
    EXPECT_STREQ("http://elsewhere.test:81/com.broadsoft.xsi-actions/v2.0/user/manual/",
                 pilot->GetURLPrefix());
    ASSERT_EQ(REQPILOT_STARTED, start(new TestCmd(1, XSI_ACTION_GET, "profile")));
    ASSERT_TRUE(waitAllEnded());
    const auto log = m_server.requests();
    ASSERT_EQ(1u, log.size());
    EXPECT_EQ(prefixPath() + "profile", log[0].path);
    EXPECT_EQ(kUserId, log[0].authUser);
}

TEST_F(ReqpilotTest, TemporalDirPathHoldsTheRequestFiles) {
    CReqpilot* pilot = CReqpilot::GetInstance();
    ASSERT_NE(nullptr, pilot);
    pilot->SetTemporalDirPath("/var/xsi");
    // The slow request occupies the worker, so the POST behind it stays pending and its body file
    // can still be inspected. Without the delay the file might be gone before it is read.
    holdWorker("slow", 400);
    ASSERT_EQ(REQPILOT_STARTED, start(new TestCmd(1, XSI_ACTION_GET, "slow")));
    ASSERT_EQ(REQPILOT_STARTED, start(new TestCmd(2, XSI_ACTION_POST, "calls/new", "<b/>")));
    const std::string path = journal().get(2).bodyPath;
    // rfind with start position 0 tests for a prefix: it gives 0 when the path begins with the
    // text and npos otherwise.
    EXPECT_EQ(0u, path.rfind("/var/xsi/xsiaction.", 0)) << path;
    bool exists = false;
    EXPECT_EQ("<b/>", readPhone(path, &exists));
    EXPECT_TRUE(exists);
    ASSERT_TRUE(waitAllEnded());
    // Only the existence flag matters here: the body file must be removed once its request has
    // ended.
    readPhone(path, &exists);
    EXPECT_FALSE(exists);
}

}  // namespace
}  // namespace reqtest
