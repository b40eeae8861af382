/*
 * Checks that mutexes with the same name exclude each other between objects, threads and
 * processes, and that misuse is reported instead of blocking. Each test first creates a temporary
 * root, under which the lock files are placed. Other processes are made with fork and report back
 * through their exit code or a pipe, so the parent knows the state of the lock before it checks
 * its own attempt.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

#include "orl_lock.h"
#include "orl_trace.h"
#include "test_root.h"

using ORL_BaseHelper::chMutex;

namespace {

TEST(NamedMutexTest, SecondHolderInTheProcessWaits) {
    TempRoot root;
    chMutex first("ProkeyFile");
    // A second object with the same name stands for the same lock, so it is refused while first
    // holds it.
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
    // Starts as true, so only an attempt that really ran and was refused can make the check pass.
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
        // _exit ends the child without running the destructors or the test framework's exit work
        // copied from the parent. Code 0 means the expected outcome in both children, which is why
        // the two conditions are reversed.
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

TEST(NamedMutexTest, TimedLockGivesUpOnAHolderInAnotherProcess) {
    TempRoot root;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        chMutex theirs("ProkeyFile");
        const char byte = theirs.Lock() ? 'L' : 'F';
        if (write(ready[1], &byte, 1) != 1) _exit(2);
        for (;;) pause();  // holds until stopped
    }
    // With its own write end closed, the parent's read returns 0 if the child dies early, instead
    // of waiting forever.
    close(ready[1]);
    char byte = 0;
    // Waits until the child has reported its lock, so the timed attempt cannot start before the
    // lock is held.
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);
    ASSERT_EQ(byte, 'L');
    chMutex mine("ProkeyFile");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(mine.TimedLock(100));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
    // A later lock in this process is not blocked by the failed attempt.
    EXPECT_FALSE(mine.TryLock());
    ASSERT_EQ(kill(holder, SIGTERM), 0);
    int status = 0;
    // The holder must be gone before the next attempt, because its lock is released when the
    // process ends.
    ASSERT_EQ(waitpid(holder, &status, 0), holder);
    EXPECT_TRUE(mine.TimedLock(1000)) << "the holder's lock went with it";
    mine.Unlock();
    EXPECT_TRUE(mine.TimedLock(0)) << "a free lock is taken without waiting";
    mine.Unlock();
}

TEST(NamedMutexTest, MisuseIsReportedNotHung) {
    TempRoot root;
    // The counter is shared by the whole process, so only the difference is checked: one for the
    // second Lock, one for the second Unlock.
    int before = ORL_TraceHelper::orlFailedCheckCount();
    chMutex m("../../etc/x");
    EXPECT_TRUE(m.Lock());
    EXPECT_FALSE(m.Lock());  // twice by one thread
    m.Unlock();
    m.Unlock();  // not held
    EXPECT_EQ(ORL_TraceHelper::orlFailedCheckCount(), before + 2);
    // Each slash of the name becomes an underscore, so "../../etc/x" stays a single file inside
    // the root's /tmp.
    EXPECT_EQ(access((root.path() + "/tmp/.orl_mutex_.._.._etc_x").c_str(), F_OK), 0);
}

}  // namespace
