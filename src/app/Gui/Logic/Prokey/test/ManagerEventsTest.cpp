// Line states, the network cable, expansion-module messages, the
// enumeration answer, the current forward and DND keys, timers.
#include "ManagerTestBase.h"

namespace {

class ManagerEvents : public ManagerTestBase {
protected:
    void SetUp() override {
        ManagerTestBase::SetUp();
        WriteKeys("/config/data/linekey.xml",
                  {"<item type=\"16\"><itemdata value=\"2001\" line=\"1\"/></item>",
                   "<item type=\"39\"><itemdata value=\"3001\" line=\"1\"/></item>",
                   "<item type=\"39\"><itemdata value=\"3002\" line=\"2\"/></item>",
                   "<item type=\"2\"/>", "<item type=\"5\"/>", "<item type=\"13\"/>"});
        Manager()->InitModuleKeys();
        keyuitest::clear();
    }
    static CTestBLFListKey* List(int i) {
        return dynamic_cast<CTestBLFListKey*>(Manager()->GetProkeyAction(PROKEYINFO(0, i, -1)));
    }
    static CTestBLFKey* BLF() {
        return dynamic_cast<CTestBLFKey*>(Manager()->GetProkeyAction(PROKEYINFO(0, 0, -1)));
    }
};

// The account is in one registered state and the message names the other, so nothing is reset or
// queried. An account that does not exist and a message of another kind also give false.
TEST_F(ManagerEvents, BetweenTheTwoRegisteredStatesNothingHappens) {
    acctest::AccountSetup setup;
    setup.id = 1;
    setup.state = LS_REGISTERED_BACKUP;
    acctest::addAccount(setup);
    ORL_MsgQueueHelper::msgObject msg(ACCOUNT_STATE_CHANGED, 1, LS_REGISTERED);
    EXPECT_FALSE(Manager()->OnLineStateChange(msg));
    EXPECT_TRUE(SipServerCommands().empty());
    ORL_MsgQueueHelper::msgObject unknown(ACCOUNT_STATE_CHANGED, 4, LS_REGISTERED);
    EXPECT_FALSE(Manager()->OnLineStateChange(unknown));
    ORL_MsgQueueHelper::msgObject other(DEFAULT_ACCOUNT_CHANGED, 1, 0);
    EXPECT_FALSE(Manager()->OnLineStateChange(other));
}

TEST_F(ManagerEvents, AnUnusableAccountResetsItsBLFListKeys) {
    acctest::AccountSetup setup;
    setup.id = 1;
    setup.state = LS_UNKNOWN;
    acctest::addAccount(setup);
    ORL_MsgQueueHelper::msgObject msg(ACCOUNT_STATE_CHANGED, 1, LS_REGISTERED);
    EXPECT_TRUE(Manager()->ProcessMessage(msg));
    EXPECT_EQ(List(1)->m_iResets, 1);
    EXPECT_EQ(List(2)->m_iResets, 0);
    EXPECT_EQ(SipServerCommands(), (std::vector<UINT>{SIP_CMD_QUERY_BLF_STATUS}));
}

// The order matters: the cable goes out first and resets the keys once. The account's change is
// then handled without a query, and the one query is sent when the cable is back.
TEST_F(ManagerEvents, ARegisteredAccountIsQueriedOnlyWhileTheCableIsIn) {
    acctest::AccountSetup setup;
    setup.id = 1;
    acctest::addAccount(setup);
    ORL_MsgQueueHelper::msgObject down(NETWORK_CABLE_DISCONNECTED, 0, 0);
    EXPECT_TRUE(Manager()->ProcessMessage(down));
    EXPECT_FALSE(Manager()->IsNetworkUp());
    ORL_MsgQueueHelper::msgObject msg(ACCOUNT_STATE_CHANGED, 1, LS_REGISTERING);
    EXPECT_TRUE(Manager()->OnLineStateChange(msg));
    EXPECT_TRUE(SipServerCommands().empty());
    EXPECT_EQ(List(1)->m_iResets, 1) << "only from the cable";
    ORL_MsgQueueHelper::msgObject up(NETWORK_CABLE_CONNECTED, 0, 0);
    EXPECT_TRUE(Manager()->ProcessMessage(up));
    EXPECT_TRUE(Manager()->IsNetworkUp());
    EXPECT_EQ(SipServerCommands(), (std::vector<UINT>{SIP_CMD_QUERY_BLF_STATUS}));
}

TEST_F(ManagerEvents, ACableOutMakesEveryMonitoredKeyUnknown) {
    // Gives the key a known status first, so that the 3 after the cable message is a real change
    // and not its starting value.
    BLF()->UpdateRemoteStatus(2);
    keyuitest::clear();
    ORL_MsgQueueHelper::msgObject down(NETWORK_CABLE_DISCONNECTED, 0, 0);
    EXPECT_TRUE(Manager()->ProcessMessage(down));
    EXPECT_EQ(BLF()->GetRemoteStatus(), 3);
    // Places far beyond the six loaded keys are read too, since the table of remote states has to
    // be unknown as a whole and not just where a key exists.
    for (int place : {0, 1, 100, 269}) EXPECT_EQ(Manager()->GetRemoteStatusByte(place), 3);
    EXPECT_EQ(List(1)->m_iResets, 1);
    EXPECT_EQ(List(2)->m_iResets, 1);
    EXPECT_EQ(List(1)->GetRemoteStatus(), 3) << "a BLF-list key is reset, not given status 3";
}

// One set of modules and the number expected in the reply. An ehs of -1 stands for no headset
// adapter.
struct EnumCase {
    const char* name;
    PROKEY_MODULE_TYPE type;
    int modules;
    int ehs;
    int reply;
};
void PrintTo(const EnumCase& c, std::ostream* os) { *os << c.name; }

class EnumTable : public ManagerEvents, public ::testing::WithParamInterface<EnumCase> {};

TEST_P(EnumTable, EnumExtensionReply) {
    const EnumCase& c = GetParam();
    prokey_double::setEXP(c.type, c.modules);
    voicetest::setEHSIndex(c.ehs);
    ORL_MsgQueueHelper::msgObject msg(PHONE_MSG_ENUM_EXTENSION, 0, 0);
    // The answer is given twice: lResult holds the number, and the return value tells whether it
    // is not zero.
    EXPECT_EQ(Manager()->ProcessMessage(msg), c.reply != 0);
    EXPECT_EQ(msg.lResult, c.reply);
    // The logged number leaves out the headset adapter: one module of type 40 is logged as 40 * 16
    // + 1 = 641, though the reply in that row is 1665.
    EXPECT_TRUE(Logged("EXPNum:" + std::to_string(c.type * 16 + c.modules) +
                       ", EHS index:" + std::to_string(c.ehs) + "\n"));
}

// The reply is the type times 16 plus the number of modules: 38 * 16 + 2 = 610 and 39 * 16 + 6 =
// 630. A headset index of 0 adds 1024, so 641 becomes 1665.
INSTANTIATE_TEST_SUITE_P(
    Modules, EnumTable,
    ::testing::Values(EnumCase{"TwoOf38", PMT_EXP_38, 2, -1, 610},
                      EnumCase{"None", PMT_NONE, 0, -1, 4080},
                      EnumCase{"OneOf40WithHeadsetAdapter", PMT_EXP_40, 1, 0, 1665},
                      EnumCase{"SixOf39", PMT_EXP_39, 6, -1, 630}),
    [](const ::testing::TestParamInfo<EnumCase>& info) { return std::string(info.param.name); });

TEST_F(ManagerEvents, EnumExtensionAnswersASender) {
    prokey_double::setEXP(PMT_EXP_38, 2);
    OrlMsgHandler_RegisterMsgHandle(
        PHONE_MSG_ENUM_EXTENSION, PHONE_MSG_ENUM_EXTENSION, [](ORL_MsgQueueHelper::msgObject& m) {
            return GetProkeyManagerInstance()->ProcessMessage(m) ? 1 : 0;
        });
    // The handler returns just 1 or 0, so the 610 that the sender gets must come from lResult of
    // the message.
    EXPECT_EQ(
        msgSendMsgToThread(msgGetThreadByName(ORL_GUI_THREAD_NAME), PHONE_MSG_ENUM_EXTENSION, 0, 0),
        610);
}

TEST_F(ManagerEvents, ExpansionMessagesAndKeys) {
    // wParam is the index of the module and lParam its type, so an insert at index 1 makes two
    // modules.
    ORL_MsgQueueHelper::msgObject in(PHONE_MSG_EXP_INSERTED, 1, PMT_EXP_39);
    ORL_MsgQueueHelper::msgObject out(PHONE_MSG_EXP_REMOVED, 0, PMT_EXP_39);
    EXPECT_TRUE(Manager()->ProcessMessage(in));
    EXPECT_EQ(GetEXPHelperInstance()->GetEXPModuleNum(), 2) << "the helper took the module on";
    EXPECT_TRUE(Manager()->ProcessMessage(out));
    EXPECT_EQ(GetEXPHelperInstance()->GetEXPModuleNum(), 0) << "no device: no module left";
    // An lParam of 0 is a press and 1 a release. The key code 0x31 must reach the device
    // unchanged.
    ORL_MsgQueueHelper::msgObject press(PHONE_MSG_EXP_KEY, 0x31, 0);
    ORL_MsgQueueHelper::msgObject release(PHONE_MSG_EXP_KEY, 0x31, 1);
    EXPECT_TRUE(Manager()->ProcessMessage(press));
    EXPECT_TRUE(Manager()->ProcessMessage(release));
    std::vector<devtest::KeyCall> keys = devtest::injectedKeys();
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].key, 0x31);
    EXPECT_TRUE(keys[0].pressed);
    EXPECT_FALSE(keys[1].pressed);
    ORL_MsgQueueHelper::msgObject other(0x12345, 0, 0);
    EXPECT_FALSE(Manager()->ProcessMessage(other));
}

TEST_F(ManagerEvents, TheCurrentForwardKeyFollowsTheDivertLibrary) {
    EXPECT_EQ(Manager()->GetCurrentFWDKeyIndex(), 0)
        << "read from \"MemoryLightFWD\" (never set: 0)";
    Manager()->SetCurrentFWDKeyIndex(PROKEYINFO(0, 3, -1));
    EXPECT_EQ(configParser_GetConfigInt("MemoryLightFWD"), 3);
    SetForwardOn(true);
    // The light is brought up to date from the state of the divert library, so that state has to
    // be set before the call. With forwarding off, the current key is forgotten and -1 is saved.
    Manager()->UpdateFWDLight();
    EXPECT_EQ(Manager()->GetCurrentFWDKeyIndex(), 3) << "forwarding on: the key stays current";
    std::vector<keyuitest::Call> on = keyuitest::calls("TurnOnLight");
    ASSERT_EQ(on.size(), 1u);
    EXPECT_EQ(on[0].keyIndex, 3);
    SetForwardOn(false);
    Manager()->UpdateFWDLight();
    EXPECT_EQ(Manager()->GetCurrentFWDKeyIndex(), -1);
    EXPECT_EQ(configParser_GetConfigInt("MemoryLightFWD"), -1);
    // A current key that is no forward key is forgotten too.
    Manager()->SetCurrentFWDKeyIndex(PROKEYINFO(0, 5, -1));
    SetForwardOn(true);
    Manager()->UpdateFWDLight();
    EXPECT_EQ(Manager()->GetCurrentFWDKeyIndex(), -1);
    Manager()->SetCurrentFWDKeyIndex(PROKEYINFO(38, 1, 0));
    // The place is saved as one number over all modules: line key 3 is saved as 3, and key 1 of
    // the first expansion module as 31.
    EXPECT_EQ(configParser_GetConfigInt("MemoryLightFWD"), 31);
    // A default PROKEYINFO stands for no key and is saved as -1.
    Manager()->SetCurrentFWDKeyIndex(PROKEYINFO());
    EXPECT_EQ(configParser_GetConfigInt("MemoryLightFWD"), -1);
}

// The DND key is saved in the same way as the forward key, under its own setting. Clearing it must
// also make GetCurrentDNDKey give null, so callers have to check the pointer.
TEST_F(ManagerEvents, TheCurrentDNDKey) {
    Manager()->SetCurrentDNDKeyIndex(PROKEYINFO(0, 4, -1));
    EXPECT_EQ(configParser_GetConfigInt("MemoryLightDND"), 4);
    EXPECT_TRUE(Logged("SetCurrentDNDKeyIndex2->0\n"));
    EXPECT_EQ(Manager()->GetCurrentDNDKey(), Manager()->GetProkeyAction(PROKEYINFO(0, 4, -1)));
    SetDndOn(true);
    Manager()->UpdateDNDLight();
    std::vector<keyuitest::Call> on = keyuitest::calls("TurnOnLight");
    ASSERT_EQ(on.size(), 1u);
    EXPECT_EQ(on[0].keyIndex, 4);
    Manager()->SetCurrentDNDKeyIndex(PROKEYINFO());
    EXPECT_TRUE(Logged("SetCurrentDNDKeyIndex->-1\n"));
    EXPECT_EQ(configParser_GetConfigInt("MemoryLightDND"), -1);
    EXPECT_EQ(Manager()->GetCurrentDNDKey(), nullptr);
}

// Replaces the keys of the fixture with two line keys on different accounts, so that a park on
// account 1 must leave the second key untouched.
TEST_F(ManagerEvents, CallParkLightsTheLineKeysOfItsAccount) {
    WriteKeys("/config/data/linekey.xml",
              {"<item type=\"15\"><itemdata value=\"0\" line=\"1\"/></item>",
               "<item type=\"15\"><itemdata value=\"0\" line=\"2\"/></item>"});
    Manager()->InitModuleKeys();
    Manager()->ProcessCallParkNotif(1, true);
    auto line = [](int i) {
        return dynamic_cast<CTestLineKey*>(Manager()->GetProkeyAction(PROKEYINFO(0, i, -1)));
    };
    // The status has to be set before ProcessSCALight, which would otherwise draw the light from
    // the old status.
    EXPECT_EQ(line(0)->m_vecOps,
              (std::vector<std::string>{"SetLightStatus(21,1)", "ProcessSCALight"}));
    EXPECT_TRUE(line(1)->m_vecOps.empty());
}

TEST_F(ManagerEvents, OtherTimersGoToTheModules) {
    CTestBLFKey* key = dynamic_cast<CTestBLFKey*>(Manager()->GetProkeyAction(PROKEYINFO(0, 5, -1)));
    // The address of a member serves as the timer id, so two keys cannot share one. The virtual
    // clock then fires the timer without a real wait.
    ASSERT_TRUE(key->SetKeyTimer(&key->m_iPresses, 100));
    orl::advanceClock(100);
    EXPECT_FALSE(key->IsKeyTimer(reinterpret_cast<UINT_PTR>(&key->m_iPresses)))
        << "handled by its key";
    // No key has set a timer with this id; the manager takes it just because modules are loaded.
    // The test below shows the opposite for a manager without any.
    EXPECT_TRUE(Manager()->OnTimer(4242)) << "a manager with modules takes every timer";
}

// Does its own setup instead of using the fixture, because the manager must be destroyed in the
// middle of the test.
TEST(ManagerAlone, TimersStopWhenTheManagerGoes) {
    PhoneTempRoot root;
    orl::resetForTest();
    orl::bindGuiThread();
    orl::useVirtualClock(true);
    // Static, so the handler below can reach it without a capture.
    static std::vector<UINT_PTR> fired;
    OrlMsgHandler_RegisterMsgHandle(ORL_MSG_TIMER, ORL_MSG_TIMER,
                                    [](ORL_MsgQueueHelper::msgObject& m) {
                                        fired.push_back(m.wParam);
                                        return 0;
                                    });
    {
        // The inner block ends the manager's life before the clock moves. A timer still running
        // after that would be delivered to the handler and recorded.
        CProkeyManager manager;
        EXPECT_FALSE(manager.OnTimer(1)) << "no module, no timer taken";
        std::string table(PROKEY_ALL_KEY_PLACES, '\0');
        ORL_MsgQueueHelper::msgObject msg(PHONE_MSG_REMOTE_STATUS, 0, 0, table.data(),
                                          table.size());
        manager.ProcessRemoteStatus(msg);
    }
    orl::advanceClock(2000);
    EXPECT_TRUE(fired.empty());
    // Removes the handler and the virtual clock, so later tests do not inherit them.
    orl::resetForTest();
}

}  // namespace
