/*
 * Runs the exported prokey functions against key files, a simulated expansion device and a clock
 * the tests move by hand. The fixture writes the key files, and StartUp then describes the device
 * and calls prokey_Init, which loads the keys, opens the device and registers the message
 * handlers. From there the tests click keys, push device events or post messages, and read the
 * result from the test keys' counters and the recorded UI and device calls. Files and device have
 * to be in place before prokey_Init, so a test that needs another setup changes it before StartUp.
 */
#include "ExpDeviceTestBase.h"
#include "Prokey.h"
#include "ProkeyExports.h"
#include "keygate_testing.h"
#include "talkLogic.h"

class ProkeyExports : public ExpDeviceTestBase {
protected:
    // Leaves the library unstarted, so that a test can look at the state before prokey_Init or
    // prepare the device differently.
    void SetUp() override {
        ExpDeviceTestBase::SetUp();
        keygatetest::reset();
        // Line keys 0, 1 and 2 are a BLF key, a speed dial and DND. The file below gives the
        // expansion module two BLF keys, the second of which, key 1, is the one the tests press.
        WriteKeys("/config/data/linekey.xml",
                  {"<item type=\"16\"><itemdata value=\"2001\" line=\"0\"/></item>",
                   "<item type=\"13\"><itemdata value=\"2002\" line=\"0\"/></item>",
                   "<item type=\"5\"/>"});
        WriteKeys("/config/data/expkey0.xml",
                  {"<item type=\"16\"><itemdata value=\"3001\"/></item>",
                   "<item type=\"16\"><itemdata value=\"3002\"/></item>"});
    }
    // The count and the type code come first because prokey_Init acts on them: they make it report
    // one module of type PMT_EXP_38.
    void StartUp() {
        expdevtest::setCount(1);
        expdevtest::setTypeCode(0, EXP_CODE_38);
        prokey_Init();
    }
    // Null when the place is empty or holds another kind of key. Most callers use the result
    // without a check, so they must name a BLF place.
    static CTestBLFKey* Key(const PROKEYINFO& id) {
        return dynamic_cast<CTestBLFKey*>(prokey_GetProkeyAction(id));
    }
    CTestKeyRegistration m_classes;
};

TEST_F(ProkeyExports, StartUpOpensTheDeviceRedrawsAndRegistersItsHandlers) {
    // The test base has handlers of its own in the registry, so the count is taken before the
    // start-up to tell the two groups apart.
    const size_t before = orl::registeredHandlers().size();
    StartUp();
    EXPECT_EQ(prokey_GetEXPNum(), 1);
    EXPECT_EQ(prokey_GetEXPType(), PMT_EXP_38);
    std::vector<keyuitest::Call> ui = keyuitest::calls();
    ASSERT_FALSE(ui.empty());
    EXPECT_EQ(ui[0].fn, "RefreshEXP") << "the modules are redrawn before the keys load";
    ASSERT_NE(Key(PROKEYINFO(PMT_EXP_38, 1, 0)), nullptr) << "the module's keys are loaded";
    // The expected rows in their order of registration. The first and last number of a row span a
    // range of messages, and several ranges share prokey_ManagerMSG.
    const orl::RegisteredHandler table[] = {
        {PHONE_MSG_SIP_FIRST, PHONE_MSG_SIP_LAST, &prokey_ProcessSIPMSG},
        {ORL_MSG_TIMER, ORL_MSG_TIMER, &prokey_ProcessTimer},
        {BROAD_MSG_CONFIG_CHANGE, BROAD_MSG_CONFIG_CHANGE, &prokey_ManagerMSG},
        {ACCOUNT_STATE_CHANGED, ACCOUNT_STATE_CHANGED, &prokey_ManagerMSG},
        {PHONE_MSG_BLF_LIST_UPDATE, PHONE_MSG_BLF_LIST_UPDATE, &prokey_ManagerMSG},
        {NETWORK_CABLE_DISCONNECTED, NETWORK_CABLE_DISCONNECTED, &prokey_ManagerMSG},
        {NETWORK_CABLE_CONNECTED, NETWORK_CABLE_CONNECTED, &prokey_ManagerMSG},
        {PROKEY_NOOP_MSG, PROKEY_NOOP_MSG, &prokey_ManagerMSG},
        {PHONE_MSG_EXP_KEY, PHONE_MSG_EXP_KEY, &prokey_ManagerMSG},
        {PHONE_MSG_EXP_INSERTED, PHONE_MSG_EXP_REMOVED, &prokey_ManagerMSG},
        {PHONE_MSG_ENUM_EXTENSION, PHONE_MSG_ENUM_EXTENSION, &prokey_ManagerMSG},
    };
    const size_t n = sizeof(table) / sizeof(table[0]);
    std::vector<orl::RegisteredHandler> made = orl::registeredHandlers();
    // Also guards the lines below: with fewer handlers the erase or the subtraction would go out
    // of bounds.
    ASSERT_GE(made.size(), before + n);
    // Leaves only the handlers that StartUp added.
    made.erase(made.begin(), made.begin() + static_cast<long>(before));
    // The manager's and the pickup menu's own handlers come first (steps
    // before the table), then the table in its order, last.
    const size_t tableAt = made.size() - n;
    // None of the table's handlers may appear early, which together with the loop below fixes the
    // place of the table at the end.
    for (size_t i = 0; i < tableAt; ++i) {
        EXPECT_NE(made[i].handler, &prokey_ProcessSIPMSG) << i;
        EXPECT_NE(made[i].handler, &prokey_ProcessTimer) << i;
        EXPECT_NE(made[i].handler, &prokey_ManagerMSG) << i;
    }
    EXPECT_GT(tableAt, 0u) << "the manager and the pickup menu register theirs before";
    for (size_t i = 0; i < n; ++i) {
        const orl::RegisteredHandler& got = made[tableAt + i];
        EXPECT_EQ(got.first, table[i].first) << "row " << i;
        EXPECT_EQ(got.last, table[i].last) << "row " << i;
        EXPECT_EQ(got.handler, table[i].handler) << "row " << i;
    }
}

TEST_F(ProkeyExports, ClicksPassOnlyWhenTheKeyguardAllows) {
    StartUp();
    // The arguments are module type, key index and expansion index, with -1 for keys on the phone
    // itself.
    const PROKEYINFO blf(PMT_LINE_KEY, 0, -1);
    keygatetest::setKeysAllowed(false);
    EXPECT_FALSE(prokey_OnProkeyClick(blf));
    EXPECT_EQ(Key(blf)->m_iPresses, 0);
    keygatetest::setKeysAllowed(true);
    EXPECT_TRUE(prokey_OnProkeyClick(blf));
    EXPECT_EQ(Key(blf)->m_iPresses, 1);
}

// The press only starts a timer, and the key acts on release. With the keyguard on, the release is
// refused and the key counts no press.
TEST_F(ProkeyExports, ExpansionShortPressActsOnRelease) {
    StartUp();
    const PROKEYINFO key(PMT_EXP_38, 1, 0);
    keygatetest::setKeysAllowed(false);
    prokey_OnEXPKeyPress(key);
    EXPECT_FALSE(prokey_OnEXPKeyRelease(key));
    EXPECT_EQ(Key(key)->m_iPresses, 0);
    keygatetest::setKeysAllowed(true);
    prokey_OnEXPKeyPress(key);
    // One millisecond short of the 3000 that make a long press.
    orl::advanceClock(2999);
    EXPECT_TRUE(prokey_OnEXPKeyRelease(key));
    EXPECT_EQ(Key(key)->m_iPresses, 1);
    // Goes well past the long-press time, so a timer still running after the release would have
    // opened the page by now.
    orl::advanceClock(5000);
    EXPECT_TRUE(keyuitest::calls("EnterProkeyConfigPage").empty()) << "the timer was stopped";
}

// 2999 ms open nothing, and one more reaches 3000 and opens the page for key 1 of module 0. The
// release that follows returns false, so one press does not both open the page and trigger the
// key.
TEST_F(ProkeyExports, ExpansionLongPressOpensTheConfigurationAndNoPress) {
    StartUp();
    const PROKEYINFO key(PMT_EXP_38, 1, 0);
    prokey_OnEXPKeyPress(key);
    orl::advanceClock(2999);
    EXPECT_TRUE(keyuitest::calls("EnterProkeyConfigPage").empty());
    orl::advanceClock(1);
    std::vector<keyuitest::Call> pages = keyuitest::calls("EnterProkeyConfigPage");
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].keyIndex, 1);
    EXPECT_EQ(pages[0].expIndex, 0);
    EXPECT_FALSE(prokey_OnEXPKeyRelease(key));
    EXPECT_EQ(Key(key)->m_iPresses, 0);
}

TEST_F(ProkeyExports, DeviceKeyMessagesReachTheManager) {
    StartUp();
    expdevtest::pushEvent(0, EXP_EVENT_KEY_DOWN, 0, 1);
    // The event comes through the device and arrives as a message later, so the test has to wait
    // for it.
    ASSERT_TRUE(WaitFor(PHONE_MSG_EXP_KEY));
    // The message carries the key's whole identity, module type, key and module index, packed into
    // one int.
    EXPECT_EQ(SeenOf(PHONE_MSG_EXP_KEY)[0].w, static_cast<int>(PROKEYINFO(PMT_EXP_38, 1, 0)));
}

// The same long click twice: during a call it is refused and opens nothing, and without one it
// opens the page. Expansion index -1 marks a key on the phone.
TEST_F(ProkeyExports, LongClickOutsideACallOpensTheConfigurationPage) {
    StartUp();
    const PROKEYINFO blf(PMT_LINE_KEY, 0, -1);
    talktest::setSessionExist(true);
    EXPECT_FALSE(prokey_OnProkeyLongClick(blf));
    EXPECT_TRUE(keyuitest::calls("EnterProkeyConfigPage").empty());
    talktest::setSessionExist(false);
    EXPECT_TRUE(prokey_OnProkeyLongClick(blf));
    std::vector<keyuitest::Call> pages = keyuitest::calls("EnterProkeyConfigPage");
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].keyIndex, 0);
    EXPECT_EQ(pages[0].expIndex, -1);
}

TEST_F(ProkeyExports, ExpansionLightIndexes) {
    StartUp();
    applog::startCapture();
    prokey_EXPLightCtrl(6, 0, 1);
    EXPECT_TRUE(Logged("[Prokey] Invalid exp index[6] or key index[0]\n"));
    prokey_EXPLightCtrl(0, 41, 1);
    EXPECT_TRUE(Logged("[Prokey] Invalid exp index[0] or key index[41]\n"));
    // A module has keys 0 to 39: 40 is refused like 41.
    prokey_EXPLightCtrl(0, 40, 1);
    EXPECT_TRUE(Logged("[Prokey] Invalid exp index[0] or key index[40]\n"));
    // Index 39 passes the range check, but the module's file has only two keys, so the call stops
    // at the missing key object instead.
    prokey_EXPLightCtrl(0, 39, 1);
    EXPECT_TRUE(Logged("[Prokey] Null prokey pointer.\n"));
    prokey_LightCtrl(29, 1);
}

TEST_F(ProkeyExports, ValuesOfKeysAndFallbacks) {
    StartUp();
    std::string value = "unchanged";
    EXPECT_FALSE(prokey_GetProkeyValue(nullptr, value));
    EXPECT_TRUE(prokey_GetProkeyValue(prokey_GetProkeyAction(PROKEYINFO(PMT_LINE_KEY, 0, -1)), value));
    EXPECT_EQ(value, "2001");
    EXPECT_EQ(GetLineKeyNum(), 4);
    EXPECT_EQ(GetMemKeyNum(), 18);
    EXPECT_TRUE(prokey_IsEXPKey(PROKEYINFO(PMT_EXP_38, 3, 0)));
    // The type has to match the connected module, which is a PMT_EXP_38, so a key of another
    // expansion type is not accepted.
    EXPECT_FALSE(prokey_IsEXPKey(PROKEYINFO(PMT_EXP_40, 3, 0)));
    EXPECT_GT(prokey_GetPerPageCount(), 0);
}

TEST_F(ProkeyExports, HeadsetAdapterControlNeedsTheDevice) {
    // Called before StartUp on purpose: no device is open yet, and the call reports -14.
    EXPECT_EQ(prokey_EHSCtrl(1, 2), -14);
    // 0 is a valid file descriptor, so a test for "open" that takes 0 as closed would fail here.
    expdevtest::setNextDescriptor(0);
    StartUp();
    // Drops the calls made during start-up, so that the one control call can be counted exactly.
    expdevtest::clearCalls();
    EXPECT_EQ(prokey_EHSCtrl(1, 7), 0) << "descriptor 0 is open";
    std::vector<expdevtest::IoctlCall> calls = expdevtest::calls(EXP_IOC_EHS_CTRL);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].index, 1);
    EXPECT_EQ(calls[0].value, 7u);
}

// No key status has arrived yet, so each of the three queries has to cope with an empty list.
TEST_F(ProkeyExports, PickupMenuStartsWithTheLibraryAndHasNothingToShow) {
    StartUp();
    EXPECT_FALSE(prokey_BeNeedShowPickupMenu());
    key_status item;
    EXPECT_FALSE(prokey_GetPickupMenuItem(item, 0));
    ZQList<std::string> lines;
    prokey_GetPickupMenuList(lines);
    EXPECT_EQ(lines.size(), 0u);
}

// Only the handlers the start-up registered carry the SIP server's status
// table and the timers: the test's own routes are taken away first.
TEST_F(ProkeyExports, ABLFUpdateThroughTheRegistryReachesTheKeys) {
    StartUp();
    // StartUp has to come first, so that the library's own handlers are there to take over when
    // these two are removed.
    ASSERT_TRUE(OrlMsgHandler_UnregisterMsgHandle(ORL_MSG_TIMER, ORL_MSG_TIMER, &OnTimerMsg));
    ASSERT_TRUE(OrlMsgHandler_UnregisterMsgHandle(PHONE_MSG_SIP_FIRST, PHONE_MSG_SIP_LAST, &OnSipMsg));
    const PROKEYINFO line(PMT_LINE_KEY, 0, -1), exp(PMT_EXP_38, 1, 0);
    ASSERT_EQ(Key(line)->GetRemoteStatus(), 3);
    // One byte for each key place, all set to 3, the status the keys already have. Only the two
    // places changed below can therefore show an effect.
    std::string table(PROKEY_ALL_KEY_PLACES, static_cast<char>(3));
    table[0] = 1;   // line key 0: ringing
    // The places of module 0 start at 30, so its key 1 is at 31.
    table[31] = 2;  // module 0, key 1: talking
    Post(PHONE_MSG_REMOTE_STATUS, 0, 0, table);
    // The table is held back for 300 ms: at 299 the key still has its old status, and one more
    // millisecond lets the timer run out.
    orl::advanceClock(299);
    EXPECT_EQ(Key(line)->GetRemoteStatus(), 3) << "applied after the quiet period";
    orl::advanceClock(1);
    // The expired timer still has to travel through the message queue to its handler before the
    // keys change.
    orl::pumpUntilIdle();
    EXPECT_EQ(Key(line)->GetRemoteStatus(), 1);
    EXPECT_EQ(Key(exp)->GetRemoteStatus(), 2);
}
