// In place of the expansion drawing thread: a message thread with the same
// name that keeps every message it receives.
#pragma once
#include <condition_variable>
#include <mutex>
#include <vector>

#include "orl_thread.h"

namespace prokey_double {

struct DrawCommand {
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    std::vector<unsigned char> data;
};

class CExpDrawRecorder : public ORL_MsgQueueHelper::chThreadLocal {
public:
    CExpDrawRecorder();
    ~CExpDrawRecorder() override;

    // Launch and shut down the thread (a test does both).
    bool Start();
    void Stop();

    // Waits (bounded, real time) until everything posted to the thread before
    // this call has been received, then gives what was received so far.
    std::vector<DrawCommand> Flush(int timeoutMs = 5000);

    BOOL TryThreadMessage(ORL_MsgQueueHelper::msgObject& msg) override;

private:
    std::mutex m_mu;
    std::condition_variable m_cv;
    std::vector<DrawCommand> m_commands;
    unsigned m_uMarksSeen = 0;
    unsigned m_uMarksSent = 0;
};

}  // namespace prokey_double
