// Callers on several threads at once against Prosody: each with its own
// handle, opening, asking and closing while the others do the same, and one
// handle shared by turns. The thread-sanitizer build runs this too.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "PhoneTempRoot.h"
#include "ProsodyServer.h"
#include "XmppTestEnv.h"
#include "libxmpp.h"

namespace {

using namespace xmpptest;

// Four threads run five rounds each. A round sends two requests on the thread's own handle without
// any lock, so those overlap with the other threads, and then one on the shared handle under the
// mutex.
TEST(XmppThreads, CallersOnSeveralThreads) {
    PhoneTempRoot root;
    ASSERT_TRUE(root.ok());
    phonetest::ProsodyServer server(root.path() + "/prosody");
    // A Prosody that cannot be started skips the test with its reason instead of failing it.
    if (!server.start({{"alice", kAlicePass}, {"bob", kBobPass}})) {
        GTEST_SKIP() << server.why();
    }
    setenv("SSL_CERT_FILE", server.caFile().c_str(), 1);

    xmpp_conn_info_t info = Info(kAlice, kAlicePass);
    info.log_level = 3;
    libxmpp_conn_t shared{};
    ASSERT_EQ(0, xmpp_open(&shared, &info));
    std::mutex sharedTurn;  // one request per handle at a time

    constexpr int kThreads = 4;
    constexpr int kRounds = 5;
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            // Threads 0 and 2 log in as alice, 1 and 3 as bob, so with the shared handle alice
            // holds up to three connections at once.
            xmpp_conn_info_t mine =
                Info(t % 2 == 0 ? kAlice : kBob, t % 2 == 0 ? kAlicePass : kBobPass);
            mine.log_level = 3;
            libxmpp_conn_t conn{};
            // A thread that cannot open also drops its five turns on the shared handle, so the
            // sequence check at the end fails along with the failure count.
            if (xmpp_open(&conn, &mine) != 0) {
                failures++;
                return;
            }
            for (int r = 0; r < kRounds; ++r) {
                char* reply = nullptr;
                int length = 0;
                if (xmpp_request(&conn, XMPP_REQ_ROSTER, &reply, &length) != 0) failures++;
                free(reply);
                reply = nullptr;
                if (xmpp_request(&conn, XMPP_REQ_PRESENCE_STATUS, &reply, &length, r % 5) != 0)
                    failures++;
                // Held to the end of the round, so the request and the error reads after it belong
                // to the same turn.
                std::lock_guard<std::mutex> turn(sharedTurn);
                if (xmpp_request(&shared, XMPP_REQ_ROSTER, &reply, &length) != 0) failures++;
                free(reply);
                (void)xmpp_errno(&shared);
                (void)xmpp_strerror(&shared);
            }
            if (xmpp_close(&conn) != 0) failures++;
        });
    }
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(0, failures.load());
    // 4 threads times 5 rounds makes 20, one step per request on this handle; requests on the
    // threads' own handles do not count here.
    EXPECT_EQ(kThreads * kRounds + 0, shared.seq);
    EXPECT_EQ(0, xmpp_close(&shared));
    EXPECT_EQ(0, xmpp_destroy());
}

TEST(XmppThreads, DestroyWhileOthersOpenAndAsk) {
    PhoneTempRoot root;
    ASSERT_TRUE(root.ok());
    phonetest::ProsodyServer server(root.path() + "/prosody");
    if (!server.start({{"alice", kAlicePass}})) {
        GTEST_SKIP() << server.why();
    }
    setenv("SSL_CERT_FILE", server.caFile().c_str(), 1);
    xmpp_conn_info_t info = Info(kAlice, kAlicePass);
    info.log_level = 4;
    constexpr int kThreads = 3;
    libxmpp_conn_t conns[kThreads] = {};
    // Opened before any thread exists: a failed ASSERT returns from the test, and destroying a
    // thread that was not joined would end the program.
    for (auto& c : conns) ASSERT_EQ(0, xmpp_open(&c, &info));
    std::atomic<bool> go{false};
    std::atomic<int> unexpected{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            while (!go) std::this_thread::yield();
            for (int r = 0; r < 20; ++r) {
                char* reply = nullptr;
                int length = 0;
                const int code = xmpp_request(&conns[t], XMPP_REQ_ROSTER, &reply, &length);
                free(reply);
                // A thread ends either here or after its 20 rounds, depending on how soon destroy
                // reaches its handle; both outcomes pass.
                if (code == 1) return;  // closed under it by destroy
                if (code != 0) unexpected++;
            }
        });
    }
    // Set once all threads are built, so that their requests can overlap with the destroy that
    // follows.
    go = true;
    EXPECT_EQ(0, xmpp_destroy());
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(0, unexpected.load());
    // The test closes none of these handles itself, so the cleared magic shows that destroy has
    // done it. Read after the joins, when no thread uses the handles any more.
    for (auto& c : conns) EXPECT_EQ(0u, c.magic);
}

}  // namespace
