/*
 * Covers three small helpers: the trace functions, the mapping of phone paths below PHONE_ROOT,
 * and the critical section. Trace output is read back through applog's capture, which must be
 * started before the lines are written. The path tests set the environment variable themselves or
 * through TempRoot, because the path functions follow its current value.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <mutex>
#include <thread>

#include "app_log.h"
#include "orl_lock.h"
#include "orl_root.h"
#include "orl_trace.h"
#include "test_root.h"

namespace {

TEST(TraceTest, FailedCheckIsReportedWithFileAndLineAndCounted) {
    applog::startCapture();
    // The count is shared by the whole process, so the test compares with its value beforehand.
    int before = ORL_TraceHelper::orlFailedCheckCount();
    EXPECT_TRUE(chASSERT(1 + 1 == 2));
    // Called directly and not through chASSERT, so that file, line and text are fixed and the
    // whole message can be compared.
    EXPECT_FALSE(
        ORL_TraceHelper::orlErrorMessage(false, "_chString", 120, "pNewStringData != NULL"));
    EXPECT_EQ(ORL_TraceHelper::orlFailedCheckCount(), before + 1);
    ASSERT_EQ(applog::captured().size(), 1u);
    EXPECT_EQ(applog::captured()[0].module, 0);
    EXPECT_EQ(applog::captured()[0].level, 3);
    EXPECT_EQ(applog::captured()[0].text, "_chString:120: check failed: pNewStringData != NULL\n");
    chWARNING("load file error! %d", 5);
    EXPECT_TRUE(applog::capturedContains(0, "load file error! 5"));
    ORL_TraceHelper::orlTrace(2, "converter %s failed", "contacts");
    EXPECT_EQ(applog::captured().back().level, 2);
    EXPECT_EQ(applog::captured().back().text, "converter contacts failed");
    { ORL_TraceHelper::chTraceStack scope("ConvertContact"); }
    EXPECT_TRUE(applog::capturedContains(0, "leave ConvertContact"));
    ORL_TraceHelper::orlResetFailedCheckCount();
    EXPECT_EQ(ORL_TraceHelper::orlFailedCheckCount(), 0);
}

TEST(RootTest, PhonePathsArePrefixedWithTheRoot) {
    unsetenv("PHONE_ROOT");
    EXPECT_EQ(phoneRoot(), "/");
    EXPECT_EQ(phoneRealPath("/config/data/x.xml"), "/config/data/x.xml");
    setenv("PHONE_ROOT", "/tmp/root/", 1);
    // The trailing slash is dropped, so that joining with an absolute path does not double it.
    EXPECT_EQ(phoneRoot(), "/tmp/root");
    EXPECT_EQ(phoneRealPath("/config/data/x.xml"), "/tmp/root/config/data/x.xml");
    EXPECT_EQ(phoneRealPath("rel"), "/tmp/root/rel");
    setenv("PHONE_ROOT", "", 1);
    EXPECT_EQ(phoneRoot(), "/");
    unsetenv("PHONE_ROOT");
}

TEST(RootTest, MakeDirsCreatesTheWholeChainUnderTheRoot) {
    TempRoot root;
    EXPECT_TRUE(phoneMakeDirs("/config/data/sub"));
    struct stat st;
    ASSERT_EQ(stat((root.path() + "/config/data/sub").c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    // Directories that already exist count as success, also with a trailing slash.
    EXPECT_TRUE(phoneMakeDirs("/config/data/sub/"));
}

TEST(CriticalSectionTest, RecursiveAndExclusive) {
    ORL_BaseHelper::chCriticalSection cs;
    cs.Lock();
    cs.Lock();
    bool otherGot = true;
    // The attempt needs a second thread, since the owner may lock again. otherGot starts as true,
    // so false proves that TryLock was refused.
    std::thread other([&] { otherGot = cs.TryLock(); });
    other.join();
    EXPECT_FALSE(otherGot);
    cs.Unlock();
    // Each Lock needs its own Unlock before another thread can enter.
    cs.Unlock();
    int counter = 0;
    std::thread a([&] {
        for (int i = 0; i < 10000; ++i) {
            ORL_BaseHelper::chCriticalSectionGuard g(cs);
            ++counter;
        }
    });
    for (int i = 0; i < 10000; ++i) {
        ORL_BaseHelper::chCriticalSectionGuard g(cs);
        ++counter;
    }
    a.join();
    // Two threads add 10000 each. Without the guard, increments could overwrite each other and the
    // sum fall short.
    EXPECT_EQ(counter, 20000);
}

}  // namespace
