/*
 * Gives BroadSoft tests a clean phone environment, a local HTTP server in place of the real one,
 * and readable forms of what the model produced. SetUp resets the shared state and starts the log
 * capture; a test then calls startServer, which also writes the account settings, before it serves
 * pages or rules. Downloads run as tasks whose results are handled on the GUI thread, so step and
 * settle alternate between waiting for tasks and pumping that thread. Afterwards a test reads
 * requests, notifications or lists, and TearDown waits for remaining work before it checks the log
 * and drops the server.
 */
#include "BroadSoftTestEnv.h"

#include <fstream>
#include <sstream>

#include "SundryError.h"
#include "TaskAction.h"
#include "app_log.h"
#include "configParser.h"
#include "device_testing.h"
#include "talkLogic.h"

namespace bsfttest {

// The user is both the login name and a segment of the directory path, so xsiPath and the server
// rules must use the same value.
const char kUser[] = "4001@example.com";
const char kPassword[] = "s3cret";

namespace {
const char kXsiPrefix[] = "/com.broadsoft.xsi-actions/v2.0/user/";
}  // namespace

void BroadSoftTest::SetUp() {
    m_root.reset(new PhoneTempRoot());
    ASSERT_TRUE(m_root->ok());
    orl::resetForTest();
    orl::bindGuiThread();
    orl::useVirtualClock(true);
    configtest::reset();
    devtest::reset();
    talktest::setSessionExist(false);
    applog::resetForTest();
    // Capturing has to begin before the test body runs, because TearDown searches the captured
    // lines for the password.
    applog::startCapture();
    app_log_set_output(APP_LOG_QUIET);
    TaskAction_SetTransferTimeouts(3000, 15000);
    // Clears an error id left by an earlier test, so that the next takeLastError reports only this
    // one.
    takeLastError();
}

void BroadSoftTest::TearDown() {
    // An EXPECT rather than an ASSERT, so the rest of the cleanup still runs when tasks hang.
    EXPECT_TRUE(TaskAction_WaitIdle(30000));
    orl::pumpUntilIdle();
    // The password never reaches a log line.
    for (const applog::Line& line : applog::captured()) {
        EXPECT_EQ(line.text.find(kPassword), std::string::npos) << line.text;
    }
    // This must follow the check above, which needs the captured lines.
    applog::resetForTest();
    TaskAction_SetTransferTimeouts(0, 0);
    // The server goes last, after the transfers that talk to it have ended.
    m_server.reset();
}

void BroadSoftTest::setKeys(const std::list<std::pair<std::string, std::string>>& keys) {
    for (const auto& kv : keys) {
        // A failed ASSERT leaves only this helper, not the test that called it; the test goes on,
        // marked as failed.
        ASSERT_TRUE(configParser_SetConfigString(kv.first, kv.second)) << kv.first;
    }
}

void BroadSoftTest::setAccount(const std::string& host, const std::string& port,
                               const std::string& scheme) {
    setKeys({{"BSFTActive", "1"},
             {configParser_GetAccountConfigName("AccountBroadsoftXSIHostAddr", 0), host},
             {configParser_GetAccountConfigName("AccountBroadsoftXSIUserID", 0), kUser},
             {configParser_GetAccountConfigName("AccountBroadsoftXSIPassword", 0), kPassword},
             {configParser_GetAccountConfigName("AccountBroadsoftXSIPort", 0), port},
             {configParser_GetAccountConfigName("AccountBroadsoftXSIServerType", 0), scheme}});
}

void BroadSoftTest::switchOn(const std::list<std::string>& directories) {
    for (const std::string& word : directories) setKeys({{"Bsft" + word, "1"}});
}

// The port is known only once the server runs, so the account settings are written at the end. The
// "*" rule makes the login apply to any path.
void BroadSoftTest::startServer() {
    m_server.reset(new phonetest::FixtureServer());
    ASSERT_TRUE(m_server->isRunning());
    phonetest::FixtureRule rule;
    rule.path = "*";
    rule.user = kUser;
    rule.password = kPassword;
    ASSERT_TRUE(m_server->setRule(rule));
    setAccount("127.0.0.1", std::to_string(m_server->port()));
}

std::string BroadSoftTest::xsiPath(const std::string& word) {
    return std::string(kXsiPrefix) + kUser + "/directories/" + word;
}

std::string BroadSoftTest::xsiUrl(const std::string& word) const {
    // Without a server the port is 0, so the URL can still be built and compared but not fetched.
    return "http://127.0.0.1:" + std::to_string(m_server ? m_server->port() : 0) + xsiPath(word);
}

void BroadSoftTest::serve(const std::string& word, const std::string& content) {
    // The path goes to putFile without its leading slash.
    ASSERT_TRUE(m_server->putFile(xsiPath(word).substr(1), content));
}

// The first page is a plain file, and each later one is a rule for its exact query. With 50
// entries per page, the second answers start=51&results=50 and the third start=101&results=50.
void BroadSoftTest::servePages(const std::string& word, const std::vector<std::string>& pages) {
    for (size_t i = 0; i < pages.size(); ++i) {
        if (i == 0) {
            serve(word, pages[0]);
            continue;
        }
        phonetest::FixtureRule rule;
        rule.query = "start=" + std::to_string(50 * i + 1) + "&results=50";
        rule.withBody(pages[i]);
        serveRule(word, rule);
    }
}

void BroadSoftTest::serveRule(const std::string& word, phonetest::FixtureRule rule) {
    rule.path = xsiPath(word);
    // A rule that names its own user keeps its own password too, which lets a test require a
    // different login.
    if (rule.user.empty()) {
        rule.user = kUser;
        rule.password = kPassword;
    }
    ASSERT_TRUE(m_server->setRule(rule));
}

void BroadSoftTest::failOnce(const std::string& word, int status) {
    phonetest::FixtureRule rule;
    rule.status = status;
    rule.count = 1;
    serveRule(word, rule);
}

std::vector<std::string> BroadSoftTest::queriesFor(const std::string& word) const {
    std::vector<std::string> out;
    for (const phonetest::FixtureRequest& r : requestsFor(word)) out.push_back(r.query);
    return out;
}

std::vector<phonetest::FixtureRequest> BroadSoftTest::requestsFor(const std::string& word) const {
    std::vector<phonetest::FixtureRequest> out;
    for (const phonetest::FixtureRequest& r : m_server->requests()) {
        // The query is a separate field, so requests for later pages and searches of the same
        // directory are included.
        if (r.path == xsiPath(word)) out.push_back(r);
    }
    return out;
}

// One round only: work started by the handlers that are pumped here is left running, which lets a
// test look at states between downloads.
void BroadSoftTest::step() {
    ASSERT_TRUE(TaskAction_WaitIdle(30000));
    orl::pumpUntilIdle();
}

void BroadSoftTest::settle() {
    for (int round = 0; round < 1000; ++round) {
        ASSERT_TRUE(TaskAction_WaitIdle(30000));
        // With the tasks idle and nothing handled on the GUI thread, no handler could have started
        // another download. The round limit turns an endless chain into a failure.
        if (orl::pumpUntilIdle() == 0) return;
    }
    FAIL() << "downloads never settled";
}

std::vector<Result> BroadSoftTest::results() {
    std::vector<Result> out;
    for (const orl::AppNotification& n : orl::notifications()) {
        if (n.msg != BROADSOFT_DIRECTORY_DOWNLOAD_RESULT) continue;
        Result r;
        // The detour through LPARAM makes the value signed again, so a negative index keeps its
        // sign.
        r.index = static_cast<long>(static_cast<LPARAM>(n.wParam));
        r.lParam = static_cast<long>(n.lParam);
        // The data ends with its zero byte.
        if (!n.data.empty() && n.data.back() == 0) {
            r.url.assign(reinterpret_cast<const char*>(n.data.data()), n.data.size() - 1);
        } else {
            // A visible marker makes a URL comparison fail instead of hiding the missing zero
            // byte.
            r.url = "<no terminating zero>";
        }
        out.push_back(r);
    }
    return out;
}

bool BroadSoftTest::logged(const std::string& text) { return applog::capturedContains(6, text); }

int BroadSoftTest::takeLastError() { return Sundry_SetErrorId(0); }

// The letter shows the record's kind. Names come last name first, unlike in rowNames: Jen Adams
// with number 100 in Group gives "G:Adams,Jen:100".
std::string describe(const NS_DIRECTORY::ContactBroadSoftItemBase* item) {
    using namespace NS_DIRECTORY;
    if (const ContactBroadSoftGroup* g = Base2Group(item)) {
        return "G:" + g->lastName + "," + g->firstName + ":" + g->number;
    }
    if (const ContactBroadSoftEnterprise* e = Base2Enterprise(item)) {
        return "E:" + e->lastName + "," + e->firstName + ":" + e->number;
    }
    if (const ContactBroadSoftCustom* c = Base2Custom(item)) {
        return "C:" + c->lastName + "," + c->firstName + ":" + c->number;
    }
    if (const ContactBroadSoftPersonal* p = Base2Personal(item))
        return "P:" + p->name + ":" + p->number;
    if (const ContactBroadSoftCommon* m = Base2Common(item))
        return "M:" + m->name + ":" + m->number;
    return "?";
}

std::vector<std::string> describeList(
    const NS_DIRECTORY::CContactBroadSoftModel::ListItemData* list) {
    std::vector<std::string> out;
    // A missing list looks like an empty one here; a test that cares about the difference must
    // check the pointer itself.
    if (list == nullptr) return out;
    for (const NS_DIRECTORY::ContactBroadSoftItemBase* item : list->items) {
        out.push_back(describe(item));
    }
    return out;
}

std::string readData(const std::string& name) {
    // Binary mode keeps line ends as they are in the file. A name that cannot be opened gives an
    // empty string and no test failure.
    std::ifstream in(std::string(PHONE_TEST_DATA_DIR) + "/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace bsfttest
