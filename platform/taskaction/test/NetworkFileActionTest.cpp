// Network file actions against the HTTP fixture server on 127.0.0.1.

#include <algorithm>
#include <memory>

#include "FixtureServer.h"
#include "TaskActionTestEnv.h"
#include "app_log.h"

namespace tatest {
namespace {

// The owner's side, as the libraries do it: create, configure, start, and
// destroy in the completion.
class NetworkFileActionTest : public TaskActionTest {
protected:
    void SetUp() override {
        TaskActionTest::SetUp();
        ASSERT_TRUE(server.isRunning());
    }

    NS_TA::CNetworkFileAction* make(const std::string& localPath, const std::string& url) {
        NS_TA::CNetworkFileAction* action = TaskAction_CreateNetworkFileAction(localPath, url);
        EXPECT_NE(nullptr, action);
        action->SetSync(false);
        action->SetCallback(&receiver);
        return action;
    }

    // Starts the action, waits for its completion, returns its error type.
    int run(NS_TA::CNetworkFileAction* action) {
        size_t before = receiver.calls.size();
        EXPECT_NE(0, TaskAction_ExecAction(action));
        EXPECT_TRUE(waitForCalls(receiver, before + 1));
        int type = receiver.calls.size() > before ? receiver.calls.back().errorType : -1;
        EXPECT_EQ(type, action->GetTaskActionErrorType());
        return type;
    }

    int download(const std::string& localPath, const std::string& url, const std::string& user = "",
                 const std::string& password = "") {
        NS_TA::CNetworkFileAction* action = make(localPath, url);
        action->SetRead(true);
        action->SetUsername(user);
        action->SetPassword(password);
        int type = run(action);
        TaskAction_DestroyNetworkFileAction(action);
        return type;
    }

    // Only the wanted file is in /tmp: no temporary file left behind.
    void expectTmpHoldsOnly(const std::vector<std::string>& names) {
        std::vector<std::string> found = listPhoneDir("/tmp");
        std::sort(found.begin(), found.end());
        EXPECT_EQ(names, found);
    }

    phonetest::FixtureServer server;
    Recorder receiver;
};

TEST_F(NetworkFileActionTest, GetLandsInTheLocalFile) {
    const std::string page =
        "<?xml version=\"1.0\"?><IPPhoneDirectory><Title>x</Title></IPPhoneDirectory>";
    ASSERT_TRUE(server.putFile("book/page.xml", page));
    writePhoneFile("/tmp/RemoteDirectory.0000000000.xml", "old");
    NS_TA::CNetworkFileAction* action =
        make("/tmp/RemoteDirectory.0000000000.xml", server.url("/book/page.xml"));
    action->SetRead(true);
    EXPECT_EQ(NS_TA::TA_NO_ERROR, run(action));
    EXPECT_TRUE(action->IsOperationSucceed());
    EXPECT_TRUE(action->IsRead());
    EXPECT_EQ(server.url("/book/page.xml"), action->GetFilePathRemote());
    EXPECT_EQ("/tmp/RemoteDirectory.0000000000.xml", action->GetFilePath());
    EXPECT_EQ(page, readPhoneFile("/tmp/RemoteDirectory.0000000000.xml"));
    expectTmpHoldsOnly({"RemoteDirectory.0000000000.xml"});
    TaskAction_DestroyNetworkFileAction(action);

    auto log = server.requests();
    ASSERT_EQ(1u, log.size());
    EXPECT_EQ("GET", log[0].method);
    EXPECT_EQ("/book/page.xml", log[0].path);
}

TEST_F(NetworkFileActionTest, BasicCredentials) {
    const std::string password = "pa55:word";
    ASSERT_TRUE(server.putFile("xsi/Directories", "<Group/>"));
    phonetest::FixtureRule rule;
    rule.path = "/xsi/*";
    rule.user = "4001";
    rule.password = password;
    ASSERT_TRUE(server.setRule(rule));
    applog::startCapture();

    struct Case {
        const char* user;
        std::string password;
        int expected;
    } cases[] = {
        {"", "", NS_TA::TA_HTTP_AUTH_FAILED},
        {"4001", "wrong", NS_TA::TA_HTTP_AUTH_FAILED},
        {"4002", password, NS_TA::TA_HTTP_AUTH_FAILED},
        {"4001", password, NS_TA::TA_NO_ERROR},
    };
    for (auto& c : cases) {
        EXPECT_EQ(c.expected,
                  download("/tmp/dir.xml", server.url("/xsi/Directories"), c.user, c.password))
            << c.user;
    }
    EXPECT_EQ("<Group/>", readPhoneFile("/tmp/dir.xml"));
    auto log = server.requests();
    ASSERT_EQ(4u, log.size());
    EXPECT_EQ("", log[0].authUser);
    EXPECT_EQ("4001", log[1].authUser);
    EXPECT_TRUE(log[3].authOk);

    applog::stopCapture();
    for (auto& line : applog::captured()) {
        EXPECT_EQ(std::string::npos, line.text.find(password)) << line.text;
        EXPECT_EQ(std::string::npos, line.text.find("wrong")) << line.text;
    }
}

TEST_F(NetworkFileActionTest, CredentialsInTheUrlNeverReachTheLog) {
    ASSERT_TRUE(server.putFile("f.txt", "x"));
    applog::startCapture();
    std::string url = server.baseUrl();
    url.insert(url.find("127.0.0.1"), "me:t0psecret@");
    EXPECT_EQ(NS_TA::TA_HTTP_ERROR, download("/tmp/f.txt", url + "/none.txt"));
    applog::stopCapture();
    bool sawLine = false;
    for (auto& line : applog::captured()) {
        EXPECT_EQ(std::string::npos, line.text.find("t0psecret")) << line.text;
        if (line.text.find("/none.txt") != std::string::npos) sawLine = true;
    }
    EXPECT_TRUE(sawLine);
    auto log = server.requests();
    ASSERT_EQ(1u, log.size());
    EXPECT_EQ("me", log[0].authUser);
}

TEST_F(NetworkFileActionTest, RefusedConnectionIs73) {
    std::string url = server.url("/page.xml");
    server.stop();
    EXPECT_EQ(NS_TA::TA_NETWORK_CONNECT_FAILED, download("/tmp/page.xml", url));
    expectTmpHoldsOnly({});
}

TEST_F(NetworkFileActionTest, PostSendsTheLocalFileAsBody) {
    const std::string body =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Personal>\xc3\xa9</Personal>\n";
    writePhoneFile("/config/data/Personal.xml", body);
    phonetest::FixtureRule rule;
    rule.path = "/xsi/Personal";
    rule.status = 201;
    rule.withBody("<created/>");
    ASSERT_TRUE(server.setRule(rule));

    NS_TA::CNetworkFileAction* action =
        make("/config/data/Personal.xml", server.url("/xsi/Personal?x=1"));
    action->SetRead(false);
    action->SetCharset("UTF-8");
    EXPECT_EQ(NS_TA::TA_NO_ERROR, run(action));
    EXPECT_EQ("<created/>", action->GetFileContent());
    TaskAction_DestroyNetworkFileAction(action);

    auto log = server.requests();
    ASSERT_EQ(1u, log.size());
    EXPECT_EQ("POST", log[0].method);
    EXPECT_EQ("/xsi/Personal", log[0].path);
    EXPECT_EQ("x=1", log[0].query);
    EXPECT_EQ(body, log[0].body);
    EXPECT_EQ("application/xml; charset=UTF-8", log[0].header("content-type"));
    // The uploaded file is left as it was.
    EXPECT_EQ(body, readPhoneFile("/config/data/Personal.xml"));
}

TEST_F(NetworkFileActionTest, PutAndDelete) {
    writePhoneFile("/tmp/xsiaction_cmd0", "<CallForwardingAlways/>");
    NS_TA::CNetworkFileAction* put = make("/tmp/xsiaction_cmd0", server.url("/services/cfa"));
    put->SetRead(false);
    put->SetPut(true);
    EXPECT_EQ(NS_TA::TA_NO_ERROR, run(put));
    TaskAction_DestroyNetworkFileAction(put);

    NS_TA::CNetworkFileAction* del = make("xxx", server.url("/Personal/Ann%20Lee"));
    del->SetRead(false);
    del->SetDelete(true);
    EXPECT_EQ(NS_TA::TA_NO_ERROR, run(del));
    TaskAction_DestroyNetworkFileAction(del);

    auto log = server.requests();
    ASSERT_EQ(2u, log.size());
    EXPECT_EQ("PUT", log[0].method);
    EXPECT_EQ("<CallForwardingAlways/>", log[0].body);
    EXPECT_EQ("application/xml", log[0].header("content-type"));
    EXPECT_EQ("DELETE", log[1].method);
    EXPECT_EQ("/Personal/Ann%20Lee", log[1].path);
    EXPECT_EQ("", log[1].body);
}

TEST_F(NetworkFileActionTest, CharsetThatIsNotATokenIsLeftOut) {
    writePhoneFile("/tmp/body", "b");
    NS_TA::CNetworkFileAction* action = make("/tmp/body", server.url("/up"));
    action->SetRead(false);
    action->SetCharset("UTF-8\r\nX-Injected: 1");
    EXPECT_EQ(NS_TA::TA_NO_ERROR, run(action));
    TaskAction_DestroyNetworkFileAction(action);
    auto log = server.requests();
    ASSERT_EQ(1u, log.size());
    EXPECT_EQ("application/xml", log[0].header("content-type"));
    EXPECT_EQ("", log[0].header("x-injected"));
}

TEST_F(NetworkFileActionTest, TruncatedReplyIs75AndLeavesNoFile) {
    phonetest::FixtureRule rule;
    rule.path = "/big.xml";
    rule.truncate = true;
    rule.withBody(std::string(5000, 'x'));
    ASSERT_TRUE(server.setRule(rule));
    EXPECT_EQ(NS_TA::TA_NETWORK_TRANSFER_FAILED, download("/tmp/big.xml", server.url("/big.xml")));
    expectTmpHoldsOnly({});
}

TEST_F(NetworkFileActionTest, SlowReplyWithShortTimeOutIs74) {
    TaskAction_SetTransferTimeouts(2000, 300);
    phonetest::FixtureRule rule;
    rule.path = "/slow.xml";
    rule.delayMs = 5000;
    rule.withBody("late");
    ASSERT_TRUE(server.setRule(rule));
    EXPECT_EQ(NS_TA::TA_NETWORK_TIMEOUT, download("/tmp/slow.xml", server.url("/slow.xml")));
    expectTmpHoldsOnly({});
}

TEST_F(NetworkFileActionTest, FailedDownloadKeepsTheOldFile) {
    writePhoneFile("/tmp/keep.xml", "previous");
    struct Case {
        int status;
        int expected;
    } cases[] = {{404, NS_TA::TA_HTTP_ERROR},
                 {500, NS_TA::TA_HTTP_ERROR},
                 {401, NS_TA::TA_HTTP_AUTH_FAILED},
                 {304, NS_TA::TA_HTTP_ERROR}};
    for (auto& c : cases) {
        phonetest::FixtureRule rule;
        rule.path = "/keep.xml";
        rule.status = c.status;
        rule.withBody("error page");
        ASSERT_TRUE(server.setRule(rule));
        EXPECT_EQ(c.expected, download("/tmp/keep.xml", server.url("/keep.xml"))) << c.status;
        EXPECT_EQ("previous", readPhoneFile("/tmp/keep.xml")) << c.status;
    }
    expectTmpHoldsOnly({"keep.xml"});
}

TEST_F(NetworkFileActionTest, RedirectsAreFollowedUpToFive) {
    ASSERT_TRUE(server.putFile("final.xml", "<end/>"));
    // /r1 -> /r2 -> ... -> /r6 -> /final.xml: six hops, one too many.
    for (int i = 1; i <= 6; ++i) {
        phonetest::FixtureRule rule;
        rule.path = "/r" + std::to_string(i);
        rule.status = 302;
        rule.headers.push_back({"Location", i < 6 ? "/r" + std::to_string(i + 1) : "/final.xml"});
        ASSERT_TRUE(server.setRule(rule));
    }
    EXPECT_EQ(NS_TA::TA_NO_ERROR, download("/tmp/a.xml", server.url("/r2")));
    EXPECT_EQ("<end/>", readPhoneFile("/tmp/a.xml"));
    EXPECT_EQ(NS_TA::TA_HTTP_ERROR, download("/tmp/b.xml", server.url("/r1")));
    bool exists = true;
    readPhoneFile("/tmp/b.xml", &exists);
    EXPECT_FALSE(exists);
}

TEST_F(NetworkFileActionTest, RedirectToAnotherSchemeIsRefused) {
    phonetest::FixtureRule rule;
    rule.path = "/to-file";
    rule.status = 302;
    rule.headers.push_back({"Location", "file:///etc/passwd"});
    ASSERT_TRUE(server.setRule(rule));
    int type = download("/tmp/p", server.url("/to-file"));
    EXPECT_NE(NS_TA::TA_NO_ERROR, type);
    bool exists = true;
    readPhoneFile("/tmp/p", &exists);
    EXPECT_FALSE(exists);
}

TEST_F(NetworkFileActionTest, InvalidUrlsAre72WithoutARequest) {
    const std::string host = server.baseUrl().substr(7);
    const std::string urls[] = {
        "",
        "ftp://" + host + "/f",
        "file:///etc/passwd",
        "http://",
        "http:///path",
        "http://" + host + "/a b",
        "http://" + host + "/x\r\nX-Injected: 1",
        host + "/no-scheme",
    };
    for (auto& url : urls) {
        EXPECT_EQ(NS_TA::TA_URL_INVALID, download("/tmp/u", url)) << url;
    }
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(NetworkFileActionTest, UploadOfAMissingFileIs30WithoutARequest) {
    NS_TA::CNetworkFileAction* action = make("/config/data/none.xml", server.url("/up"));
    action->SetRead(false);
    EXPECT_EQ(NS_TA::TA_FILE_OPERATE_FAILED, run(action));
    TaskAction_DestroyNetworkFileAction(action);
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(NetworkFileActionTest, DownloadIntoAMissingFolderIs30) {
    ASSERT_TRUE(server.putFile("f.txt", "x"));
    EXPECT_EQ(NS_TA::TA_FILE_OPERATE_FAILED, download("/nofolder/f.txt", server.url("/f.txt")));
}

TEST_F(NetworkFileActionTest, SynchronousDownloadOnTheCallingThread) {
    ASSERT_TRUE(server.putFile("s.txt", "sync"));
    NS_TA::CNetworkFileAction* action = make("/tmp/s.txt", server.url("/s.txt"));
    action->SetRead(true);
    action->SetSync(true);
    ASSERT_NE(0, TaskAction_ExecAction(action));
    ASSERT_EQ(1u, receiver.calls.size());
    EXPECT_EQ(NS_TA::TA_NO_ERROR, receiver.calls[0].errorType);
    EXPECT_EQ("sync", readPhoneFile("/tmp/s.txt"));
    TaskAction_DestroyNetworkFileAction(action);
}

// A page download whose Exec() starts a child download from the worker, as
// the remote phonebook does for the menus it finds.
class PageAction : public NS_TA::CNetworkFileAction {
public:
    PageAction(const std::string& local, const std::string& url, const std::string& childUrl,
               NS_TA::CTaskActionCallbackBase* receiver)
        : NS_TA::CNetworkFileAction(local, url), m_childUrl(childUrl), m_pReceiver(receiver) {
        m_eRequestType = NS_TA::TA_REQUEST_REMOTE_PHONEBOOK;
    }
    bool Exec() override {
        bool ok = NS_TA::CNetworkFileAction::Exec();
        if (ok) {
            child = TaskAction_CreateNetworkFileAction("/tmp/child.xml", m_childUrl);
            child->SetRead(true);
            child->SetSync(false);
            child->SetCallback(m_pReceiver);
            childStarted = TaskAction_ExecAction(child);
        }
        return ok;
    }
    NS_TA::CNetworkFileAction* child = nullptr;
    int childStarted = 0;

private:
    std::string m_childUrl;
    NS_TA::CTaskActionCallbackBase* m_pReceiver;
};

TEST_F(NetworkFileActionTest, ChildDownloadStartedOnTheWorkerCompletesOnTheGuiThread) {
    ASSERT_TRUE(server.putFile("menu.xml", "<IPPhoneMenu/>"));
    ASSERT_TRUE(server.putFile("child.xml", "<IPPhoneDirectory/>"));
    std::unique_ptr<PageAction> page(new PageAction("/tmp/menu.xml", server.url("/menu.xml"),
                                                    server.url("/child.xml"), &receiver));
    page->SetRead(true);
    page->SetSync(false);
    page->SetCallback(&receiver);
    ASSERT_NE(0, TaskAction_ExecAction(page.get()));
    ASSERT_TRUE(waitForCalls(receiver, 2));
    ASSERT_EQ(2u, receiver.calls.size());
    EXPECT_EQ(page.get(), receiver.calls[0].action);
    EXPECT_EQ(page->child, receiver.calls[1].action);
    EXPECT_NE(0, page->childStarted);
    for (auto& call : receiver.calls) {
        EXPECT_EQ(std::this_thread::get_id(), call.thread);
        EXPECT_EQ(NS_TA::TA_NO_ERROR, call.errorType);
    }
    EXPECT_EQ("<IPPhoneDirectory/>", readPhoneFile("/tmp/child.xml"));
    TaskAction_DestroyNetworkFileAction(page->child);
}

}  // namespace
}  // namespace tatest
