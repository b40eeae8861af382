/*
 * Runs a real message thread under the drawing thread's name and stores copies of the draw
 * commands posted to it. A test calls Start, lets the code post, and reads the commands with
 * Flush, which posts a numbered mark and waits for it to arrive. The commands and mark counters
 * are shared by both threads under m_mu.
 */
#include "ExpDrawRecorder.h"

#include <chrono>

#include "ProkeyApi.h"

namespace prokey_double {

namespace {
// Posted by Flush behind the messages under test; FIFO order means every
// earlier message has arrived once the mark has.
const UINT kFlushMark = 0x6FFF;
}  // namespace

CExpDrawRecorder::CExpDrawRecorder() : chThreadLocal(EXP_DRAW_THREAD_NAME) {}

// The thread must end here, before the mutex and the vector it uses are destroyed.
CExpDrawRecorder::~CExpDrawRecorder() { Stop(); }

bool CExpDrawRecorder::Start() {
    return ORL_MsgQueueHelper::chProcessLocal::GetInstance().LaunchLocalThread(this);
}

void CExpDrawRecorder::Stop() {
    if (IsThreadRunning()) ORL_MsgQueueHelper::chProcessLocal::GetInstance().ShutdownLocalThread(this);
}

std::vector<DrawCommand> CExpDrawRecorder::Flush(int timeoutMs) {
    unsigned mark;
    {
        std::lock_guard<std::mutex> lock(m_mu);
        // Numbering keeps a late mark from ending a later wait. If mark 1 times out and the next
        // Flush sends 2, the arrival of 1 gives 1 >= 2, false, and the wait goes on.
        mark = ++m_uMarksSent;
    }
    msgPostMsgToThread(GetThreadHandle(), kFlushMark, mark, 0);
    std::unique_lock<std::mutex> lock(m_mu);
    m_cv.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                  [&] { return m_uMarksSeen >= mark; });
    // Reached on timeout too, so a short list may mean a late thread. Commands are not removed: a
    // second Flush gives the earlier ones again.
    return m_commands;
}

BOOL CExpDrawRecorder::TryThreadMessage(ORL_MsgQueueHelper::msgObject& msg) {
    if (msg.message == kFlushMark) {
        std::lock_guard<std::mutex> lock(m_mu);
        m_uMarksSeen = static_cast<unsigned>(msg.wParam);
        m_cv.notify_all();
        return TRUE;
    }
    // Anything but a draw command goes to the base class and is not kept.
    if (msg.message != EXP_DRAW_COMMAND) return chThreadLocal::TryThreadMessage(msg);
    DrawCommand command{msg.message, msg.wParam, msg.lParam, {}};
    const unsigned char* data = static_cast<const unsigned char*>(msg.GetExtraData());
    if (data) command.data.assign(data, data + msg.GetExtraSize());
    std::lock_guard<std::mutex> lock(m_mu);
    m_commands.push_back(std::move(command));
    return TRUE;
}

}  // namespace prokey_double
