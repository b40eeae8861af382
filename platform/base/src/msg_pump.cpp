// Pumping the calling thread's queue (tests and the phone shell's loop).
#include <chrono>
#include <mutex>

#include "msg_internal.h"
#include "orl_testing.h"
#include "orl_trace.h"

namespace {

// A handler that posts to itself for ever must not hang a test.
constexpr int kPumpLimit = 1000000;

using orl_internal::clockNow;
using orl_internal::isVirtual;
using orl_internal::nextDue;

// Waits on q until an item arrives, a timer of q falls due (real clock), the
// clock changes, or the deadline passes.
void waitForWork(msgThreadImpl* q, std::chrono::steady_clock::time_point deadline) {
    long long due = nextDue(q);
    bool virt = isVirtual();
    std::unique_lock<std::mutex> lock(q->mu);
    if (!q->items.empty()) return;
    auto until = deadline;
    if (!virt && due >= 0) {
        auto timerAt = std::chrono::steady_clock::now() +
                       std::chrono::milliseconds(std::max(0LL, due - clockNow()));
        if (timerAt < until) until = timerAt;
    }
    uint64_t seq = q->wakeSeq;
    q->cv.wait_until(lock, until, [q, seq] { return !q->items.empty() || q->wakeSeq != seq; });
}

}  // namespace

namespace orl {

int pumpUntilIdle() {
    msgThreadImpl* q = orl_internal::currentQueue();
    int count = 0;
    while (orl_internal::pumpOne(q)) {
        if (++count >= kPumpLimit) {
            ORL_TraceHelper::orlErrorMessage(false, __FILE__, __LINE__, "queue never idle");
            break;
        }
    }
    return count;
}

bool pumpUntil(const std::function<bool()>& pred, int timeoutMs) {
    msgThreadImpl* q = orl_internal::currentQueue();
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (pred && pred()) return true;
        bool did = orl_internal::pumpOne(q);
        if (did) continue;
        if (pred && pred()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        // Conditions set by other threads are looked at again at least this often.
        auto next = std::chrono::steady_clock::now() + std::chrono::milliseconds(5);
        waitForWork(q, next < deadline ? next : deadline);
    }
}

int pumpWait(int timeoutMs) {
    msgThreadImpl* q = orl_internal::currentQueue();
    {
        std::lock_guard<std::mutex> lock(q->mu);
        q->serving = true;
    }
    waitForWork(
        q, std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(0, timeoutMs)));
    return pumpUntilIdle();
}

}  // namespace orl
