// The four methods against the fixture server with Basic credentials.
#include <algorithm>

#include "ReqpilotTestEnv.h"
#include "app_log.h"

namespace reqtest {
namespace {

// One row for each HTTP method; the same test body runs for all four.
struct MethodCase {
    int method;
    const char* http;
    const char* body;   // what the command writes
    const char* reply;  // what the server answers
};

// GoogleTest finds this by its name and argument types and prints "POST" in a failure message
// instead of the raw bytes of the struct.
void PrintTo(const MethodCase& c, std::ostream* os) { *os << c.http; }

class ReqpilotMethodTest : public ReqpilotTest, public ::testing::WithParamInterface<MethodCase> {};

TEST_P(ReqpilotMethodTest, ArrivesUnderThePrefixWithTheCredentialsAndAnswers) {
    const MethodCase& c = GetParam();
    requireCredentials();
    phonetest::FixtureRule answer;
    // The rule is tied to the path, the method and the credentials, so an answer shows that all of
    // them arrived as set.
    answer.path = prefixPath() + "services/callforwardingalways";
    answer.method = c.http;
    answer.user = kUserId;
    answer.password = kPassword;
    answer.withBody(c.reply);
    ASSERT_TRUE(m_server.setRule(answer));

    ASSERT_EQ(REQPILOT_STARTED,
              start(new TestCmd(1, c.method, "services/callforwardingalways", c.body)));
    ASSERT_TRUE(waitAllEnded());

    const auto log = m_server.requests();
    // Exactly one request: the credentials are not first refused and then sent again.
    ASSERT_EQ(1u, log.size());
    EXPECT_EQ(c.http, log[0].method);
    EXPECT_EQ(prefixPath() + "services/callforwardingalways", log[0].path);
    EXPECT_EQ(kUserId, log[0].authUser);
    EXPECT_TRUE(log[0].authOk);
    EXPECT_EQ(200, log[0].status);

    const CmdEvents e = journal().get(1);
    EXPECT_TRUE(e.failures.empty());
    ASSERT_EQ(1u, e.answers.size());
    EXPECT_EQ(1, e.deleted);
    if (c.method == XSI_ACTION_DELETE) {
        // No body file: the answer path is the fixed "no file" text.
        EXPECT_EQ("null", e.answerPaths[0]);
        EXPECT_EQ("", e.bodyPath);
        EXPECT_EQ("", e.answers[0]);
    } else {
        // A GET's answer is downloaded to its file, while for POST and PUT MyDeliver writes the
        // answer over the sent body; the command reads both in the same way.
        EXPECT_EQ(c.reply, e.answers[0]);
    }
    // The server must have had the command's body, although the file holds the reply by the time
    // of the report.
    if (c.method == XSI_ACTION_POST || c.method == XSI_ACTION_PUT) {
        EXPECT_EQ(c.body, log[0].body);
        EXPECT_EQ("application/xml; charset=UTF-8", log[0].header("content-type"));
    }
    // The body file and the answer file are gone once the command has it.
    EXPECT_TRUE(requestFiles().empty());
}

// The last argument names each case by its HTTP method, so a failure reads as ".../PUT" and not as
// an index. The DELETE row's reply is expected not to reach the command.
INSTANTIATE_TEST_SUITE_P(
    Methods, ReqpilotMethodTest,
    ::testing::Values(
        MethodCase{XSI_ACTION_POST, "POST", "<CallForwardingAlways><active>true</active>",
                   "<posted/>"},
        MethodCase{XSI_ACTION_GET, "GET", "", "<CallForwardingAlways><active>false</active>"},
        MethodCase{XSI_ACTION_PUT, "PUT", "<CallForwardingAlways><active>false</active>", "<put/>"},
        MethodCase{XSI_ACTION_DELETE, "DELETE", "", "ignored"}),
    [](const ::testing::TestParamInfo<MethodCase>& info) { return std::string(info.param.http); });

// MyDeliver passes the transfer's error type on unchanged, and for refused credentials that is the
// number 401 itself.
TEST_F(ReqpilotTest, RefusedCredentialsReachTheCommandAs401) {
    requireCredentials();
    // Comes after requireCredentials, so the server still expects the right password while the
    // line now holds a wrong one.
    setLine("http", "127.0.0.1", m_server.port(), kUserId, "wrong-password");
    ASSERT_EQ(REQPILOT_STARTED, start(new TestCmd(1, XSI_ACTION_GET, "profile")));
    ASSERT_TRUE(waitAllEnded());
    const CmdEvents e = journal().get(1);
    EXPECT_EQ(std::vector<int>{401}, e.failures);
    EXPECT_TRUE(e.answers.empty());
    EXPECT_EQ(1, e.deleted);
    EXPECT_TRUE(requestFiles().empty());
}

// Unlike a 401, a status of 500 reaches the command as TA_HTTP_ERROR and not as its number.
TEST_F(ReqpilotTest, ServerErrorIsTheTransfersErrorType) {
    phonetest::FixtureRule rule;
    rule.path = prefixPath() + "services/dnd";
    rule.status = 500;
    ASSERT_TRUE(m_server.setRule(rule));
    ASSERT_EQ(REQPILOT_STARTED, start(new TestCmd(1, XSI_ACTION_PUT, "services/dnd", "<x/>")));
    ASSERT_TRUE(waitAllEnded());
    EXPECT_EQ(std::vector<int>{NS_TA::TA_HTTP_ERROR}, journal().get(1).failures);
    EXPECT_TRUE(requestFiles().empty());
}

// The request has to succeed first: the answer shows that the password was in use while the lines
// were logged.
TEST_F(ReqpilotTest, NoLogLineCarriesThePassword) {
    requireCredentials();
    ASSERT_EQ(REQPILOT_STARTED, start(new TestCmd(1, XSI_ACTION_POST, "calls/new", "<c/>")));
    ASSERT_TRUE(waitAllEnded());
    ASSERT_EQ(1u, journal().get(1).answers.size());
    const auto lines = applog::captured();
    ASSERT_FALSE(lines.empty());
    // Makes sure the line with the request's URI is among those searched, as a search that missed
    // it would prove little.
    bool sawUri = false;
    for (const auto& line : lines) {
        EXPECT_EQ(std::string::npos, line.text.find(kPassword)) << "a log line carries it";
        // A result of 0 means the line begins with this text.
        if (line.text.find("CReqpilot::DoAction: uri(") == 0) sawUri = true;
    }
    EXPECT_TRUE(sawUri);
    EXPECT_TRUE(applog::capturedContains(41, "CReqpilot::GetUserInfo(int nLineID = 0)\n"));
    EXPECT_TRUE(applog::capturedContains(41, "Reqpilot:TaskAction_ExecAction\n"));
}

TEST_F(ReqpilotTest, LaterLinesReadTheirOwnSettings) {
    requireCredentials();
    setLine("http", "127.0.0.1", m_server.port(), "other-user", kPassword, 2);
    phonetest::FixtureRule rule;
    rule.path = "/com.broadsoft.xsi-actions/v2.0/user/other-user/*";
    rule.user = "other-user";
    rule.password = kPassword;
    ASSERT_TRUE(m_server.setRule(rule));
    // The last argument is the line id, which picks the settings that GetUserInfo reads.
    ASSERT_EQ(REQPILOT_STARTED, start(new TestCmd(1, XSI_ACTION_GET, "profile"), "", nullptr, 2));
    ASSERT_TRUE(waitAllEnded());
    const auto log = m_server.requests();
    ASSERT_EQ(1u, log.size());
    EXPECT_EQ("/com.broadsoft.xsi-actions/v2.0/user/other-user/profile", log[0].path);
    EXPECT_TRUE(log[0].authOk);
}

}  // namespace
}  // namespace reqtest
