#include <gtest/gtest.h>

#include <atomic>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "orl_lock.h"
#include "orl_trace.h"
#include "test_root.h"

using ORL_BaseHelper::chMutex;

namespace {

TEST(NamedMutexTest, SecondHolderInTheProcessWaits) {
    TempRoot root;
    chMutex first("ProkeyFile");
    chMutex second("ProkeyFile");
    ASSERT_TRUE(first.Lock());
    EXPECT_FALSE(second.TryLock());
    std::atomic<bool> got{false};
    std::thread other([&] {
        EXPECT_TRUE(second.Lock());
        got = true;
        second.Unlock();
    });
    for (int i = 0; i < 20; ++i) std::this_thread::yield();
    EXPECT_FALSE(got.load());
    first.Unlock();
    other.join();
    EXPECT_TRUE(got.load());
    // One object shared by two threads excludes as well.
    ASSERT_TRUE(first.Lock());
    bool otherGot = true;
    std::thread again([&] { otherGot = first.TryLock(); });
    again.join();
    EXPECT_FALSE(otherGot);
    first.Unlock();
}

TEST(NamedMutexTest, OtherProcessIsExcluded) {
    TempRoot root;
    chMutex mine("ProkeyFile");
    ASSERT_TRUE(mine.Lock());
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        chMutex theirs("ProkeyFile");
        _exit(theirs.TryLock() ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    mine.Unlock();
    child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        chMutex theirs("ProkeyFile");
        _exit(theirs.TryLock() ? 0 : 1);
    }
    waitpid(child, &status, 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(NamedMutexTest, MisuseIsReportedNotHung) {
    TempRoot root;
    int before = ORL_TraceHelper::orlFailedCheckCount();
    chMutex m("../../etc/x");
    EXPECT_TRUE(m.Lock());
    EXPECT_FALSE(m.Lock());  // twice by one thread
    m.Unlock();
    m.Unlock();  // not held
    EXPECT_EQ(ORL_TraceHelper::orlFailedCheckCount(), before + 2);
    EXPECT_EQ(access((root.path() + "/tmp/.orl_mutex_.._.._etc_x").c_str(), F_OK), 0);
}

}  // namespace
