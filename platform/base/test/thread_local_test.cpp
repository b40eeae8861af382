/*
 * Launches threads through chProcessLocal and checks their start, message delivery, timers, naming
 * rules and shutdown. The worker thread appends text entries to a log guarded by a mutex, and the
 * test thread reads that log. Since posted messages are handled at some later moment, tests wait
 * with pumpUntil, a synchronous send or waitQueueIdle before they judge the log. The last test
 * needs no thread and checks how message processors dispatch virtually.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app_log.h"
#include "orl_msg.h"
#include "orl_testing.h"
#include "orl_thread.h"

using ORL_MsgQueueHelper::chProcessLocal;
using ORL_MsgQueueHelper::chThreadLocal;
using ORL_MsgQueueHelper::chThreadTimer;
using ORL_MsgQueueHelper::msgObject;

namespace {

constexpr UINT kHello = 0x2001A;
constexpr UINT kAsk = 0x0A5B;
constexpr UINT kSetTimers = 0x0A5C;

// A local thread that logs what reaches it. The message handler and the hooks write through
// record(), while tests read through log(), has() and count(), which take the same mutex.
class Worker : public chThreadLocal {
public:
    explicit Worker(const char* name) : chThreadLocal(name) {}
    // The thread must end while this object is still a whole Worker: by the time the base
    // destructor runs, the log, the timer and the overrides are gone. After an explicit shutdown
    // this second one just answers FALSE.
    ~Worker() override { chProcessLocal::GetInstance().ShutdownLocalThread(this); }

    // Builds the log entry first, then acts on the message, and logs last. An entry is the message
    // number, with ":text" added for a hello that carries data and ":id" for a timer.
    BOOL TryThreadMessage(msgObject& msg) override {
        std::string entry = std::to_string(msg.message);
        if (msg.message == kHello && msg.GetExtraData())
            entry += ":" + std::string(static_cast<const char*>(msg.GetExtraData()));
        if (msg.message == ORL_MSG_TIMER) entry += ":" + std::to_string(msg.wParam);
        // Set before the early return below, so idle messages that are not logged carry the same
        // result.
        if (msg.message == ORL_MSG_IDLE) msg.lResult = 500;
        // The reply goes out before the entry is logged, so a sender may continue before its
        // message shows in the log.
        if (msg.message == kAsk) msg.ReplyMessage(static_cast<LRESULT>(msg.wParam) + 100);
        if (msg.message == kSetTimers) {
            // Both timers are set from within the message handler, so they belong to the worker's
            // thread. One is known by its id, 77, the other calls a member function.
            timerSetThreadTimer(77, 1000);
            m_timer.SetTimer(1500, 0, this, ORL_MSG_PROC(&Worker::OnFeed));
        }
        // The first idle message finds no entry yet and is logged. Later ones end here and do not
        // reach the base class.
        if (msg.message == ORL_MSG_IDLE && sawIdle()) return TRUE;  // keep the log short
        record(entry);
        // A hello is consumed here; other messages are logged and still get the base class's
        // handling.
        return msg.message == kHello ? TRUE : chThreadLocal::TryThreadMessage(msg);
    }
    // A false answer does not end the thread: the failure is logged and messages are still served,
    // as FailedSetUpIsLoggedAndTheThreadStillServes shows.
    bool AfterThreadLaunched() override {
        record("launched:" + std::string(msgGetThreadName(msgGetCurrentThread())));
        return m_bSetUpSucceeds;
    }
    bool m_bSetUpSucceeds = true;
    // The member timer is stopped before the entry is written, so that "shutdown" can be the last
    // line of the log.
    void BeforeThreadShutdown() override {
        m_timer.KillTimer();
        record("shutdown");
    }
    // Logs two yes/no digits: whether wParam is the address of the member timer, and whether the
    // call came on the launched thread. "feed:1:1" means both hold.
    BOOL OnFeed(msgObject& msg) {
        record("feed:" + std::to_string(msg.wParam == reinterpret_cast<WPARAM>(&m_timer)) + ":" +
               std::to_string(std::this_thread::get_id() == m_thread));
        return TRUE;
    }

    // Hands out a copy, so the caller can index it without the lock while the worker goes on
    // logging.
    std::vector<std::string> log() {
        std::lock_guard<std::mutex> lock(m_mu);
        return m_log;
    }
    bool has(const std::string& entry) {
        std::lock_guard<std::mutex> lock(m_mu);
        for (const std::string& e : m_log)
            if (e == entry) return true;
        return false;
    }
    int count(const std::string& entry) {
        std::lock_guard<std::mutex> lock(m_mu);
        int n = 0;
        for (const std::string& e : m_log) n += e == entry;
        return n;
    }

private:
    // Takes the mutex itself, and std::mutex is not recursive, so it must not be called with m_mu
    // held.
    bool sawIdle() {
        std::lock_guard<std::mutex> lock(m_mu);
        for (const std::string& e : m_log)
            if (e == std::to_string(ORL_MSG_IDLE)) return true;
        return false;
    }
    void record(const std::string& entry) {
        std::lock_guard<std::mutex> lock(m_mu);
        // rfind with position 0 is a prefix test. The "launched" entry is written on the new
        // thread, which makes this the moment to note its id for OnFeed.
        if (entry.rfind("launched", 0) == 0) m_thread = std::this_thread::get_id();
        m_log.push_back(entry);
    }
    std::mutex m_mu;
    std::vector<std::string> m_log;
    std::thread::id m_thread;
    chThreadTimer m_timer;
};

class ThreadLocalTest : public ::testing::Test {
protected:
    void SetUp() override {
        orl::resetForTest();
        orl::bindGuiThread();
    }
    void TearDown() override { orl::resetForTest(); }
};

TEST_F(ThreadLocalTest, LaunchedThreadGetsIdleAndItsMessagesInOrder) {
    Worker worker("app_WatchDog");
    EXPECT_EQ(worker.GetThreadHandle(), nullptr);
    ASSERT_TRUE(chProcessLocal::GetInstance().LaunchLocalThread(&worker));
    EXPECT_TRUE(worker.IsThreadRunning());
    msgThread handle = msgGetThreadByName("app_WatchDog");
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(handle, worker.GetThreadHandle());
    // The length 3 counts the closing NUL of "hi", which the worker needs because it reads the
    // data as a C string.
    EXPECT_TRUE(msgPostMsgToThreadEx(handle, kHello, 0, 0, 3, "hi"));
    EXPECT_TRUE(orl::pumpUntil([&] { return worker.has(std::to_string(kHello) + ":hi"); }));
    EXPECT_TRUE(orl::pumpUntil([&] { return worker.has(std::to_string(ORL_MSG_IDLE)); }));
    std::vector<std::string> log = worker.log();
    ASSERT_GE(log.size(), 2u);
    // The launch hook comes before the first message, so its entry precedes the init message.
    EXPECT_EQ(log[0], "launched:app_WatchDog");
    EXPECT_EQ(log[1], std::to_string(ORL_MSG_INIT_INSTANCE));
    EXPECT_TRUE(chProcessLocal::GetInstance().ShutdownLocalThread(&worker));
    EXPECT_FALSE(worker.IsThreadRunning());
    log = worker.log();
    ASSERT_GE(log.size(), 2u);
    // The exit message is handled first and BeforeThreadShutdown runs after it.
    EXPECT_EQ(log[log.size() - 2], std::to_string(ORL_MSG_EXIT_INSTANCE));
    EXPECT_EQ(log.back(), "shutdown");
    EXPECT_EQ(msgGetThreadByName("app_WatchDog"), nullptr);
    // The old handle is refused once the thread has ended, and so is a second shutdown.
    EXPECT_FALSE(msgPostMsgToThread(handle, kHello, 0, 0));
    EXPECT_FALSE(chProcessLocal::GetInstance().ShutdownLocalThread(&worker));
}

TEST_F(ThreadLocalTest, SynchronousSendIsAnsweredByTheLocalThread) {
    Worker worker("bluetooththread");
    ASSERT_TRUE(chProcessLocal::GetInstance().LaunchLocalThread(&worker));
    EXPECT_EQ(msgSendMsgToThread(msgGetThreadByName("bluetooththread"), kAsk, 1, 0), 101);
}

TEST_F(ThreadLocalTest, TimersOfTheLocalThreadFireThereWithTheVirtualClock) {
    orl::useVirtualClock(true);
    Worker worker("exp_draw_thead");
    ASSERT_TRUE(chProcessLocal::GetInstance().LaunchLocalThread(&worker));
    msgThread handle = worker.GetThreadHandle();
    // A synchronous send: when it returns, both timers are set, so the clock can move without
    // missing a period. The worker gives no reply of its own here, hence 0.
    ASSERT_EQ(msgSendMsgToThread(handle, kSetTimers, 0, 0), 0);
    orl::advanceClock(3000);
    // The firings are handled on the worker's thread, so the counts are settled only when its
    // queue is idle.
    EXPECT_TRUE(orl::waitQueueIdle(handle));
    // In 3000 ms the 1000 ms timer fires at 1000, 2000 and 3000, the 1500 ms one at 1500 and 3000.
    EXPECT_EQ(worker.count(std::to_string(ORL_MSG_TIMER) + ":77"), 3);
    EXPECT_EQ(worker.count("feed:1:1"), 2);
    EXPECT_TRUE(chProcessLocal::GetInstance().ShutdownLocalThread(&worker));
}

// A name can be used by one running thread at a time and the GUI thread's name is refused.
// Shutting a thread down frees its name, and the same object can then be launched again.
TEST_F(ThreadLocalTest, NamesAndRelaunchRules) {
    Worker first("twin");
    Worker second("twin");
    Worker gui(ORL_GUI_THREAD_NAME);
    EXPECT_FALSE(chProcessLocal::GetInstance().LaunchLocalThread(nullptr));
    ASSERT_TRUE(chProcessLocal::GetInstance().LaunchLocalThread(&first));
    EXPECT_FALSE(chProcessLocal::GetInstance().LaunchLocalThread(&first));
    EXPECT_FALSE(chProcessLocal::GetInstance().LaunchLocalThread(&second));
    EXPECT_FALSE(chProcessLocal::GetInstance().LaunchLocalThread(&gui));
    EXPECT_TRUE(chProcessLocal::GetInstance().ShutdownLocalThread(&first));
    EXPECT_TRUE(chProcessLocal::GetInstance().LaunchLocalThread(&second));
    EXPECT_TRUE(chProcessLocal::GetInstance().ShutdownLocalThread(&second));
    // Left running on purpose of no check: the destructor of this Worker shuts it down.
    EXPECT_TRUE(chProcessLocal::GetInstance().LaunchLocalThread(&first));
}

TEST_F(ThreadLocalTest, BroadpostReachesLocalThreads) {
    Worker worker("app_WatchDog");
    ASSERT_TRUE(chProcessLocal::GetInstance().LaunchLocalThread(&worker));
    EXPECT_TRUE(msgBroadpostThreadMsg(BROAD_MSG_NETWORK_CHANGE, 0, 0));
    EXPECT_TRUE(
        orl::pumpUntil([&] { return worker.has(std::to_string(BROAD_MSG_NETWORK_CHANGE)); }));
}

void* rawBody(void* arg) {
    *static_cast<int*>(arg) = 42;
    return nullptr;
}

TEST_F(ThreadLocalTest, PlainThreadRunsAndJoins) {
    int value = 0;
    ORL_MsgQueueHelper::chThreadID id = ORL_MsgQueueHelper::chCreateThread(rawBody, &value, -1);
    ASSERT_NE(id, 0u);
    // Joining first makes the read of value safe from a race and keeps the local alive while the
    // thread writes to it.
    EXPECT_TRUE(ORL_MsgQueueHelper::chJoinThread(id));
    EXPECT_EQ(value, 42);
    // Without a body no thread is made, and 0 is the id that says so.
    EXPECT_EQ(ORL_MsgQueueHelper::chCreateThread(nullptr, nullptr, 0), 0u);
}

}  // namespace

namespace {

TEST_F(ThreadLocalTest, FailedSetUpIsLoggedAndTheThreadStillServes) {
    // Capture has to start before the launch, because the failure is logged while the thread
    // starts.
    applog::startCapture();
    Worker worker("tmpl_failing");
    worker.m_bSetUpSucceeds = false;
    ASSERT_TRUE(chProcessLocal::GetInstance().LaunchLocalThread(&worker));
    EXPECT_TRUE(msgPostMsgToThreadEx(worker.GetThreadHandle(), kHello, 0, 0, 3, "hi"));
    // The hello is served after set-up, so waiting for it also lets the failure line reach the
    // capture before it is checked.
    EXPECT_TRUE(orl::pumpUntil([&] { return worker.has(std::to_string(kHello) + ":hi"); }));
    EXPECT_TRUE(applog::capturedContains(0, "thread tmpl_failing: set-up after launch failed\n"));
    EXPECT_TRUE(chProcessLocal::GetInstance().ShutdownLocalThread(&worker));
    applog::stopCapture();
}

// A processor that is no thread (a lamp, the backlight) answers through its
// base's first virtual operation.
class Lamp : public ORL_MsgQueueHelper::chMsgProcesser {};
class AnsweringLamp : public ORL_MsgQueueHelper::chMsgProcesser {
public:
    BOOL TryThreadMessage(msgObject& msg) override { return msg.message == kHello; }
};

TEST(MsgProcesser, TryThreadMessageIsTheFirstVirtualOperation) {
    // A pointer to a virtual member holds 1 + its offset in the table.
    BOOL(ORL_MsgQueueHelper::chMsgProcesser::*member)
    (msgObject&) = &ORL_MsgQueueHelper::chMsgProcesser::TryThreadMessage;
    // Under the generic Itanium C++ ABI a member function pointer is two words, the function part
    // and the adjustment of this. The first entry of the table has offset 0, which gives 1 + 0 =
    // 1.
    ptrdiff_t words[2];
    static_assert(sizeof(member) == sizeof(words), "two-word member pointers");
    memcpy(words, &member, sizeof(words));
    EXPECT_EQ(words[0], 1);
    Lamp lamp;
    AnsweringLamp answering;
    // Calling through base pointers forces dispatch through the table: Lamp falls back to the
    // base's FALSE, while AnsweringLamp's override answers.
    ORL_MsgQueueHelper::chMsgProcesser* processors[] = {&lamp, &answering};
    msgObject hello(kHello, 0, 0);
    EXPECT_FALSE(processors[0]->TryThreadMessage(hello));
    EXPECT_TRUE(processors[1]->TryThreadMessage(hello));
}

}  // namespace
