// What the task-action tests share: a temporary phone root, the GUI thread
// bound to the test's thread, and a receiver that records its completions.
#pragma once
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "TaskAction.h"

namespace tatest {

struct Completion {
    NS_TA::CTaskAction* action;
    int errorType;
    std::thread::id thread;
};

// Records every completion; releases the action when told to.
class Recorder : public NS_TA::CTaskActionCallbackBase {
public:
    void OnTaskActionCallback(NS_TA::CTaskAction* action) override;
    std::vector<Completion> calls;
    bool releaseInCallback = false;
};

// An own action: counts its runs and destructions, answers as told.
class ProbeAction : public NS_TA::CTaskAction {
public:
    explicit ProbeAction(std::atomic<int>* destroyed = nullptr) : m_pDestroyed(destroyed) {
        m_eRequestType = 99;
        SetSync(false);
    }
    ~ProbeAction() override {
        if (m_pDestroyed) ++*m_pDestroyed;
    }
    bool Exec() override;

    bool answer = true;
    int setType = -1;                   // >= 0: the error type Exec sets
    bool throwIt = false;               // Exec throws
    std::vector<int>* order = nullptr;  // Exec appends tag (worker only)
    int tag = 0;
    std::thread::id execThread;
    // Started from inside Exec, with the same receiver.
    NS_TA::CTaskAction* child = nullptr;
    int childStarted = -1;

private:
    std::atomic<int>* m_pDestroyed;
};

// A heap action with one reference and the creation flag, as create functions make it.
ProbeAction* newProbe(std::atomic<int>* destroyed = nullptr);

class TaskActionTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Writes a file under the phone root (a phone path).
    void writePhoneFile(const std::string& phonePath, const std::string& content);
    std::string readPhoneFile(const std::string& phonePath, bool* exists = nullptr);
    // Names in a phone folder (for left-over temporary files).
    std::vector<std::string> listPhoneDir(const std::string& phoneDir);
    // Waits for the worker, then pumps until the recorder has n calls.
    bool waitForCalls(const Recorder& r, size_t n);

    std::string m_root;
};

}  // namespace tatest
