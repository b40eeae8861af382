// The ini-section monitor: its member runs, on the thread that asked, after
// its section was written, and not after other sections or files.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "PhoneTempRoot.h"
#include "chRegistryMonitor.h"
#include "check_counter.h"
#include "orl_registry.h"
#include "orl_testing.h"
#include "orl_thread.h"

using ORL_MsgQueueHelper::chMsgProcesser;
using ORL_MsgQueueHelper::msgObject;
using ORL_RegistryHelper::chRegistryMonitor;

namespace {

// Checks that writing to a watched ini section queues a call of a member, and that the call runs
// when the watching thread handles its messages. A monitor ties a file and section to a receiver
// and one of its members. The tests write to a section, pump the queue and then read the
// receiver's counters. The fixture must create the directory and bind the test thread before a
// monitor is made. One test puts the monitor on a message thread of its own and waits for that
// thread's queue instead.
const char* const kFile = "/config/system/system.ini";
const char* const kOtherFile = "/config/system/other.ini";

// Records how often each member ran, and for OnChange also the message and the thread. The thread
// id is a plain field, which is enough because the tests that read it run the member on their own
// thread.
class Receiver : public chMsgProcesser {
public:
    BOOL OnChange(msgObject& msg) {
        ++nCalls;
        nLastMessage = msg.message;
        thread = std::this_thread::get_id();
        return TRUE;
    }
    BOOL OnOtherChange(msgObject&) {
        ++nOtherCalls;
        return TRUE;
    }

    std::atomic<int> nCalls{0};
    std::atomic<int> nOtherCalls{0};
    std::atomic<UINT> nLastMessage{0};
    std::thread::id thread;
};

// A message thread that watches a section of its own, as the watchdog does.
class WatchingThread : public ORL_MsgQueueHelper::chThreadLocal, public chRegistryMonitor {
public:
    WatchingThread() : chThreadLocal("tmpl_watcher") {}
    // Registers the section from inside the new thread, because calls are delivered to the thread
    // that asked. The object is monitor and receiver at once. ready is set last, so whoever sees
    // it true also sees the final value of watching.
    bool AfterThreadLaunched() override {
        watching = MonitorSection(kFile, "WatchDog", this, ORL_MSG_PROC(&WatchingThread::OnChange));
        ready = true;
        return watching;
    }
    BOOL OnChange(msgObject&) {
        ++nCalls;
        onOwnThread = std::this_thread::get_id() != guiThread;
        return TRUE;
    }

    // Initialized while the object is constructed, so it holds the id of the constructing thread.
    // The watcher must therefore be created on the test thread, or onOwnThread would compare with
    // the wrong id.
    std::thread::id guiThread = std::this_thread::get_id();
    std::atomic<bool> ready{false};
    std::atomic<bool> watching{false};
    std::atomic<bool> onOwnThread{false};
    std::atomic<int> nCalls{0};
};

class RegistryMonitorTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_root.ok());
        ASSERT_TRUE(m_root.makeDirs("/config/system"));
        // Has to come before a test creates its monitor, since pumping on this thread is what runs
        // the queued calls.
        orl::bindGuiThread();
    }
    // Runs after the test body has ended, so the monitors local to it are gone, while the receiver
    // and the temporary root still exist.
    void TearDown() override { orl::resetForTest(); }

    // Fixes the file, receiver and member and leaves the section open. Tests that need
    // OnOtherChange call MonitorSection directly.
    bool Watch(chRegistryMonitor& monitor, const char* section) {
        return monitor.MonitorSection(kFile, section, &m_receiver,
                                      ORL_MSG_PROC(&Receiver::OnChange));
    }

    PhoneTempRoot m_root;
    // Outlives the monitors, which are locals of the test bodies, so the pointer they were given
    // stays valid.
    Receiver m_receiver;
};

// One way of changing a section. write returns whether the change was made, and pName becomes the
// last part of the test name, so it must be unique and made of letters and digits.
struct WriteCase {
    const char* pName;
    std::function<bool(const char* file, const char* section)> write;
};

class RegistryMonitorWrites : public RegistryMonitorTest,
                              public ::testing::WithParamInterface<WriteCase> {};

TEST_P(RegistryMonitorWrites, MemberRunsAfterItsSectionChanges) {
    chRegistryMonitor monitor;
    ASSERT_TRUE(Watch(monitor, "WatchDog"));
    // A single write has to lead to exactly one call, also for the writer that sets, flushes and
    // closes a handle in turn.
    ASSERT_TRUE(GetParam().write(kFile, "WatchDog"));
    EXPECT_EQ(m_receiver.nCalls.load(), 0);  // posted, runs when the queue is pumped
    orl::pumpUntilIdle();
    EXPECT_EQ(m_receiver.nCalls.load(), 1);
    EXPECT_EQ(m_receiver.nLastMessage.load(), static_cast<UINT>(ORL_MSG_REGISTRY_CHANGED));
    EXPECT_EQ(m_receiver.thread, std::this_thread::get_id());
}

TEST_P(RegistryMonitorWrites, MemberDoesNotRunAfterAnotherSectionOrFileChanges) {
    chRegistryMonitor monitor;
    ASSERT_TRUE(Watch(monitor, "WatchDog"));
    // Each write is asserted to succeed, because a write that failed would also leave the count at
    // 0 and prove nothing.
    ASSERT_TRUE(GetParam().write(kFile, "Other"));
    ASSERT_TRUE(GetParam().write(kFile, "watchdog"));  // sections are case-sensitive
    ASSERT_TRUE(GetParam().write(kOtherFile, "WatchDog"));
    orl::pumpUntilIdle();
    EXPECT_EQ(m_receiver.nCalls.load(), 0);
}

// Four writers times two tests give eight runs, with names that end in the writer, such as
// MemberRunsAfterItsSectionChanges/RegistryInt.
INSTANTIATE_TEST_SUITE_P(
    Writers, RegistryMonitorWrites,
    ::testing::Values(WriteCase{"ProfileString",
                                [](const char* file, const char* section) {
                                    return orlSetProfileString(file, section, "EnableWatchDog",
                                                               "1");
                                }},
                      WriteCase{"RegistryInt",
                                [](const char* file, const char* section) {
                                    return orlSetRegistryInt(file, section, "WatchDogTime", 5);
                                }},
                      WriteCase{"HandleFlush",
                                [](const char* file, const char* section) {
                                    HREGISTRY h = registryOpen(file, section);
                                    // The chain stops at the first failure, so nothing is set
                                    // through a null handle and nothing is flushed after a failed
                                    // set.
                                    bool ok = h != nullptr &&
                                              registrySetInt(h, "WatchDogTime", 7) &&
                                              registryFlush(h);
                                    registryClose(h);
                                    return ok;
                                }},
                      WriteCase{"IniFileSave",
                                [](const char* file, const char* section) {
                                    // Loading first keeps the sections already in the file, since
                                    // saving writes the whole object. The result of the load is
                                    // not looked at, so only the set and the save decide the
                                    // outcome.
                                    ORL_FileHelper::iniFile ini;
                                    ini.LoadFromFile(file);
                                    return ini.SetIntValue(section, "WatchDogTime", 9) &&
                                           ini.SaveToFile(file);
                                }}),
    [](const ::testing::TestParamInfo<WriteCase>& info) { return std::string(info.param.pName); });

TEST_F(RegistryMonitorTest, EachSectionCallsItsOwnMember) {
    chRegistryMonitor monitor;
    ASSERT_TRUE(Watch(monitor, "WatchDog"));
    ASSERT_TRUE(monitor.MonitorSection(kFile, "Other", &m_receiver,
                                       ORL_MSG_PROC(&Receiver::OnOtherChange)));
    EXPECT_EQ(monitor.size(), 2);
    ASSERT_TRUE(orlSetRegistryInt(kFile, "Other", "a", 1));
    orl::pumpUntilIdle();
    EXPECT_EQ(m_receiver.nCalls.load(), 0);
    EXPECT_EQ(m_receiver.nOtherCalls.load(), 1);
    ASSERT_TRUE(orlSetRegistryInt(kFile, "WatchDog", "a", 1));
    // Two writes before one pump give two calls: queued changes of the same section are not
    // merged.
    ASSERT_TRUE(orlSetRegistryInt(kFile, "WatchDog", "b", 2));
    orl::pumpUntilIdle();
    EXPECT_EQ(m_receiver.nCalls.load(), 2);
    EXPECT_EQ(m_receiver.nOtherCalls.load(), 1);
}

TEST_F(RegistryMonitorTest, AskingAgainReplacesTheMember) {
    chRegistryMonitor monitor;
    ASSERT_TRUE(Watch(monitor, "WatchDog"));
    // File and section identify an entry. The second request takes over the first one's place, so
    // the size stays 1 and only the new member runs.
    ASSERT_TRUE(monitor.MonitorSection(kFile, "WatchDog", &m_receiver,
                                       ORL_MSG_PROC(&Receiver::OnOtherChange)));
    EXPECT_EQ(monitor.size(), 1);
    ASSERT_TRUE(orlSetRegistryInt(kFile, "WatchDog", "a", 1));
    orl::pumpUntilIdle();
    EXPECT_EQ(m_receiver.nCalls.load(), 0);
    EXPECT_EQ(m_receiver.nOtherCalls.load(), 1);
}

TEST_F(RegistryMonitorTest, NothingRunsForAMonitorThatIsGone) {
    {
        chRegistryMonitor monitor;
        ASSERT_TRUE(Watch(monitor, "WatchDog"));
        // Leaves a call in the queue when the monitor is destroyed. The receiver is still alive,
        // so a call delivered anyway, or one caused by the write after the scope, would show up in
        // nCalls.
        ASSERT_TRUE(orlSetRegistryInt(kFile, "WatchDog", "a", 1));
    }  // destroyed with its call still queued
    ASSERT_TRUE(orlSetRegistryInt(kFile, "WatchDog", "a", 2));
    orl::pumpUntilIdle();
    EXPECT_EQ(m_receiver.nCalls.load(), 0);
}

TEST_F(RegistryMonitorTest, RemoveAllSectionsStopsWatching) {
    chRegistryMonitor monitor;
    ASSERT_TRUE(Watch(monitor, "WatchDog"));
    monitor.RemoveAllSections();
    EXPECT_TRUE(monitor.empty());
    ASSERT_TRUE(orlSetRegistryInt(kFile, "WatchDog", "a", 1));
    orl::pumpUntilIdle();
    EXPECT_EQ(m_receiver.nCalls.load(), 0);
    // The monitor can be used again after it was emptied. The final count of 1 comes from the
    // write below alone, as the earlier one found nothing to call.
    ASSERT_TRUE(Watch(monitor, "WatchDog"));
    ASSERT_TRUE(orlSetRegistryInt(kFile, "WatchDog", "a", 2));
    orl::pumpUntilIdle();
    EXPECT_EQ(m_receiver.nCalls.load(), 1);
}

TEST_F(RegistryMonitorTest, BadArgumentsAreRefused) {
    chRegistryMonitor monitor;
    CheckCounter checks;
    ORL_MsgQueueHelper::msgProcFunc member = ORL_MSG_PROC(&Receiver::OnChange);
    // Null file, empty section, null receiver and null member are tried in turn. Each costs one
    // failed check, four in all, and none leaves an entry behind.
    EXPECT_FALSE(monitor.MonitorSection(nullptr, "WatchDog", &m_receiver, member));
    EXPECT_FALSE(monitor.MonitorSection(kFile, "", &m_receiver, member));
    EXPECT_FALSE(monitor.MonitorSection(kFile, "WatchDog", nullptr, member));
    EXPECT_FALSE(monitor.MonitorSection(kFile, "WatchDog", &m_receiver, nullptr));
    EXPECT_EQ(checks.Failed(), 4);
    EXPECT_TRUE(monitor.empty());
}

TEST_F(RegistryMonitorTest, MemberRunsOnTheThreadThatAsked) {
    WatchingThread watcher;
    ORL_MsgQueueHelper::chProcessLocal& process = ORL_MsgQueueHelper::chProcessLocal::GetInstance();
    ASSERT_TRUE(process.LaunchLocalThread(&watcher));
    // The section must be registered before the writes below, so the test waits until
    // AfterThreadLaunched has set ready.
    ASSERT_TRUE(orl::pumpUntil([&watcher]() { return watcher.ready.load(); }));
    ASSERT_TRUE(watcher.watching.load());
    ASSERT_TRUE(orlSetRegistryInt(kFile, "Other", "a", 1));
    ASSERT_TRUE(orlSetRegistryInt(kFile, "WatchDog", "EnableWatchDog", 1));
    // The write only queues the call on the watcher's thread, so the results are read once that
    // queue has run dry.
    ASSERT_TRUE(orl::waitQueueIdle(watcher.GetThreadHandle()));
    EXPECT_EQ(watcher.nCalls.load(), 1);
    EXPECT_TRUE(watcher.onOwnThread.load());
    EXPECT_TRUE(process.ShutdownLocalThread(&watcher));
}

}  // namespace
