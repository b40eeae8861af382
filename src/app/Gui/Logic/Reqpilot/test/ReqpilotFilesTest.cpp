// Request files: one private file per request, the bound on pending
// requests, and requests that are never built.
#include <sys/stat.h>

#include <set>

#include "ReqpilotTestEnv.h"
#include "app_log.h"
#include "orl_root.h"

namespace reqtest {
namespace {

// Holds 31 requests pending at once, one slow GET and 30 uploads, and checks that each upload
// sends its own body and gets its own answer.
TEST_F(ReqpilotTest, MorePendingThanTwentyOneAllKeepTheirOwnBodies) {
    const int kRequests = 30;
    holdWorker("slow", 500);
    ASSERT_EQ(REQPILOT_STARTED, start(new TestCmd(0, XSI_ACTION_GET, "slow")));
    for (int i = 1; i <= kRequests; ++i) {
        // Each path has its own numbered answer, so a mixed-up file would show as a wrong number
        // in the answer or in the body received.
        phonetest::FixtureRule answer;
        answer.path = prefixPath() + "calls/" + std::to_string(i);
        answer.withBody("<answer n=\"" + std::to_string(i) + "\"/>");
        ASSERT_TRUE(m_server.setRule(answer));
        const std::string body = "<call n=\"" + std::to_string(i) + "\"/>";
        ASSERT_EQ(REQPILOT_STARTED, start(new TestCmd(i, i % 2 ? XSI_ACTION_POST : XSI_ACTION_PUT,
                                                      "calls/" + std::to_string(i), body)));
    }
    EXPECT_EQ(kRequests + 1, CReqpilot::GetInstance()->GetPendingCount());
    // A set drops duplicates, so its size falls below 30 as soon as two uploads share a path.
    std::set<std::string> paths;
    for (int i = 1; i <= kRequests; ++i) paths.insert(journal().get(i).bodyPath);
    EXPECT_EQ(static_cast<size_t>(kRequests), paths.size()) << "two requests share a file";
    // One file per request (the running download's partial file aside).
    size_t requestOwn = 0;
    for (const std::string& name : requestFiles()) {
        if (name.find("/xsiaction_cmd") != std::string::npos) ++requestOwn;
    }
    // The one beyond the 30 uploads is the slow GET's answer file.
    EXPECT_EQ(static_cast<size_t>(kRequests + 1), requestOwn);
    ASSERT_TRUE(waitAllEnded());

    std::map<std::string, std::string> received;
    // Keyed by path, so the order in which the requests arrive does not matter.
    for (const auto& r : m_server.requests()) received[r.path] = r.body;
    for (int i = 1; i <= kRequests; ++i) {
        const std::string n = std::to_string(i);
        EXPECT_EQ("<call n=\"" + n + "\"/>", received[prefixPath() + "calls/" + n]) << i;
        const CmdEvents e = journal().get(i);
        ASSERT_EQ(1u, e.answers.size()) << i;
        EXPECT_EQ("<answer n=\"" + n + "\"/>", e.answers[0]) << i;
    }
    EXPECT_TRUE(requestFiles().empty());
}

// Tag 0 is the slow GET, so the loop from 1 fills the list exactly to REQPILOT_MAX_PENDING; the
// next request is the first one over.
TEST_F(ReqpilotTest, RequestsBeyondTheBoundAreRefused) {
    holdWorker("slow", 800);
    ASSERT_EQ(REQPILOT_STARTED, start(new TestCmd(0, XSI_ACTION_GET, "slow")));
    for (int i = 1; i < REQPILOT_MAX_PENDING; ++i) {
        ASSERT_EQ(REQPILOT_STARTED, start(new TestCmd(i, XSI_ACTION_DELETE, "d"))) << i;
    }
    const int over = REQPILOT_MAX_PENDING;
    EXPECT_EQ(REQPILOT_REFUSED, start(new TestCmd(over, XSI_ACTION_POST, "p", "<p/>")));
    EXPECT_EQ(std::vector<int>{REQPILOT_ERR_NOT_BUILT}, journal().get(over).failures);
    EXPECT_EQ(1, journal().get(over).deleted);
    // The refusal comes before a body file is made, so the command never saw a path.
    EXPECT_EQ("", journal().get(over).bodyPath);
    EXPECT_TRUE(applog::capturedContains(
        41, "CReqpilot::DoAction: 64 requests pending, the request is refused.\n"));
    // Cancelled requests hold their place until their transfers end.
    Reqpilot_CancelAllRequest();
    // The cancelled commands are gone but their metas are still listed, so the list counts as
    // full. After waitAllEnded the same kind of request is accepted.
    EXPECT_EQ(REQPILOT_REFUSED, start(new TestCmd(over + 1, XSI_ACTION_GET, "g")));
    ASSERT_TRUE(waitAllEnded());
    EXPECT_EQ(REQPILOT_STARTED, start(new TestCmd(over + 2, XSI_ACTION_GET, "g")));
    ASSERT_TRUE(waitAllEnded());
    EXPECT_EQ(1u, journal().get(over + 2).answers.size());
}

TEST_F(ReqpilotTest, RequestFilesArePrivate) {
    holdWorker("slow", 300);
    ASSERT_EQ(REQPILOT_STARTED, start(new TestCmd(1, XSI_ACTION_GET, "slow")));
    ASSERT_EQ(REQPILOT_STARTED, start(new TestCmd(2, XSI_ACTION_POST, "p", "<p/>")));
    const std::string body = journal().get(2).bodyPath;
    const std::string folder = body.substr(0, body.rfind('/'));
    // rfind with position 0 looks at the start of the string alone, so a result of 0 means the
    // folder begins with this text.
    EXPECT_EQ(0u, folder.rfind("/tmp/xsiaction.", 0)) << folder;
    struct stat st;
    ASSERT_EQ(0, stat(phoneRealPath(folder).c_str(), &st));
    // Mode 0700 comes from mkdtemp for the folder, and 0600 from mkstemp for the file below.
    EXPECT_EQ(0700u, st.st_mode & 0777u);
    EXPECT_EQ(0u, body.rfind(folder + "/xsiaction_cmd", 0)) << body;
    ASSERT_EQ(0, stat(phoneRealPath(body).c_str(), &st));
    EXPECT_EQ(0600u, st.st_mode & 0777u);
    // The GET's answer file is its own too.
    EXPECT_NE(journal().get(1).bodyPath, body);
    ASSERT_TRUE(waitAllEnded());
}

// The file exists before the command fails to write it, which is why the log can name it. It must
// be removed again and nothing sent.
TEST_F(ReqpilotTest, ABodyNotWrittenFailsTheRequest) {
    TestCmd* cmd = new TestCmd(1, XSI_ACTION_POST, "p", "<p/>");
    cmd->m_bWriteOk = false;
    EXPECT_EQ(REQPILOT_FAILED, start(cmd));
    const CmdEvents e = journal().get(1);
    EXPECT_EQ(std::vector<int>{REQPILOT_ERR_NOT_BUILT}, e.failures);
    EXPECT_EQ(1, e.deleted);
    EXPECT_TRUE(applog::capturedContains(
        41, "CReqpilot(SaveRequestCmdToFile) failed(" + e.bodyPath + ").\n"));
    EXPECT_TRUE(requestFiles().empty());
    EXPECT_TRUE(m_server.requests().empty());
}

TEST_F(ReqpilotTest, UnknownMethodIsRefused) {
    // 0 and 5 lie on either side of the valid methods 1 to 4. Adding 10 gives the tags 10, 15 and
    // 9, which keeps the journal entries apart.
    for (int method : {0, 5, -1}) {
        EXPECT_EQ(REQPILOT_REFUSED, start(new TestCmd(method + 10, method, "x"))) << method;
        EXPECT_EQ(std::vector<int>{REQPILOT_ERR_NOT_BUILT}, journal().get(method + 10).failures);
        EXPECT_EQ(1, journal().get(method + 10).deleted);
    }
    int id = 0;
    // With no command there is nobody to report to; the result and the id of -1 are the whole
    // answer.
    EXPECT_EQ(REQPILOT_REFUSED, Reqpilot_DoAction(nullptr, "", id, 0));
    EXPECT_EQ(-1, id);
    EXPECT_TRUE(requestFiles().empty());
}

// A DELETE has no body file, and its answer path is the text "null". That text must not turn into
// a real file, either in the working directory or in /tmp.
TEST_F(ReqpilotTest, DeleteWritesNoFile) {
    holdWorker("slow", 200);
    ASSERT_EQ(REQPILOT_STARTED, start(new TestCmd(1, XSI_ACTION_DELETE, "slow")));
    EXPECT_EQ("", journal().get(1).bodyPath);
    EXPECT_TRUE(requestFiles().empty());
    ASSERT_TRUE(waitAllEnded());
    // Starts as true, so the check passes only if readPhone clears it.
    bool exists = true;
    readPhone("null", &exists);
    EXPECT_FALSE(exists);
    readPhone("/tmp/null", &exists);
    EXPECT_FALSE(exists);
    EXPECT_EQ(1u, journal().get(1).answers.size());
}

}  // namespace
}  // namespace reqtest
