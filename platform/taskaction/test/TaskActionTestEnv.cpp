#include "TaskActionTestEnv.h"

#include <dirent.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "orl_root.h"
#include "orl_testing.h"

namespace tatest {

void Recorder::OnTaskActionCallback(NS_TA::CTaskAction* action) {
    calls.push_back(
        Completion{action, action->GetTaskActionErrorType(), std::this_thread::get_id()});
    if (releaseInCallback) action->Release();
}

bool ProbeAction::Exec() {
    execThread = std::this_thread::get_id();
    if (order) order->push_back(tag);
    if (child) childStarted = TaskAction_ExecAction(child);
    if (throwIt) throw std::runtime_error("probe");
    if (setType >= 0) SetTaskActionErrorType(setType);
    return answer;
}

ProbeAction* newProbe(std::atomic<int>* destroyed) {
    ProbeAction* action = new ProbeAction(destroyed);
    action->AddRef();
    action->SetCreatFlag(true);
    return action;
}

void TaskActionTest::SetUp() {
    std::string pattern = (std::filesystem::temp_directory_path() / "taroot.XXXXXX").string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    ASSERT_NE(nullptr, mkdtemp(buf.data()));
    m_root = buf.data();
    setenv("PHONE_ROOT", m_root.c_str(), 1);
    std::filesystem::create_directories(m_root + "/tmp");
    std::filesystem::create_directories(m_root + "/config/data");
    orl::bindGuiThread();
    TaskAction_SetTransferTimeouts(3000, 15000);
}

void TaskActionTest::TearDown() {
    EXPECT_TRUE(TaskAction_WaitIdle(30000));
    orl::pumpUntilIdle();
    TaskAction_SetTransferTimeouts(0, 0);
    unsetenv("PHONE_ROOT");
    std::error_code ec;
    std::filesystem::remove_all(m_root, ec);
}

void TaskActionTest::writePhoneFile(const std::string& phonePath, const std::string& content) {
    std::ofstream out(phoneRealPath(phonePath), std::ios::binary | std::ios::trunc);
    out << content;
    ASSERT_TRUE(static_cast<bool>(out.flush())) << phonePath;
}

std::string TaskActionTest::readPhoneFile(const std::string& phonePath, bool* exists) {
    std::ifstream in(phoneRealPath(phonePath), std::ios::binary);
    if (exists) *exists = static_cast<bool>(in);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> TaskActionTest::listPhoneDir(const std::string& phoneDir) {
    std::vector<std::string> names;
    for (auto& entry : std::filesystem::directory_iterator(phoneRealPath(phoneDir))) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

bool TaskActionTest::waitForCalls(const Recorder& r, size_t n) {
    if (!TaskAction_WaitIdle(30000)) return false;
    return orl::pumpUntil([&] { return r.calls.size() >= n; }, 10000);
}

}  // namespace tatest
