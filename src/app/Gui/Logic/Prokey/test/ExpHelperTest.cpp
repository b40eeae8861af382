/*
 * Drives the expansion-device helper against a scripted device and checks the module count, the
 * module type and the messages it sends. InitEXP reads the chain once; after that a scan thread
 * turns device records into posted messages, which the GUI thread handles when the test pumps it.
 * Tests therefore wait for a message or for the records to drain before they look at the count or
 * type. A module added later counts at once but is announced only after a settling time on the
 * test clock. Stopping joins the scan thread, and the helper can then be started again.
 */
#include <chrono>

#include "ExpDeviceTestBase.h"
#include "ProkeyInfo.h"
#include "ProkeyModule.h"

class ExpHelper : public ExpDeviceTestBase {};

TEST_F(ExpHelper, StartUpCountsTheHomogeneousChainAndNamesItsType) {
    // Three modules are reported, but the third has another type code. Only the run of equal
    // modules from the front counts, so the result is 2.
    expdevtest::setCount(3);
    expdevtest::setTypeCode(0, 1);
    expdevtest::setTypeCode(1, 1);
    expdevtest::setTypeCode(2, 0);
    GetEXPHelperInstance()->InitEXP();
    EXPECT_EQ(GetEXPHelperInstance()->GetEXPModuleNum(), 2);
    EXPECT_EQ(CEXPHelper::GetCurrentEXPType(), PMT_EXP_39);
    std::vector<unsigned long> requests;
    for (const expdevtest::IoctlCall& c : expdevtest::calls()) requests.push_back(c.request);
    // One count request and then initialise, show page and read type for each module, ten in all.
    // The third module is initialised too, because its type is known only after the last of its
    // three requests.
    EXPECT_EQ(requests, (std::vector<unsigned long>{
                            EXP_IOC_GET_COUNT, EXP_IOC_MODULE_INIT, EXP_IOC_SHOW_PAGE,
                            EXP_IOC_GET_TYPE, EXP_IOC_MODULE_INIT, EXP_IOC_SHOW_PAGE,
                            EXP_IOC_GET_TYPE, EXP_IOC_MODULE_INIT, EXP_IOC_SHOW_PAGE,
                            EXP_IOC_GET_TYPE}));
    std::vector<ORL_MsgQueueHelper::msgObject> sip = SipMessages();
    ASSERT_EQ(sip.size(), 1u);
    EXPECT_EQ(sip[0].message, static_cast<UINT>(SIP_CMD_EXP_COUNT));
    EXPECT_EQ(sip[0].wParam, 2u);
    ASSERT_TRUE(WaitFor(BROAD_MSG_EXP_CHANGE));
    // The change carries the module type, not the last device code read.
    EXPECT_EQ(SeenOf(BROAD_MSG_EXP_CHANGE)[0].w, PMT_EXP_39);
    EXPECT_EQ(SeenOf(BROAD_MSG_EXP_CHANGE)[0].l, 2);
    EXPECT_TRUE(Logged("[PROKEY][InitEXP]"));
}

TEST_F(ExpHelper, AHeadsetAdapterIsNotAKeyModule) {
    // The adapter sits in the first place and answers the same type request as a key module, but
    // leaves the count at 0 and the type at none.
    StartWith(1, EXP_CODE_EHS);
    ASSERT_TRUE(WaitFor(PHONE_MSG_EHS_INSERTED));
    EXPECT_EQ(SeenOf(PHONE_MSG_EHS_INSERTED)[0].w, 0);
    EXPECT_EQ(CEXPHelper::GetCurrentEXPType(), PMT_NONE);
    EXPECT_EQ(GetEXPHelperInstance()->GetEXPModuleNum(), 0);
    EXPECT_EQ(prokey_GetEXPNum(), 0);
    // Pumping until nothing is left gives a message sent by mistake the chance to arrive before
    // its absence is checked.
    orl::pumpUntilIdle();
    EXPECT_TRUE(SeenOf(BROAD_MSG_EXP_CHANGE).empty());
}

TEST_F(ExpHelper, AnAdapterBehindTwoModulesEndsTheCount) {
    expdevtest::setCount(3);
    expdevtest::setTypeCode(0, EXP_CODE_40);
    expdevtest::setTypeCode(1, EXP_CODE_40);
    expdevtest::setTypeCode(2, EXP_CODE_EHS);
    GetEXPHelperInstance()->InitEXP();
    EXPECT_EQ(GetEXPHelperInstance()->GetEXPModuleNum(), 2);
    EXPECT_EQ(CEXPHelper::GetCurrentEXPType(), PMT_EXP_40);
    ASSERT_TRUE(WaitFor(PHONE_MSG_EHS_INSERTED));
    // The adapter is reported with its place in the chain, which is 2 here, behind modules 0 and
    // 1.
    EXPECT_EQ(SeenOf(PHONE_MSG_EHS_INSERTED)[0].w, 2);
}

TEST_F(ExpHelper, NoDeviceNoScanNoModules) {
    expdevtest::setOpenable(false);
    expdevtest::setCount(2);
    GetEXPHelperInstance()->InitEXP();
    EXPECT_TRUE(Logged("[PROKEY] open /dev/exp0 err"));
    EXPECT_FALSE(Logged("[PROKEY][InitEXP]"));
    EXPECT_EQ(GetEXPHelperInstance()->GetEXPHandle(), -1);
    EXPECT_EQ(GetEXPHelperInstance()->GetEXPModuleNum(), 0);
    EXPECT_EQ(CEXPHelper::GetCurrentEXPType(), PMT_NONE);
    // The two scripted modules are never asked for: without an open device there are no requests,
    // and no scan that tries to read.
    EXPECT_TRUE(expdevtest::calls().empty());
    EXPECT_EQ(expdevtest::readsTried(), 0);
}

TEST_F(ExpHelper, DescriptorZeroIsAnOpenDevice) {
    // Zero is a valid descriptor and only -1 means closed, so a test for "greater than zero" would
    // wrongly treat this device as missing.
    expdevtest::setNextDescriptor(0);
    StartWith(1, EXP_CODE_38);
    EXPECT_EQ(GetEXPHelperInstance()->GetEXPHandle(), 0);
    EXPECT_EQ(GetEXPHelperInstance()->GetEXPModuleNum(), 1);
    EXPECT_FALSE(expdevtest::calls(EXP_IOC_MODULE_INIT).empty());
}

// One device record and the message expected for it. Event 2 is a key going down and 3 a key
// coming up, which arrive as 0 and 1 in l; w is the key's packed number, or -1.
struct KeyCase {
    const char* name;
    int module, event, row, column;
    long long w, l;
};

class ExpKeyEvents : public ExpDeviceTestBase, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ExpKeyEvents, BecomeKeyMessages) {
    const KeyCase& c = GetParam();
    StartWith(2, EXP_CODE_38);
    expdevtest::pushEvent(c.module, c.event, c.row, c.column);
    ASSERT_TRUE(WaitFor(PHONE_MSG_EXP_KEY));
    EXPECT_EQ(SeenOf(PHONE_MSG_EXP_KEY)[0].w, c.w);
    EXPECT_EQ(SeenOf(PHONE_MSG_EXP_KEY)[0].l, c.l);
}

// The packed number is the type shifted by 24 bits, plus 64 for each module, plus the key. Row 3,
// column 1 is key 3 * 2 + 1 = 7, so on module 1 of type 38 it is 0x26000000 + 64 + 7 = 0x26000047.
// Column codes such as 0x31 are taken as the key number itself, 49. Row 11 and column 2 have no
// number, but their message is still sent, with -1.
INSTANTIATE_TEST_SUITE_P(
    Keys, ExpKeyEvents,
    ::testing::Values(KeyCase{"DownRow3Col1", 1, 2, 3, 1, 0x26000047, 0},
                      KeyCase{"UpRow3Col1", 1, 3, 3, 1, 0x26000047, 1},
                      KeyCase{"Row11HasNoNumber", 0, 2, 11, 0, -1, 0},
                      KeyCase{"Column2HasNoNumber", 0, 2, 0, 2, -1, 0},
                      KeyCase{"Code0x31", 0, 3, 0, 0x31, (38LL << 24) + 49, 1},
                      KeyCase{"Code0x3F", 1, 2, 0, 0x3F, (38LL << 24) + 64 + 63, 0}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST_F(ExpHelper, KeysOfModulesNotAttachedAreDropped) {
    StartWith(1, EXP_CODE_38);
    expdevtest::pushEvent(3, 2, 0, 0);
    // Serves as a marker: records are read in order, so once this key arrives the one from module
    // 3 has been dealt with. Row 1, column 0 is key 2.
    expdevtest::pushEvent(0, 2, 1, 0);
    ASSERT_TRUE(WaitFor(PHONE_MSG_EXP_KEY));
    ASSERT_TRUE(expdevtest::waitDrained());
    orl::pumpUntilIdle();
    ASSERT_EQ(SeenOf(PHONE_MSG_EXP_KEY).size(), 1u);
    EXPECT_EQ(SeenOf(PHONE_MSG_EXP_KEY)[0].w, (38LL << 24) + 2);
}

TEST_F(ExpHelper, UnplugOfThefirstModuleAndOfTheAdapter) {
    // Event 0 means unplugged. Only the known place of the adapter tells its removal from that of
    // a key module, so it must be set before the record is pushed.
    voicetest::setEHSIndex(2);
    StartWith(2, EXP_CODE_39);
    expdevtest::pushEvent(2, 0);
    expdevtest::pushEvent(0, 0);
    ASSERT_TRUE(WaitFor(PHONE_MSG_EXP_REMOVED));
    ASSERT_TRUE(WaitFor(PHONE_MSG_EHS_REMOVED));
    EXPECT_EQ(SeenOf(PHONE_MSG_EHS_REMOVED)[0].w, 2);
    EXPECT_EQ(SeenOf(PHONE_MSG_EXP_REMOVED)[0].w, 0);
    EXPECT_EQ(SeenOf(PHONE_MSG_EXP_REMOVED)[0].l, PMT_EXP_39);
    // The scan thread clears the type after posting: wait until it reads again.
    ASSERT_TRUE(expdevtest::waitDrained());
    EXPECT_EQ(CEXPHelper::GetCurrentEXPType(), PMT_NONE);
}

TEST_F(ExpHelper, HeadsetAdapterKeyGoesToTheVoiceLibrary) {
    StartWith(1, EXP_CODE_38);
    // The count is compared with its earlier value, so presses from other tests do not matter.
    const int before = voicetest::ehsKeyPresses();
    expdevtest::pushEvent(0, 5);
    ASSERT_TRUE(expdevtest::waitDrained());
    EXPECT_EQ(voicetest::ehsKeyPresses(), before + 1);
}

TEST_F(ExpHelper, ReadyModuleIsTakenOnAndSettles) {
    StartWith(2, EXP_CODE_38);
    // The manager's handler works beside the recorder of the fixture, so the message is both acted
    // on and seen by the wait below.
    OrlMsgHandler_RegisterMsgHandle(PHONE_MSG_EXP_INSERTED, PHONE_MSG_EXP_REMOVED,
                                    [](ORL_MsgQueueHelper::msgObject& m) {
                                        return GetProkeyManagerInstance()->ProcessMessage(m) ? 1 : 0;
                                    });
    // Start-up has left a count for the SIP thread and a change message. Both are taken away here,
    // so that the checks below see only what the new module causes.
    SipMessages();
    orl::pumpUntilIdle();
    Seen().clear();
    // The type has to be scripted before the ready record, event 4, because the helper compares it
    // with the running type before it takes the module on.
    expdevtest::setTypeCode(2, EXP_CODE_38);
    expdevtest::setLevels(4, 8);
    expdevtest::clearCalls();
    expdevtest::pushEvent(2, 4);
    ASSERT_TRUE(WaitFor(PHONE_MSG_EXP_INSERTED));
    EXPECT_EQ(SeenOf(PHONE_MSG_EXP_INSERTED)[0].w, 2);
    EXPECT_EQ(SeenOf(PHONE_MSG_EXP_INSERTED)[0].l, PMT_EXP_38);
    // The count rises as soon as the insertion is handled; the change message and the SIP count
    // wait for the settling pass.
    EXPECT_EQ(GetEXPHelperInstance()->GetEXPModuleNum(), 3);
    ASSERT_TRUE(DrawIdle());
    std::vector<expdevtest::IoctlCall> contrast = expdevtest::calls(EXP_IOC_CONTRAST);
    // Only the new module, index 2, gets its contrast and backlight set; the two running ones are
    // left alone.
    ASSERT_EQ(contrast.size(), 1u);
    EXPECT_EQ(contrast[0].index, 2);
    EXPECT_EQ(contrast[0].value, 40u);
    ASSERT_EQ(expdevtest::calls(EXP_IOC_BACKLIGHT).size(), 1u);
    EXPECT_EQ(expdevtest::calls(EXP_IOC_BACKLIGHT)[0].index, 2);

    expdevtest::clearCalls();
    keyuitest::clear();
    // The settling time is 1500 ms. One millisecond before it nothing may have happened, and the
    // next one sets off the pass.
    orl::advanceClock(1499);
    EXPECT_TRUE(SeenOf(BROAD_MSG_EXP_CHANGE).empty());
    EXPECT_TRUE(expdevtest::calls(EXP_IOC_MODULE_INIT).empty());
    orl::advanceClock(1);
    orl::pumpUntilIdle();
    // The pass initialises all three modules again, not just the new one, and then refreshes the
    // screen once.
    EXPECT_EQ(expdevtest::calls(EXP_IOC_MODULE_INIT).size(), 3u);
    EXPECT_EQ(expdevtest::calls(EXP_IOC_SHOW_PAGE).size(), 3u);
    EXPECT_EQ(keyuitest::calls("RefreshEXP").size(), 1u);
    ASSERT_EQ(SeenOf(BROAD_MSG_EXP_CHANGE).size(), 1u);
    EXPECT_EQ(SeenOf(BROAD_MSG_EXP_CHANGE)[0].w, PMT_EXP_38);
    EXPECT_EQ(SeenOf(BROAD_MSG_EXP_CHANGE)[0].l, 3);
    std::vector<ORL_MsgQueueHelper::msgObject> sip = SipMessages();
    ASSERT_EQ(sip.size(), 1u);
    EXPECT_EQ(sip[0].wParam, 3u);
    // One-shot.
    orl::advanceClock(3000);
    orl::pumpUntilIdle();
    EXPECT_EQ(SeenOf(BROAD_MSG_EXP_CHANGE).size(), 1u);
}

TEST_F(ExpHelper, AReadyModuleOfAnotherKindIsIgnored) {
    StartWith(1, EXP_CODE_38);
    expdevtest::setTypeCode(1, EXP_CODE_40);
    expdevtest::pushEvent(1, 4);
    // A key press behind the ready record shows that the scan has moved past it; without such a
    // marker the empty result could just mean that it was too early.
    expdevtest::pushEvent(0, 2, 0, 0);
    ASSERT_TRUE(WaitFor(PHONE_MSG_EXP_KEY));
    orl::pumpUntilIdle();
    EXPECT_TRUE(SeenOf(PHONE_MSG_EXP_INSERTED).empty());
    EXPECT_TRUE(Logged("Current EXPType:38, New EXPType:40"));
}

TEST_F(ExpHelper, RemovalCountsFromTheDevice) {
    StartWith(3, EXP_CODE_38);
    orl::pumpUntilIdle();
    Seen().clear();
    // Three modules less the removed one would be 2. The device says 1, and that is the number
    // that must be taken, since modules behind the unplugged one can go with it.
    expdevtest::setCount(1);
    GetEXPHelperInstance()->OnExpRemove(1, PMT_EXP_38);
    EXPECT_EQ(GetEXPHelperInstance()->GetEXPModuleNum(), 1);
    ASSERT_TRUE(WaitFor(BROAD_MSG_EXP_CHANGE));
    EXPECT_EQ(SeenOf(BROAD_MSG_EXP_CHANGE)[0].w, PMT_EXP_38);
    EXPECT_EQ(SeenOf(BROAD_MSG_EXP_CHANGE)[0].l, 1);
    EXPECT_TRUE(Logged("[PROKEY][OnExpRemove][1] REMOVE,exp num = 1"));
}

TEST_F(ExpHelper, FailingReadsBackOffAndAGoneDeviceEndsTheScan) {
    expdevtest::failReads(4);
    // Taken before the start, because the scan begins to read, and to fail, inside StartWith. This
    // is real time and not the test clock.
    const auto start = std::chrono::steady_clock::now();
    StartWith(1, EXP_CODE_38);
    expdevtest::pushEvent(0, 2, 0, 1);
    ASSERT_TRUE(WaitFor(PHONE_MSG_EXP_KEY));
    const auto waited = std::chrono::steady_clock::now() - start;
    // Four failures wait 10 + 20 + 40 + 80 ms before the fifth read.
    EXPECT_GE(std::chrono::duration_cast<std::chrono::milliseconds>(waited).count(), 150);
    ASSERT_TRUE(expdevtest::waitDrained());
    EXPECT_EQ(expdevtest::readsTried(), 6) << "four failed, the record, the one waiting";
    // Unlike a failed read, a device that is gone must not be tried again: the scan ends by
    // itself.
    expdevtest::removeDevice();
    ASSERT_TRUE(expdevtest::waitDrained());
    const int reads = expdevtest::readsTried();
    GetEXPHelperInstance()->ShutdownEXP();  // joins: the scan has ended
    // After the join no thread can read any more, so an unchanged number shows that there was no
    // attempt after the device had gone.
    EXPECT_EQ(expdevtest::readsTried(), reads);
    EXPECT_TRUE(Logged("[EXPHelper] device gone, scan ends"));
}

TEST_F(ExpHelper, TranslateAndIsFlankOnLine) {
    EXPECT_EQ(CEXPHelper::Translate(0), PMT_EXP_38);
    EXPECT_EQ(CEXPHelper::Translate(1), PMT_EXP_39);
    EXPECT_EQ(CEXPHelper::Translate(2), PMT_EHS);
    EXPECT_EQ(CEXPHelper::Translate(5), PMT_EXP_40);
    EXPECT_EQ(CEXPHelper::Translate(3), PMT_NONE);
    GetEXPHelperInstance()->SetEXPModuleNum(2);
    // With two modules the valid places are 0 and 1; the count itself and negative places are
    // refused.
    EXPECT_TRUE(GetEXPHelperInstance()->IsFlankOnLine(1));
    EXPECT_FALSE(GetEXPHelperInstance()->IsFlankOnLine(2));
    EXPECT_FALSE(GetEXPHelperInstance()->IsFlankOnLine(-1));
    EXPECT_EQ(CEXPHelper::MapEXPKeyCode(PMT_LINE_KEY, 0, 0), -1);
    // A code can also hold the row in its high byte: 0x0A01 is row 10, column 1, which gives key
    // 10 * 2 + 1 = 21 on module 0.
    EXPECT_EQ(CEXPHelper::MapEXPKeyCode(PMT_EXP_40, 0, 0x0A01), (40 << 24) + 21);
}

TEST_F(ExpHelper, StopIsSafeBeforeStartAndWhenRepeated) {
    CEXPHelper* helper = GetEXPHelperInstance();
    helper->ShutdownEXP();
    helper->ShutdownEXP();
    EXPECT_FALSE(expdevtest::isOpen());
    EXPECT_TRUE(expdevtest::calls().empty());
    // Nothing was running, so nothing may be reported as stopped.
    EXPECT_FALSE(Logged("[PROKEY] expansion device stopped"));

    StartWith(1, EXP_CODE_38);
    // The scan has to be waiting inside its read at this point, because the stop must be able to
    // wake a blocked reader before it can join the thread.
    ASSERT_TRUE(expdevtest::waitDrained()) << "the scan waits on the device";
    ASSERT_NE(msgGetThreadByName(EXP_DRAW_THREAD_NAME), nullptr);
    helper->ShutdownEXP();
    EXPECT_FALSE(expdevtest::isOpen());
    EXPECT_EQ(helper->GetEXPHandle(), -1);
    EXPECT_EQ(msgGetThreadByName(EXP_DRAW_THREAD_NAME), nullptr);
    EXPECT_TRUE(Logged("[PROKEY] expansion device stopped"));
    const int reads = expdevtest::readsTried();
    helper->ShutdownEXP();
    // A record that arrives after the stop must stay unread, and so no key message can come from
    // it.
    expdevtest::pushEvent(0, 2, 0, 1);
    orl::pumpUntilIdle();
    EXPECT_EQ(expdevtest::readsTried(), reads) << "no reader is left";
    EXPECT_TRUE(SeenOf(PHONE_MSG_EXP_KEY).empty());
}

TEST_F(ExpHelper, StopKillsAPendingSettlePass) {
    StartWith(1, EXP_CODE_38);
    OrlMsgHandler_RegisterMsgHandle(PHONE_MSG_EXP_INSERTED, PHONE_MSG_EXP_REMOVED,
                                    [](ORL_MsgQueueHelper::msgObject& m) {
                                        return GetProkeyManagerInstance()->ProcessMessage(m) ? 1 : 0;
                                    });
    expdevtest::setTypeCode(1, EXP_CODE_38);
    expdevtest::pushEvent(1, 4);
    // Handling the insertion starts the 1500 ms settling timer, so the stop below comes while it
    // is running.
    ASSERT_TRUE(WaitFor(PHONE_MSG_EXP_INSERTED));
    ASSERT_EQ(GetEXPHelperInstance()->GetEXPModuleNum(), 2) << "the settle pass is due";
    GetEXPHelperInstance()->ShutdownEXP();
    // Takes away what was sent before the stop; whatever shows up after the clock moves could only
    // come from the timer.
    SipMessages();
    keyuitest::clear();
    orl::advanceClock(1500);
    orl::pumpUntilIdle();
    EXPECT_TRUE(SipMessages().empty()) << "no count after the stop";
    EXPECT_TRUE(keyuitest::calls("RefreshEXP").empty());
    EXPECT_FALSE(Logged("m_iEXPModuleNum ["));
}

TEST_F(ExpHelper, StartsAgainAfterAStop) {
    StartWith(1, EXP_CODE_38);
    GetEXPHelperInstance()->ShutdownEXP();
    // The second start differs from the first in both count and type, so values left over from the
    // first would show.
    StartWith(2, EXP_CODE_39);
    EXPECT_TRUE(expdevtest::isOpen());
    EXPECT_EQ(GetEXPHelperInstance()->GetEXPModuleNum(), 2);
    Seen().clear();
    expdevtest::pushEvent(1, 3, 0, 1);
    ASSERT_TRUE(WaitFor(PHONE_MSG_EXP_KEY));
    // Module 1, row 0, column 1 is key 1 of that module, packed with the type of the second start.
    EXPECT_EQ(SeenOf(PHONE_MSG_EXP_KEY)[0].w, static_cast<long long>(PROKEYINFO(PMT_EXP_39, 1, 1)));
}
