// The key files' lock held by a second program: the rewrite waits for it,
// gives up after its time-out, is put off to the retry timer (virtual clock)
// and done once the holder is gone.
#include <chrono>
#include <thread>

#include "AutoBLFListTestBase.h"
#include "ChildProcess.h"

namespace {

class AutoBLFListLock : public AutoBLFListTestBase {
protected:
    void SetUp() override {
        AutoBLFListTestBase::SetUp();
        WriteStandardKeys();
        m_strHolderLog = m_root.real("/holder.log");
    }
    void TearDown() override {
        StopHolder();
        AutoBLFListTestBase::TearDown();
    }
    // Starts the second program and waits until it holds the lock.
    void StartHolder() {
        m_holder = phonetest::StartInBackground({PROKEY_FILE_HOLDER}, m_strHolderLog);
        ASSERT_GT(m_holder, 0);
        ASSERT_EQ(phonetest::WaitForFileText(m_strHolderLog, {"locked"}, m_holder, 10000), 0);
    }
    void StopHolder() {
        if (m_holder > 0) phonetest::StopProcess(m_holder);
        m_holder = -1;
    }
    std::vector<std::string> Placed() const {
        return {Items(PROKEY_LINE_FILE)[2], Items(PROKEY_EXP0_FILE)[0]};
    }

    pid_t m_holder = -1;
    std::string m_strHolderLog;
};

const std::vector<ListMember> kTwo = {{"Ann", "3001", 2, ""}, {"Ben", "3002", 1, ""}};
const std::vector<std::string> kNotPlaced = {"0/-1", "0/-"};
const std::vector<std::string> kPlaced = {"39/0", "39/0"};

TEST_F(AutoBLFListLock, TheRewriteWaitsForTheOtherProgram) {
    StartHolder();
    List()->SetFileLockWait(20000);
    // The holder is stopped once the GUI thread is seen waiting.
    std::thread stopper([this] {
        while (!applog::capturedContains(27, "CAutoBLFList: waiting for ProkeyFile"))
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        StopHolder();
    });
    Notify(0, true, kTwo);
    stopper.join();
    EXPECT_EQ(LogCount("CAutoBLFList: waiting for ProkeyFile to edit /config/data/linekey.xml"), 1);
    EXPECT_EQ(LogCount("put off"), 0);
    EXPECT_EQ(Placed(), kPlaced) << "done in the same call, once the lock came";
    EXPECT_EQ(Shown(0, 2), "39:3001:Ann:0:2");
    EXPECT_FALSE(List()->IsRetryPending());
}

TEST_F(AutoBLFListLock, ATimeOutPutsTheRewriteOffUntilTheHolderIsGone) {
    StartHolder();
    const auto start = std::chrono::steady_clock::now();
    Notify(0, true, kTwo);
    EXPECT_GE(std::chrono::steady_clock::now() - start,
              std::chrono::milliseconds(CAutoBLFList::kFileLockWaitMs));
    EXPECT_EQ(LogCount("CAutoBLFList: ProkeyFile not had in 200 ms, the rewrite of "
                       "/config/data/linekey.xml is put off"),
              1)
        << "the reset gave up on its first file and nothing more was tried";
    EXPECT_EQ(LogCount("CAutoBLFList: key file rewrite put off, retry in 1000 ms"), 1);
    EXPECT_TRUE(List()->IsRetryPending());
    EXPECT_EQ(Placed(), kNotPlaced);
    EXPECT_EQ(Shown(0, 2), "0:") << "the keys wait with their file";
    // Still held at the first retry: put off again.
    orl::advanceClock(999);
    EXPECT_EQ(LogCount("retrying"), 0);
    orl::advanceClock(1);
    EXPECT_EQ(LogCount("CAutoBLFList: retrying the key file rewrite put off"), 1);
    EXPECT_EQ(LogCount("is put off"), 2);
    EXPECT_EQ(Placed(), kNotPlaced);
    EXPECT_TRUE(List()->IsRetryPending());
    // The holder goes: the next expiry resets and places.
    StopHolder();
    orl::advanceClock(1000);
    EXPECT_EQ(LogCount("retrying"), 2);
    EXPECT_EQ(Placed(), kPlaced);
    EXPECT_EQ(Shown(0, 2), "39:3001:Ann:0:2");
    EXPECT_EQ(Shown(38, 0, 0), "39:3002:Ben:0:1");
    EXPECT_EQ(Ini(PROKEY_KORDEL_INI, "memory3", "PRKtype"), "39");
    EXPECT_FALSE(List()->IsRetryPending());
    // Nothing is left to retry.
    orl::advanceClock(5000);
    EXPECT_EQ(LogCount("retrying"), 2);
}

TEST_F(AutoBLFListLock, APutOffResetKeepsThePlacementBehindIt) {
    Notify(0, true, kTwo);
    ASSERT_EQ(Placed(), kPlaced);
    StartHolder();
    // The feature goes off while the files are held, then on again with one
    // member: the reset must come first, then the placement.
    ASSERT_TRUE(configParser_SetConfigInt("AutoBlfListEnable", 0));
    List()->UnboundBLFlist(1);
    ASSERT_TRUE(configParser_SetConfigInt("AutoBlfListEnable", 1));
    CBLFListParse parse;
    Fill(parse, true, {{"Ben", "3002", 0, ""}});
    List()->AutoSetBLFList(0, &parse);
    List()->UpdateBlfListProkey(0);
    EXPECT_EQ(LogCount("CAutoBLFList: waiting for ProkeyFile"), 1)
        << "the placement did not try the lock while the reset waits";
    EXPECT_EQ(Placed(), kPlaced);
    StopHolder();
    orl::advanceClock(1000);
    EXPECT_EQ(Placed(), (std::vector<std::string>{"39/0", "0/1"}));
    EXPECT_EQ(Shown(0, 2), "39:3002:Ben:0:0");
    EXPECT_EQ(Shown(38, 0, 0), "0:");
    EXPECT_FALSE(List()->IsRetryPending());
}

TEST_F(AutoBLFListLock, TheRetryWaitsForTheCallToEnd) {
    StartHolder();
    Notify(0, true, kTwo);
    ASSERT_TRUE(List()->IsRetryPending());
    StopHolder();
    talktest::setSessionExist(true);
    orl::advanceClock(3000);
    EXPECT_EQ(LogCount("retrying"), 0) << "keys are not swapped under a call";
    EXPECT_EQ(Placed(), kNotPlaced);
    talktest::setSessionExist(false);
    orl::advanceClock(1000);
    EXPECT_EQ(LogCount("retrying"), 1);
    EXPECT_EQ(Placed(), kPlaced);
}

}  // namespace
