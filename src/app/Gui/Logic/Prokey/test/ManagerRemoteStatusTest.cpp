// The remote-status table: bursts applied once per timer on the virtual
// clock, the places of line and expansion keys, short tables dropped.
#include "ManagerTestBase.h"

namespace {

class ManagerRemoteStatus : public ManagerTestBase {
protected:
    void SetUp() override {
        ManagerTestBase::SetUp();
        WriteKeys("/config/data/linekey.xml",
                  {"<item type=\"16\"><itemdata value=\"2001\"/></item>",
                   "<item type=\"39\"><itemdata value=\"3001\" line=\"0\"/></item>",
                   "<item type=\"13\"><itemdata value=\"2003\"/></item>", "<item type=\"2\"/>"});
        // The first item only fills index 0, so that the BLF key gets index 1 and with it place 30
        // + 40 + 1 = 71 in the table.
        WriteKeys("/config/data/expkey1.xml",
                  {"<item type=\"0\"/>", "<item type=\"16\"><itemdata value=\"4001\"/></item>"});
        WriteKeys("/config/data/expkey0.xml",
                  {"<item type=\"16\"><itemdata value=\"4000\"/></item>"});
        prokey_double::setEXP(PMT_EXP_39, 2);
        Manager()->InitModuleKeys();
        // Capturing starts after the keys are loaded, so LogCount sees only what a test causes.
        applog::startCapture();
    }
    // A table with the given byte at every place.
    static void Table(unsigned char fill, const std::vector<std::pair<int, unsigned char>>& at = {},
                      size_t size = PROKEY_ALL_KEY_PLACES) {
        std::string table(size, static_cast<char>(fill));
        for (auto& p : at) table[p.first] = static_cast<char>(p.second);
        // Post drains the queue, so the manager has received the table on return, but nothing is
        // applied until the clock moves.
        Post(PHONE_MSG_REMOTE_STATUS, 0, 0, table);
    }
    // Each table applied writes one such line, so counting the lines counts the applications.
    static int Applied() { return LogCount("PROKEY: RemoteStatus:{"); }
    // The key must exist and be a BLF kind, as the result of the cast is used unchecked.
    static int Status(int type, int key, int exp) {
        return dynamic_cast<CProkeyBLFBase*>(Manager()->GetProkeyAction(PROKEYINFO(type, key, exp)))
            ->GetRemoteStatus();
    }
};

TEST_F(ManagerRemoteStatus, TwoTablesCloseTogetherAreAppliedOnce300MsAfterTheSecond) {
    Table(0, {{0, 1}});
    orl::advanceClock(200);
    Table(0, {{0, 2}});
    // The second table at 200 ms restarts the 300 ms wait, so it ends at 500 ms. This stops at 499
    // ms.
    orl::advanceClock(299);
    EXPECT_EQ(Applied(), 0);
    // 3 is the status a key has before any table is applied.
    EXPECT_EQ(Status(0, 0, -1), 3);
    orl::advanceClock(1);
    EXPECT_EQ(Applied(), 1);
    EXPECT_EQ(Status(0, 0, -1), 2) << "the last table wins";
    // Long enough for the one-second timer begun by the first table to go off too, if it were
    // still running.
    orl::advanceClock(2000);
    EXPECT_EQ(Applied(), 1) << "both timers stopped";
}

TEST_F(ManagerRemoteStatus, ASteadyStreamIsAppliedEverySecond) {
    // Tables at 0, 200, ... 1800 ms: the quiet period never ends, the
    // second-long timer applies the table at 1000 and 2000 ms.
    std::vector<int> applied;
    for (int i = 0; i < 10; ++i) {
        Table(static_cast<unsigned char>(i % 2));
        orl::advanceClock(200);
        applied.push_back(Applied());
    }
    EXPECT_EQ(applied, (std::vector<int>{0, 0, 0, 0, 1, 1, 1, 1, 1, 2}));
    // The last table came at 1800 ms and was applied at 2000 ms, so its own quiet period must not
    // apply it again.
    orl::advanceClock(5000);
    EXPECT_EQ(Applied(), 2);
}

TEST_F(ManagerRemoteStatus, PlacesOfLineAndExpansionKeys) {
    // Line key n is at place n, and expansion keys are at 30 + 40 * module + key. Place 30 is
    // module 0 key 0, and place 71 is module 1 key 1.
    Table(3, {{0, 0x41}, {1, 1}, {2, 2}, {30, 2}, {71, 1}});
    orl::advanceClock(300);
    EXPECT_EQ(Status(0, 0, -1), 0x41);
    EXPECT_EQ(Status(0, 1, -1), 3) << "BLF-list keys follow their list only";
    EXPECT_EQ(Status(0, 2, -1), 2);
    EXPECT_EQ(Status(39, 0, 0), 2);
    EXPECT_EQ(Status(39, 1, 1), 1);
    EXPECT_EQ(Manager()->GetRemoteStatusByte(71), 1);
    // The log shows the start of the table in decimal, so 0x41 appears as 65.
    EXPECT_TRUE(Logged("PROKEY: RemoteStatus:{65,1,2,3,3,3,3,3,3,3,3,3,3,3,3,3}\n"));
}

TEST_F(ManagerRemoteStatus, AShortTableIsDropped) {
    Table(1, {}, PROKEY_ALL_KEY_PLACES - 1);
    EXPECT_TRUE(Logged("ProcessRemoteStatus: data size[269] < [270]\n"));
    orl::advanceClock(2000);
    EXPECT_EQ(Applied(), 0);
    // A message with no data at all is dropped like a short one, and the keys keep their first
    // status.
    Post(PHONE_MSG_REMOTE_STATUS, 0, 0);
    orl::advanceClock(2000);
    EXPECT_EQ(Applied(), 0);
    EXPECT_EQ(Status(0, 0, -1), 3);
}

TEST_F(ManagerRemoteStatus, ALongerTableIsCutToTheKeyPlaces) {
    // Extra bytes are no reason to drop a table, unlike missing ones.
    Table(2, {}, 400);
    orl::advanceClock(300);
    EXPECT_EQ(Applied(), 1);
    EXPECT_EQ(Status(0, 0, -1), 2);
}

TEST_F(ManagerRemoteStatus, OtherSipMessages) {
    Post(PHONE_MSG_A001B, 0, 0);
    EXPECT_EQ(SipServerCommands(), (std::vector<UINT>{SIP_CMD_EXP_COUNT}));
    ORL_MsgQueueHelper::msgObject msg(0xA0001, 0, 0);
    EXPECT_TRUE(Manager()->OnSIPMSG(msg));
}

}  // namespace
