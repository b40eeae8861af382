// Cancels from another thread while the completions arrive on the GUI
// thread: each command ends exactly once, reported or cancelled.
#include <atomic>
#include <thread>

#include "ReqpilotTestEnv.h"
#include "orl_testing.h"

namespace reqtest {
namespace {

TEST_F(ReqpilotTest, CancelsRacingCompletionsEndEachCommandOnce) {
    const int kRequests = 48;
    std::vector<int> ids(kRequests, 0);
    for (int i = 0; i < kRequests; ++i) {
        const int method = 1 + i % 4;
        ASSERT_EQ(REQPILOT_STARTED, start(new TestCmd(i, method, "r/" + std::to_string(i), "<r/>"),
                                          i % 3 ? "odd" : "third", &ids[i]));
    }
    std::atomic<bool> go(false);
    std::thread canceller([&] {
        while (!go) std::this_thread::yield();
        for (int i = kRequests - 1; i >= 0; i -= 2) {
            Reqpilot_CancelSpecificRequest(ids[i]);
            std::this_thread::yield();
        }
        Reqpilot_CancelGroupRequest("third");
    });
    go = true;
    // Completions run here meanwhile.
    orl::pumpUntil([&] { return journal().deletedCount() == kRequests; }, 20000);
    canceller.join();
    ASSERT_TRUE(waitAllEnded());
    EXPECT_EQ(kRequests, journal().deletedCount());
    for (int i = 0; i < kRequests; ++i) {
        const CmdEvents e = journal().get(i);
        EXPECT_EQ(1, e.deleted) << i;
        EXPECT_LE(e.failures.size() + e.answers.size(), 1u) << i;
    }
    EXPECT_TRUE(requestFiles().empty());
}

}  // namespace
}  // namespace reqtest
