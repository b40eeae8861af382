#include "ReqpilotTestEnv.h"

#include <dirent.h>

#include <fstream>
#include <sstream>

#include "app_log.h"
#include "configParser.h"
#include "device_testing.h"
#include "orl_root.h"
#include "orl_testing.h"

namespace reqtest {

// change runs with the lock held and must not call the journal itself, because the mutex is not
// recursive and would deadlock. The first record for a tag creates its entry.
void Journal::record(int tag, const std::function<void(CmdEvents&)>& change) {
    std::lock_guard<std::mutex> guard(m_lock);
    change(m_events[tag]);
}

// Returns a copy, so the caller can examine it while other threads go on recording. A tag never
// recorded gives an empty record with deleted at 0.
CmdEvents Journal::get(int tag) {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_events[tag];
}

int Journal::deletedCount() {
    std::lock_guard<std::mutex> guard(m_lock);
    int n = 0;
    for (auto& entry : m_events) n += entry.second.deleted;
    return n;
}

int Journal::reportCount() {
    std::lock_guard<std::mutex> guard(m_lock);
    int n = 0;
    for (auto& entry : m_events) {
        n += static_cast<int>(entry.second.failures.size() + entry.second.answers.size());
    }
    return n;
}

void Journal::clear() {
    std::lock_guard<std::mutex> guard(m_lock);
    m_events.clear();
}

Journal& journal() {
    static Journal j;
    return j;
}

TestCmd::~TestCmd() {
    journal().record(m_iTag, [](CmdEvents& e) { ++e.deleted; });
}

// The path is recorded before the simulated failure, so a test can see where the body would have
// gone even when m_bWriteOk is false.
bool TestCmd::WriteRequestBody(const char* path) {
    journal().record(m_iTag, [&](CmdEvents& e) { e.bodyPath = path; });
    if (!m_bWriteOk) return false;
    std::ofstream out(phoneRealPath(path), std::ios::binary | std::ios::trunc);
    out << m_strBody;
    // Flushing here lets a write error reach the result; left to the stream's destructor it would
    // go unnoticed.
    return static_cast<bool>(out.flush());
}

void TestCmd::OnActionFailed(int code) {
    journal().record(m_iTag, [&](CmdEvents& e) { e.failures.push_back(code); });
    // Called after record has released the lock, so the callback may read the journal.
    if (m_onReport) m_onReport();
}

void TestCmd::OnActionResponse(const char* path) {
    // The content is copied during the callback, so tests do not depend on the file remaining. A
    // file that cannot be opened is recorded as an empty answer.
    std::ifstream in(phoneRealPath(path), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    journal().record(m_iTag, [&](CmdEvents& e) {
        e.answers.push_back(text.str());
        e.answerPaths.push_back(path);
    });
    if (m_onReport) m_onReport();
}

void ReqpilotTest::SetUp() {
    ASSERT_TRUE(m_root.ok());
    ASSERT_TRUE(m_server.isRunning());
    orl::bindGuiThread();
    devtest::reset();
    journal().clear();
    applog::startCapture();
    TaskAction_SetTransferTimeouts(3000, 15000);
    setLine("http", "127.0.0.1", m_server.port());
    answerGets(false);
}

void ReqpilotTest::answerGets(bool withCredentials) {
    phonetest::FixtureRule rule;
    rule.path = prefixPath() + "*";
    rule.method = "GET";
    if (withCredentials) {
        rule.user = kUserId;
        rule.password = kPassword;
    }
    rule.withBody("<ok/>");
    ASSERT_TRUE(m_server.setRule(rule));
}

void ReqpilotTest::TearDown() {
    // Nothing may stay pending: the library frees no record at exit.
    EXPECT_TRUE(waitAllEnded());
    applog::stopCapture();
    TaskAction_SetTransferTimeouts(0, 0);
}

// The assertion inside the lambda leaves only the lambda: a failed write marks the test as failed,
// but the remaining keys are still written.
void ReqpilotTest::setLine(const std::string& type, const std::string& host, int port,
                           const std::string& user, const std::string& password, int line) {
    auto set = [line](const char* key, const std::string& value) {
        ASSERT_TRUE(
            configParser_SetConfigString(configParser_GetAccountConfigName(key, line), value));
    };
    set("AccountBroadsoftXSIServerType", type);
    set("AccountBroadsoftXSIHostAddr", host);
    set("AccountBroadsoftXSIPort", std::to_string(port));
    set("AccountBroadsoftXSIUserID", user);
    set("AccountBroadsoftXSIPassword", password);
}

void ReqpilotTest::requireCredentials() {
    phonetest::FixtureRule rule;
    rule.path = prefixPath() + "*";
    rule.user = kUserId;
    rule.password = kPassword;
    ASSERT_TRUE(m_server.setRule(rule));
    // SetUp installed a GET rule without credentials, so the GET rule is set again with them.
    answerGets(true);
}

// Has to be called before the request it should delay is started. The path is exact, without the
// wildcard of the other rules.
void ReqpilotTest::holdWorker(const std::string& relative, int delayMs) {
    phonetest::FixtureRule rule;
    rule.path = prefixPath() + relative;
    rule.delayMs = delayMs;
    rule.count = 1;
    rule.withBody("<slow/>");
    ASSERT_TRUE(m_server.setRule(rule));
}

int ReqpilotTest::start(TestCmd* cmd, const std::string& group, int* id, int line) {
    // -2 is a value that neither branch below accepts, so the check fails if Reqpilot_DoAction
    // leaves the id unset: a started request needs an id above 0, any other result needs -1.
    int requestId = -2;
    const int result = Reqpilot_DoAction(cmd, group, requestId, line);
    if (id) *id = requestId;
    if (result == REQPILOT_STARTED) {
        EXPECT_GT(requestId, 0);
    } else {
        EXPECT_EQ(-1, requestId);
    }
    return result;
}

// The order matters: once the task actions are idle, their completions may still be queued for the
// GUI thread, and pumping them brings the pending count to 0. Call it on the test's thread, which
// SetUp bound as the GUI thread.
bool ReqpilotTest::waitAllEnded() {
    CReqpilot* pilot = CReqpilot::GetInstance();
    if (!pilot) return false;
    if (!TaskAction_WaitIdle(30000)) return false;
    return orl::pumpUntil([pilot] { return pilot->GetPendingCount() == 0; }, 10000);
}

// Looks only under /tmp, so files below a folder set with SetTemporalDirPath are not listed. Each
// result has the form folder/name.
std::vector<std::string> ReqpilotTest::requestFiles() {
    std::vector<std::string> names;
    DIR* tmp = opendir(phoneRealPath("/tmp").c_str());
    if (!tmp) return names;
    while (dirent* entry = readdir(tmp)) {
        const std::string folder = entry->d_name;
        if (folder.rfind("xsiaction.", 0) != 0) continue;
        DIR* inner = opendir(phoneRealPath("/tmp/" + folder).c_str());
        if (!inner) continue;
        while (dirent* file = readdir(inner)) {
            const std::string name = file->d_name;
            if (name != "." && name != "..") names.push_back(folder + "/" + name);
        }
        closedir(inner);
    }
    closedir(tmp);
    return names;
}

std::string ReqpilotTest::readPhone(const std::string& phonePath, bool* exists) {
    std::ifstream in(phoneRealPath(phonePath), std::ios::binary);
    // Tells a missing file from an empty one, as both return an empty text.
    if (exists) *exists = static_cast<bool>(in);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace reqtest
