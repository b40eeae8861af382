// A save whose write fails is reported; memory, status and channels still
// follow the change, and the next save writes it again.
#include "DivertFixture.h"
#include "FWDMng.h"

namespace {

class ForwardSaveFailureTest : public DivertFixture {
protected:
    static CFWDMng* Mng() { return CFWDMng::GetInstance(); }
    // Something that is not a file takes the configuration file's place.
    void BlockConfig() {
        std::string path = m_root.real("/config/.configparser.ini");
        ASSERT_EQ(unlink(path.c_str()), 0);
        ASSERT_TRUE(m_root.writeFile("/config/.configparser.ini/blocker", "x"));
    }
    void UnblockConfig() {
        std::error_code ignored;
        std::filesystem::remove_all(m_root.real("/config/.configparser.ini"), ignored);
    }
};

TEST_F(ForwardSaveFailureTest, PhoneWideFailureIsReportedAndRetried) {
    configParser_SetConfigString("AlwaysForwardTarget", "8001");
    Mng()->Init();
    ClearRecords();
    BlockConfig();
    EXPECT_EQ(Mng()->SyncForwardData(0, FWD_TYPE_BUSY, 1, "200", 0), -1);
    EXPECT_TRUE(Logged("FWD: failed to save the forward settings of type [2]\n"));
    EXPECT_TRUE(Mng()->IsForwardOn(0, FWD_TYPE_BUSY)) << "the change holds in memory";
    EXPECT_TRUE(HasStatus(4));
    EXPECT_EQ(ActionUrls().size(), 6u);
    UnblockConfig();
    configParser_SetConfigString("AlwaysForwardTarget", "8001");
    // Switching off and restoring saves again: busy, whose save failed, is
    // written with it even though it did not change since.
    configParser_SetConfigInt("ForwardTypeLastSaved", 1);
    ASSERT_EQ(Mng()->GetFWDObject()->Off(DIVERT_ALL_LINES, 0), 1);
    ASSERT_EQ(Mng()->ProcessFWDKeyPress(0, -1, nullptr), 1);
    EXPECT_EQ(configParser_GetConfigInt("AlwaysForwardSwitch"), 1);
    EXPECT_EQ(configParser_GetConfigString("BusyForwardTarget"), "200");
}

TEST_F(ForwardSaveFailureTest, KeyPressReportsTheFailedSave) {
    configParser_SetConfigString("AlwaysForwardTarget", "8001");
    Mng()->Init();
    ClearRecords();
    BlockConfig();
    EXPECT_EQ(Mng()->ProcessFWDKeyPress(0, -1, nullptr), -1);
    EXPECT_TRUE(Mng()->IsForwardOn());
    EXPECT_TRUE(HasStatus(4));
    EXPECT_EQ(SyncPosts().size(), 6u);
}

TEST_F(ForwardSaveFailureTest, PerLineFailureIsReportedAndRetried) {
    configParser_SetConfigInt("ForwardMode", 1);
    Mng()->Init();
    ClearRecords();
    // A folder where user.ini should be: the section cannot be written.
    ASSERT_TRUE(m_root.makeDirs(std::string(kUserIni) + "/blocker"));
    EXPECT_EQ(Mng()->SyncForwardData(4, FWD_TYPE_ALWAYS, 1, "8001", 0), -1);
    EXPECT_TRUE(Logged("FWD: failed to save the forward settings of line [4]\n"));
    EXPECT_TRUE(Mng()->IsForwardOn(4, FWD_TYPE_ALWAYS));
    EXPECT_EQ(ActionUrls().size(), 1u);
    std::error_code ignored;
    std::filesystem::remove_all(m_root.real(kUserIni), ignored);
    EXPECT_EQ(Mng()->SyncForwardData(4, FWD_TYPE_BUSY, 1, "200", 0), 1);
    EXPECT_EQ(Ini(4, "AF_Enable"), "1");
    EXPECT_EQ(Ini(4, "AF_Target"), "8001");
    EXPECT_EQ(Ini(4, "BF_Target"), "200");
}

}  // namespace
