// The program's modes, its gate, the backlight fix and its exit status.
#include "CfgmorphFixture.h"
#include "orl_registry.h"

namespace {

const char kUserIni[] = "/config/user/user.ini";

int backlight() { return orlGetRegistryInt(kUserIni, "Backlight", "nBacklightTime", -99); }

TEST_F(CfgmorphTest, WithoutAModeItPrintsItsUsageAndDoesNothing) {
    write(kUserIni, "[Backlight]\nnBacklightTime = 30\n");
    EXPECT_EQ(run(nullptr), 0);
    EXPECT_TRUE(applog::capturedContains(60, "Usage: \n#Cfgmorph [all|dev|pwd]\n"));
    EXPECT_EQ(backlight(), 30);
    EXPECT_EQ(run("other"), 0);
    EXPECT_EQ(backlight(), 30);
}

TEST_F(CfgmorphTest, BacklightMinutesBecomeSecondsOnce) {
    const struct {
        const char* stored;
        int expected;
    } cases[] = {{"30", 1800}, {"59", 3540}, {"60", 60}, {"0", 0}, {"", 60}};
    for (const auto& c : cases) {
        PhoneTempRoot root;
        orl::resetForTest();
        const std::string line =
            *c.stored ? std::string("[Backlight]\nnBacklightTime = ") + c.stored : "[Backlight]";
        ASSERT_TRUE(root.writeFile(kUserIni, line + "\n"));
        EXPECT_EQ(run("dev"), 0);
        EXPECT_EQ(backlight(), c.expected) << (*c.stored ? c.stored : "absent");
        // A second run must not multiply again.
        EXPECT_EQ(run("all"), 0);
        EXPECT_EQ(backlight(), c.expected) << (*c.stored ? c.stored : "absent");
    }
}

TEST_F(CfgmorphTest, ClosedGateStopsTheDataStepsButNotThePasswordPass) {
    write("/config/version.ini", "[SyncConfig]\nbEnableFromOld = 0\n");
    write(kUserIni, "[Backlight]\nnBacklightTime = 30\n[PhoneSetting]\nEnLock = 0\n");
    write("/phone/factory/user/user.ini", "[PhoneSetting]\nEnLock = 1\n");
    write("/config/data/dialplan.xml", "<DialRule><Data Prefix=\"1\"/></DialRule>");
    const auto before = snapshot();
    EXPECT_EQ(run("dev"), 0);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(run("all"), 0);
    EXPECT_EQ(backlight(), 30);
    EXPECT_FALSE(exists("/config/data/DialPlan.xml"));
    // The password pass ran: the lock state in use is the factory's now.
    EXPECT_EQ(orlGetRegistryInt(kUserIni, "PhoneSetting", "EnLock", -1), 1);
}

TEST_F(CfgmorphTest, ExitStatusIsZeroWhenInputsAreMissing) {
    // Nothing to fix on a phone without a user file: none is made.
    EXPECT_EQ(runProgram("all"), 0);
    EXPECT_EQ(runProgram("pwd"), 0);
    EXPECT_FALSE(exists(kUserIni));
}

TEST_F(CfgmorphTest, AnUnreadableInputFailsTheRunAndNamesTheStep) {
    write("/config/data/dialnow.xml", "<DialNow><Data DialNowRule=");
    write("/config/data/dialplan.xml", "<DialRule><Data Prefix=\"9\"/></DialRule>");
    EXPECT_EQ(run("dev"), 1);
    EXPECT_TRUE(applog::capturedContains(60, "Step DialNowV4XToV50 failed"));
    EXPECT_TRUE(logged("The file [/config/data/dialnow.xml] can't be loaded !"));
    // The other converters went on.
    EXPECT_TRUE(exists("/config/data/DialPlan.xml"));
    EXPECT_FALSE(exists("/config/data/DialNow.xml"));
    EXPECT_EQ(runProgram("dev"), 1);
}

TEST_F(CfgmorphTest, AnOutputThatCannotBeWrittenFailsTheRun) {
    write("/config/data/dialplan.xml", "<DialRule><Data Prefix=\"9\"/></DialRule>");
    // A folder in the output's place cannot be replaced by a file.
    ASSERT_TRUE(m_root.makeDirs("/config/data/DialPlan.xml/x"));
    EXPECT_EQ(run("dev"), 1);
    EXPECT_TRUE(applog::capturedContains(60, "Step DialPlanV4XToV50 failed"));
    EXPECT_TRUE(logged("Fail to save file [/config/data/DialPlan.xml]"));
}

}  // namespace
