// What the Reqpilot tests share: a private phone root, the GUI thread bound
// to the test's thread, the fixture server as the XSI server of line 0 with
// Basic credentials, and commands that write what happens to them into a
// journal (commands are deleted by the library, the journal outlives them).
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "FixtureServer.h"
#include "PhoneTempRoot.h"
#include "Reqpilot.h"

namespace reqtest {

// Everything one command went through.
struct CmdEvents {
    std::vector<int> failures;
    std::vector<std::string> answers;      // content of the answer file
    std::vector<std::string> answerPaths;  // as given to the command
    std::string bodyPath;                  // where its body was written
    int deleted = 0;
};

// Thread-safe: cancels may delete commands on another thread.
class Journal {
public:
    void record(int tag, const std::function<void(CmdEvents&)>& change);
    CmdEvents get(int tag);
    int deletedCount();
    int reportCount();  // failures plus answers, over every command
    void clear();

private:
    std::mutex m_lock;
    std::map<int, CmdEvents> m_events;
};

Journal& journal();

class TestCmd : public CXSIActionCmdBase {
public:
    TestCmd(int tag, int method, const std::string& relative, const std::string& body = "",
            const char* charset = "UTF-8")
        : CXSIActionCmdBase(method, charset),
          m_iTag(tag),
          m_strRelative(relative),
          m_strBody(body) {}
    ~TestCmd() override;

    ORL_StringHelper::chReferenceStringT<char> GetRelativeURL() override {
        return ORL_StringHelper::chReferenceStringT<char>(m_strRelative.c_str(), -1);
    }
    bool WriteRequestBody(const char* path) override;
    void OnActionFailed(int code) override;
    void OnActionResponse(const char* path) override;

    bool m_bWriteOk = true;
    // Runs inside the report, after it was recorded.
    std::function<void()> m_onReport;

private:
    int m_iTag;
    std::string m_strRelative;
    std::string m_strBody;
};

const char kUserId[] = "2405550101@xsi.test";
const char kPassword[] = "pw-Secret-77";

class ReqpilotTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The line's XSI settings (line 0 unless told).
    void setLine(const std::string& type, const std::string& host, int port,
                 const std::string& user = kUserId, const std::string& password = kPassword,
                 int line = 0);
    // The path every action of the user goes under on the server.
    static std::string prefixPath() {
        return std::string("/com.broadsoft.xsi-actions/v2.0/user/") + kUserId + "/";
    }
    // GETs of the user's paths answer "<ok/>".
    void answerGets(bool withCredentials);
    // Every path of the user's actions needs the Basic credentials.
    void requireCredentials();
    // The first request to that path waits before it answers, which holds
    // the task-action worker, so the requests started after it stay pending.
    void holdWorker(const std::string& relative, int delayMs);
    int start(TestCmd* cmd, const std::string& group = "", int* id = nullptr, int line = 0);
    // Waits until no request is pending (completions pumped).
    bool waitAllEnded();
    // Names in the private folder of the request files (none before the first).
    std::vector<std::string> requestFiles();
    std::string readPhone(const std::string& phonePath, bool* exists = nullptr);

    PhoneTempRoot m_root;
    phonetest::FixtureServer m_server;
};

}  // namespace reqtest
