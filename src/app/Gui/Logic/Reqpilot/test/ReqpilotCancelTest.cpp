// Cancels, network losses, and commands that cancel from their own report.
#include "ReqpilotTestEnv.h"
#include "app_log.h"
#include "device_testing.h"
#include "orl_testing.h"

namespace reqtest {
namespace {

// Sends the change through the GUI thread's message queue and pumps until it is idle, so the
// handler has run when this returns.
void postNetworkChange(WPARAM state) {
    ASSERT_TRUE(msgPostMsgToThread(msgGetThreadByName(ORL_GUI_THREAD_NAME),
                                   BROAD_MSG_NETWORK_CHANGE, state, 0));
    orl::pumpUntilIdle();
}

// Tags 2 and 4 form the cancelled group and 1 and 3 the spared one, with both groups interleaved
// in the pending list.
TEST_F(ReqpilotTest, GroupCancelSparesTheOtherRequests) {
    // The slow GET goes first and keeps the later requests waiting, so they are still pending when
    // the cancel comes.
    holdWorker("slow", 500);
    ASSERT_EQ(REQPILOT_STARTED, start(new TestCmd(1, XSI_ACTION_GET, "slow"), "other"));
    ASSERT_EQ(REQPILOT_STARTED, start(new TestCmd(2, XSI_ACTION_POST, "a", "<a/>"), "forward"));
    ASSERT_EQ(REQPILOT_STARTED, start(new TestCmd(3, XSI_ACTION_PUT, "b", "<b/>"), "other"));
    ASSERT_EQ(REQPILOT_STARTED, start(new TestCmd(4, XSI_ACTION_DELETE, "c"), "forward"));
    Reqpilot_CancelGroupRequest("forward");
    // The cancelled commands are gone at once, without a report.
    for (int tag : {2, 4}) {
        EXPECT_EQ(1, journal().get(tag).deleted) << tag;
    }
    // Checked before anything is pumped: the cancel itself deletes the commands, without a report.
    EXPECT_EQ(0, journal().reportCount());
    ASSERT_TRUE(waitAllEnded());
    for (int tag : {2, 4}) {
        const CmdEvents e = journal().get(tag);
        EXPECT_TRUE(e.failures.empty() && e.answers.empty()) << tag;
        // Checked again after the transfers ended, since their callbacks find the metas with no
        // command and must not delete a second time.
        EXPECT_EQ(1, e.deleted) << tag;
    }
    for (int tag : {1, 3}) {
        const CmdEvents e = journal().get(tag);
        EXPECT_EQ(1u, e.answers.size()) << tag;
        EXPECT_EQ(1, e.deleted) << tag;
    }
    // Cancelled requests give up their files too, once their transfers are over.
    EXPECT_TRUE(requestFiles().empty());
}

// All three share group "g", so the request id alone tells them apart.
TEST_F(ReqpilotTest, CancelSpecificTakesOnlyThatRequest) {
    holdWorker("slow", 400);
    int ids[3] = {0, 0, 0};
    ASSERT_EQ(REQPILOT_STARTED, start(new TestCmd(1, XSI_ACTION_GET, "slow"), "g", &ids[0]));
    ASSERT_EQ(REQPILOT_STARTED, start(new TestCmd(2, XSI_ACTION_GET, "x"), "g", &ids[1]));
    ASSERT_EQ(REQPILOT_STARTED, start(new TestCmd(3, XSI_ACTION_GET, "y"), "g", &ids[2]));
    EXPECT_NE(ids[0], ids[1]);
    EXPECT_NE(ids[1], ids[2]);
    EXPECT_NE(ids[0], ids[2]);
    Reqpilot_CancelSpecificRequest(ids[1]);
    // The first call cleared the meta's command, so the meta, though still listed, no longer
    // matches. The unknown id 99999 matches nothing either.
    Reqpilot_CancelSpecificRequest(ids[1]);  // a second time finds nothing
    Reqpilot_CancelSpecificRequest(99999);
    ASSERT_TRUE(waitAllEnded());
    EXPECT_EQ(1u, journal().get(1).answers.size());
    EXPECT_EQ(0u, journal().get(2).answers.size() + journal().get(2).failures.size());
    EXPECT_EQ(1, journal().get(2).deleted);
    EXPECT_EQ(1u, journal().get(3).answers.size());
}

TEST_F(ReqpilotTest, CancelKeepsTheBodyUntilItsTransferEnds) {
    // The POST is queued behind the slow request when it is cancelled; its
    // upload still finds its body, and the file goes when the transfer ends.
    holdWorker("slow", 500);
    int id = 0;
    ASSERT_EQ(REQPILOT_STARTED, start(new TestCmd(1, XSI_ACTION_GET, "slow")));
    ASSERT_EQ(REQPILOT_STARTED,
              start(new TestCmd(2, XSI_ACTION_POST, "calls/new", "<whole-body/>"), "", &id));
    // The path is noted before the cancel so that the same file can be looked up at each stage.
    const std::string body = journal().get(2).bodyPath;
    Reqpilot_CancelSpecificRequest(id);
    EXPECT_EQ(1, journal().get(2).deleted);
    bool exists = false;
    readPhone(body, &exists);
    EXPECT_TRUE(exists) << "freed while its transfer was still due";
    // Both the slow GET and the cancelled POST count: a meta keeps its place until its transfer
    // calls back.
    EXPECT_EQ(2, CReqpilot::GetInstance()->GetPendingCount());
    ASSERT_TRUE(waitAllEnded());
    bool sent = false;
    for (const auto& r : m_server.requests()) {
        // The upload must arrive whole although its command is long deleted.
        if (r.method == "POST") sent = r.body == "<whole-body/>";
    }
    EXPECT_TRUE(sent);
    readPhone(body, &exists);
    EXPECT_FALSE(exists);
    EXPECT_EQ(0u, journal().get(2).failures.size() + journal().get(2).answers.size());
}

// Tag 1 is the slow GET and tags 2 to 5 are POSTs with body files, so the cancel meets both a
// request in progress and queued ones.
TEST_F(ReqpilotTest, CancelAllEndsEveryRequest) {
    holdWorker("slow", 300);
    for (int tag = 1; tag <= 5; ++tag) {
        ASSERT_EQ(REQPILOT_STARTED,
                  start(new TestCmd(tag, tag == 1 ? XSI_ACTION_GET : XSI_ACTION_POST,
                                    tag == 1 ? "slow" : "p", "<p/>")));
    }
    Reqpilot_CancelAllRequest();
    // All five are deleted inside the call; the same count after waitAllEnded shows that no
    // command was deleted twice.
    EXPECT_EQ(5, journal().deletedCount());
    ASSERT_TRUE(waitAllEnded());
    EXPECT_EQ(0, journal().reportCount());
    EXPECT_EQ(5, journal().deletedCount());
    EXPECT_TRUE(requestFiles().empty());
}

// The first command cancels itself and then everything from its report. Its own meta is already
// out of the list, so neither call can delete the command that is running; the cancel-all finds
// the second request and deletes that one.
TEST_F(ReqpilotTest, CommandMayCancelFromInsideItsOwnReport) {
    int ids[2] = {0, 0};
    TestCmd* first = new TestCmd(1, XSI_ACTION_GET, "a");
    // Captured by reference because start fills in the id after the lambda is made.
    first->m_onReport = [&ids] {
        Reqpilot_CancelSpecificRequest(ids[0]);
        Reqpilot_CancelAllRequest();
    };
    TestCmd* second = new TestCmd(2, XSI_ACTION_POST, "b", "<b/>");
    second->m_onReport = [&ids] { Reqpilot_CancelSpecificRequest(ids[1]); };
    // Delays the first answer so that the second request is already pending when the report runs.
    holdWorker("a", 200);
    ASSERT_EQ(REQPILOT_STARTED, start(first, "", &ids[0]));
    ASSERT_EQ(REQPILOT_STARTED, start(second, "", &ids[1]));
    ASSERT_TRUE(waitAllEnded());
    // The first command's cancel-all took the second before its answer.
    EXPECT_EQ(1u, journal().get(1).answers.size());
    EXPECT_EQ(1, journal().get(1).deleted);
    EXPECT_EQ(0u, journal().get(2).answers.size());
    EXPECT_EQ(1, journal().get(2).deleted);
    EXPECT_TRUE(requestFiles().empty());
}

// The report runs with m_lock released, so a DoAction from inside it does not block on the lock.
TEST_F(ReqpilotTest, CommandMayStartAnotherFromItsReport) {
    TestCmd* first = new TestCmd(1, XSI_ACTION_GET, "a");
    first->m_onReport = [] {
        int id = 0;
        EXPECT_EQ(REQPILOT_STARTED,
                  Reqpilot_DoAction(new TestCmd(2, XSI_ACTION_GET, "b"), "", id, 0));
    };
    ASSERT_EQ(REQPILOT_STARTED, start(first));
    // The second request does not exist until the first has reported, so the wait is for the
    // second command's deletion and not for an empty list.
    ASSERT_TRUE(orl::pumpUntil([] { return journal().get(2).deleted == 1; }, 10000));
    EXPECT_EQ(1u, journal().get(2).answers.size());
}

// Covers a request in progress, a queued upload with a body file, and a DELETE that has none.
TEST_F(ReqpilotTest, NetworkLossFailsEveryPendingRequest) {
    holdWorker("slow", 500);
    ASSERT_EQ(REQPILOT_STARTED, start(new TestCmd(1, XSI_ACTION_GET, "slow")));
    ASSERT_EQ(REQPILOT_STARTED, start(new TestCmd(2, XSI_ACTION_POST, "p", "<p/>")));
    ASSERT_EQ(REQPILOT_STARTED, start(new TestCmd(3, XSI_ACTION_DELETE, "d")));
    postNetworkChange(0);
    // Each command has failed and been deleted by now, while the transfers themselves are still to
    // end.
    for (int tag = 1; tag <= 3; ++tag) {
        const CmdEvents e = journal().get(tag);
        EXPECT_EQ(std::vector<int>{REQPILOT_ERR_NETWORK}, e.failures) << tag;
        EXPECT_EQ(1, e.deleted) << tag;
    }
    EXPECT_TRUE(applog::capturedContains(
        41, "[Reqpilot]: OnProcessNetworkMsg(msgObject& msg(wParam = 0) \n"));
    ASSERT_TRUE(waitAllEnded());
    // The transfers' own ends report nothing more.
    for (int tag = 1; tag <= 3; ++tag) {
        // Still one failure each: the late callbacks find m_pCmd null and deliver nothing.
        EXPECT_EQ(1u, journal().get(tag).failures.size()) << tag;
        EXPECT_TRUE(journal().get(tag).answers.empty()) << tag;
    }
    EXPECT_TRUE(requestFiles().empty());
}

// A state other than 0 must leave the request pending and its command alive, and the answer then
// arrives as usual.
TEST_F(ReqpilotTest, NetworkUpChangesNothing) {
    holdWorker("slow", 300);
    ASSERT_EQ(REQPILOT_STARTED, start(new TestCmd(1, XSI_ACTION_GET, "slow")));
    postNetworkChange(1);
    EXPECT_EQ(0, journal().get(1).deleted);
    EXPECT_EQ(1, CReqpilot::GetInstance()->GetPendingCount());
    ASSERT_TRUE(waitAllEnded());
    EXPECT_EQ(1u, journal().get(1).answers.size());
}

// The result is REQPILOT_FAILED, not REQPILOT_REFUSED, and the command has had its report by the
// time start returns. No request file is left and nothing reaches the server.
TEST_F(ReqpilotTest, NetworkNotReadyFailsAtTheStart) {
    devtest::setNetworkReady(false);
    EXPECT_EQ(REQPILOT_FAILED, start(new TestCmd(1, XSI_ACTION_POST, "p", "<p/>")));
    EXPECT_EQ(std::vector<int>{REQPILOT_ERR_NETWORK}, journal().get(1).failures);
    EXPECT_EQ(1, journal().get(1).deleted);
    EXPECT_TRUE(requestFiles().empty());
    EXPECT_TRUE(m_server.requests().empty());
}

// An action missing from the list is logged and not freed, so the request really pending must come
// through untouched.
TEST_F(ReqpilotTest, ForeignActionIsLoggedAndLeftAlone) {
    holdWorker("slow", 200);
    ASSERT_EQ(REQPILOT_STARTED, start(new TestCmd(1, XSI_ACTION_GET, "slow")));
    NS_TA::CNetworkFileAction* stranger = TaskAction_CreateNetworkFileAction("/tmp/x", "http://x/");
    CReqpilot::GetInstance()->OnTaskActionCallback(stranger);
    // A null action returns before the lookup.
    CReqpilot::GetInstance()->OnTaskActionCallback(nullptr);
    // The pilot never owned this action, so the test destroys it itself.
    TaskAction_DestroyNetworkFileAction(stranger);
    EXPECT_TRUE(applog::capturedContains(
        41, "CAnywhereHttpActionHelper::OnTaskActionCallback: taskaction not found.\n"));
    EXPECT_EQ(1, CReqpilot::GetInstance()->GetPendingCount());
    ASSERT_TRUE(waitAllEnded());
    EXPECT_EQ(1u, journal().get(1).answers.size());
}

}  // namespace
}  // namespace reqtest
