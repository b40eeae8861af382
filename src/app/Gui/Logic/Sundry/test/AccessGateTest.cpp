// The remote-control gate: what passes, what is held for the user, what is
// refused, and what the user's answer does.
#include <cstring>
#include <vector>

#include "ServiceFixture.h"
#include "SundryAccess.h"
#include "sipMsgDefine.h"
#include "src/AccessManager.h"

namespace {

// One gated request as the dispatcher saw it, with the gate's answer. The texts are copies, since
// the message is gone when the test looks at them.
struct Delivery {
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    std::string extra;
    bool passed;
    std::string displayName;  // "DisplayNameValue" when the request arrived
};

// In order of arrival. It is a global because the registered handler is a plain function without a
// context, so SetUp has to empty it for each test.
std::vector<Delivery> g_deliveries;

// In place of the process's message dispatch: every gated request asks the
// gate first.
int DispatchThroughGate(ORL_MsgQueueHelper::msgObject& msg) {
    // The extra data may be absent or lack its NUL, so the length is bounded by the block's size
    // and null becomes an empty text.
    const char* data = static_cast<const char*>(msg.GetExtraData());
    std::string extra = data ? std::string(data, strnlen(data, msg.GetExtraSize())) : std::string();
    // The gate is asked before the display name is read below. A name that the gate writes back
    // while it lets a request pass is therefore the one recorded.
    bool passed = accessCtr_Process(&msg);
    g_deliveries.push_back({msg.message, msg.wParam, msg.lParam, extra, passed,
                            configParser_GetConfigString("DisplayNameValue")});
    return 0;
}

class AccessGateTest : public ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        g_deliveries.clear();
        // One registration covers the range from ACTION_URI_1 to ACTION_URI_3. PHONE_MSG_A0002
        // lies outside it and needs its own.
        OrlMsgHandler_RegisterMsgHandle(PHONE_MSG_ACTION_URI_1, PHONE_MSG_ACTION_URI_3,
                                        &DispatchThroughGate);
        OrlMsgHandler_RegisterMsgHandle(PHONE_MSG_A0002, PHONE_MSG_A0002, &DispatchThroughGate);
        ASSERT_TRUE(configParser_SetConfigInt("AURIShowMsgBoxEnable", 1));
        Forget();
    }
    void TearDown() override {
        Forget();
        ServiceFixture::TearDown();
    }
    // The gate lives as long as the process: drop what an earlier test held.
    static void Forget() {
        // A refusal empties the slot and posts nothing, so no delivery leaks into the next test.
        // The notify flag can be set while no request waits and has its own call to clear it.
        accessCtr_SetPermissions(false);
        accessCtr_ClearDelayNotifyFlag();
    }

    // A request from outside, as the SIP side or the web service posts it.
    static void Request(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0,
                        const std::string& extra = "") {
        // The message goes through the GUI thread's queue and the queue is pumped before
        // returning. After a call the dispatcher has run and the last delivery belongs to this
        // request. The size passed for the text counts its NUL: "key=1" is sent as six bytes.
        msgThread gui = msgGetThreadByName(ORL_GUI_THREAD_NAME);
        if (extra.empty())
            msgPostMsgToThread(gui, msg, wParam, lParam);
        else
            msgPostMsgToThreadEx(gui, msg, wParam, lParam, static_cast<int>(extra.size() + 1),
                                 extra.c_str());
        orl::pumpUntilIdle();
    }
    // With no delivery the answer is false, and back() is not called on an empty list.
    static bool LastPassed() { return !g_deliveries.empty() && g_deliveries.back().passed; }
    static CAccessManager* Manager() { return CAccessManager::GetInstance(); }
    static int Popups() {
        int n = 0;
        for (const std::string& call : uitest::calls())
            n += call == "IdleScreenUI_PopupRemoteControlMessage";
        return n;
    }
    // Checks each part of the slot as well as the waiting state, so a request that was dropped
    // only halfway is noticed.
    static bool NothingHeld() {
        const ActionURIMsg& held = Manager()->GetHeldRequest();
        return held.uMsg == 0 && held.wParam == 0 && held.lParam == 0 &&
               held.strExtraData.IsEmpty() && !Manager()->IsWaiting();
    }
};

TEST_F(AccessGateTest, EveryGatedRequestPassesWhileTheConfirmationIsOff) {
    ASSERT_TRUE(configParser_SetConfigInt("AURIShowMsgBoxEnable", 0));
    for (UINT msg : {PHONE_MSG_A0002, PHONE_MSG_ACTION_URI_1, PHONE_MSG_ACTION_URI_2,
                     PHONE_MSG_ACTION_URI_3}) {
        // Values other than zero, so that NothingHeld below would notice if the gate had stored
        // them although it let the request pass.
        Request(msg, 7, 8, "key=1");
        EXPECT_TRUE(LastPassed()) << std::hex << msg;
    }
    EXPECT_TRUE(NothingHeld());
    EXPECT_FALSE(accessCtr_NeedRequest());
    EXPECT_EQ(Popups(), 0);
    EXPECT_EQ(LoggedCount("CAccessManager: Allow to Remote Control !\n"), 4);
    EXPECT_TRUE(Logged("CAccessManager::ProcessMsg:0X30017, wParam:7, lParam:8\n"));
}

TEST_F(AccessGateTest, OtherMessagesAndNullPassUnasked) {
    // An id the gate does not handle passes without a log line, while a null message is answered
    // with false.
    ORL_MsgQueueHelper::msgObject other(0x30018, 1, 2);
    EXPECT_TRUE(accessCtr_Process(&other));
    EXPECT_FALSE(accessCtr_Process(nullptr));
    EXPECT_TRUE(NothingHeld());
    EXPECT_FALSE(AnyLogContains("CAccessManager"));
}

TEST_F(AccessGateTest, ARequestDuringACallIsRefusedAndNotHeld) {
    // An existing call session is enough for a refusal. No popup is shown and nothing is stored,
    // so there is nothing for the user to answer after the call.
    talktest::setSessionExist(true);
    Request(PHONE_MSG_ACTION_URI_1, 1, 0, "key=1");
    EXPECT_FALSE(LastPassed());
    EXPECT_TRUE(NothingHeld());
    EXPECT_FALSE(accessCtr_NeedRequest());
    EXPECT_EQ(Popups(), 0);
    EXPECT_TRUE(Logged("CAccessManager: Ignore Request On Waiting Authorization !\n"));
}

TEST_F(AccessGateTest, OnTheIdleScreenTheRequestIsHeldAndShown) {
    // The negative lParam checks that its sign survives being held.
    Request(PHONE_MSG_ACTION_URI_2, 3, -4, "number=100");
    EXPECT_FALSE(LastPassed());
    EXPECT_TRUE(Manager()->IsWaiting());
    EXPECT_TRUE(accessCtr_NeedRequest());
    EXPECT_EQ(Popups(), 1);
    const ActionURIMsg& held = Manager()->GetHeldRequest();
    EXPECT_EQ(held.uMsg, static_cast<unsigned>(PHONE_MSG_ACTION_URI_2));
    EXPECT_EQ(held.wParam, 3u);
    EXPECT_EQ(held.lParam, -4);
    EXPECT_STREQ(held.strExtraData, "number=100");
}

TEST_F(AccessGateTest, ASecondRequestWhileTheFirstWaitsIsRefused) {
    Request(PHONE_MSG_ACTION_URI_1, 1, 0, "first");
    // There is one slot for held requests. The second request neither replaces the first nor opens
    // another popup, so the user's answer still belongs to what the popup was shown for.
    Request(PHONE_MSG_ACTION_URI_3, 2, 0, "second");
    EXPECT_FALSE(LastPassed());
    EXPECT_EQ(Popups(), 1);
    EXPECT_EQ(Manager()->GetHeldRequest().uMsg, static_cast<unsigned>(PHONE_MSG_ACTION_URI_1));
    EXPECT_STREQ(Manager()->GetHeldRequest().strExtraData, "first");
}

TEST_F(AccessGateTest, AllowLetsTheHeldRequestThroughAndKeepsAskingForLaterOnes) {
    Request(PHONE_MSG_ACTION_URI_1, 5, 6, "key=OK");
    ASSERT_EQ(g_deliveries.size(), 1u);
    accessCtr_SetPermissions(true);
    // The answer empties the slot at once, but the request itself comes back through the queue and
    // is delivered only by the pump below.
    EXPECT_TRUE(NothingHeld());
    orl::pumpUntilIdle();
    ASSERT_EQ(g_deliveries.size(), 2u);
    // Entry 0 is the first arrival, which was held; entry 1 is the same request posted again after
    // the answer.
    const Delivery& again = g_deliveries[1];
    EXPECT_TRUE(again.passed);
    EXPECT_EQ(again.msg, static_cast<UINT>(PHONE_MSG_ACTION_URI_1));
    EXPECT_EQ(again.wParam, 5u);
    EXPECT_EQ(again.lParam, 6);
    EXPECT_EQ(again.extra, "key=OK");
    // The confirmation stays on and the allowed senders are not widened.
    EXPECT_EQ(configParser_GetConfigInt("AURIShowMsgBoxEnable"), 1);
    EXPECT_EQ(configParser_GetConfigString("AURILimitIP"), "");
    // The same request again is asked about again.
    Request(PHONE_MSG_ACTION_URI_1, 5, 6, "key=OK");
    // The pass was used up by the re-posted request. An identical one is held again and raises the
    // second popup.
    EXPECT_FALSE(LastPassed());
    EXPECT_EQ(Popups(), 2);
}

// The confirmation is switched off while the allowed request is on its way
// back: its pass ends with it, so the same request later is asked about.
TEST_F(AccessGateTest, PassEndsWithItsRequestWhenTheConfirmationIsOffMeanwhile) {
    Request(PHONE_MSG_ACTION_URI_1, 5, 6, "key=OK");
    accessCtr_SetPermissions(true);
    // The order matters: the allowed request is still in the queue here, so it meets the gate with
    // the confirmation already off.
    ASSERT_TRUE(configParser_SetConfigInt("AURIShowMsgBoxEnable", 0));
    orl::pumpUntilIdle();
    ASSERT_EQ(g_deliveries.size(), 2u);
    EXPECT_TRUE(g_deliveries[1].passed);
    ASSERT_TRUE(configParser_SetConfigInt("AURIShowMsgBoxEnable", 1));
    Request(PHONE_MSG_ACTION_URI_1, 5, 6, "key=OK");
    EXPECT_FALSE(LastPassed());
    EXPECT_EQ(Popups(), 2);
}

// No gate asks for the re-posted request (its handler is gone): the pass
// ends with it all the same.
TEST_F(AccessGateTest, PassUnusedByItsRequestEndsWithIt) {
    Request(PHONE_MSG_ACTION_URI_1, 5, 6, "key=OK");
    accessCtr_SetPermissions(true);
    // Without a handler the pump takes the re-posted message from the queue and no gate sees it,
    // which is why the delivery count below is still one.
    OrlMsgHandler_UnregisterMsgHandle(PHONE_MSG_ACTION_URI_1, PHONE_MSG_ACTION_URI_3,
                                      &DispatchThroughGate);
    orl::pumpUntilIdle();
    OrlMsgHandler_RegisterMsgHandle(PHONE_MSG_ACTION_URI_1, PHONE_MSG_ACTION_URI_3,
                                    &DispatchThroughGate);
    ASSERT_EQ(g_deliveries.size(), 1u);
    Request(PHONE_MSG_ACTION_URI_1, 5, 6, "key=OK");
    EXPECT_FALSE(LastPassed());
}

TEST_F(AccessGateTest, AllowedPassIsForTheHeldRequestOnly) {
    Request(PHONE_MSG_ACTION_URI_1, 5, 6, "key=OK");
    accessCtr_SetPermissions(true);
    // Another request that arrives before the re-post is not let through by it.
    ORL_MsgQueueHelper::msgObject other(PHONE_MSG_ACTION_URI_1, 5, 6, "key=NO", 7);
    EXPECT_FALSE(accessCtr_Process(&other));
    // This refusal answers the second request. It must not take away the pass of the first, whose
    // re-post is still queued and goes through below.
    accessCtr_SetPermissions(false);
    orl::pumpUntilIdle();
    ASSERT_EQ(g_deliveries.size(), 2u);
    EXPECT_TRUE(g_deliveries[1].passed);
    EXPECT_EQ(g_deliveries[1].extra, "key=OK");
}

TEST_F(AccessGateTest, RefusalClearsTheHeldRequestAndPostsNothing) {
    Request(PHONE_MSG_ACTION_URI_1, 1, 0, "key=1");
    accessCtr_SetPermissions(false);
    EXPECT_TRUE(NothingHeld());
    orl::pumpUntilIdle();
    EXPECT_EQ(g_deliveries.size(), 1u);
    // An answer while nothing waits does nothing either.
    accessCtr_SetPermissions(true);
    orl::pumpUntilIdle();
    EXPECT_EQ(g_deliveries.size(), 1u);
}

TEST_F(AccessGateTest, FromAnotherScreenTheUiReturnsToIdleAndReportsTheRequest) {
    // Off the idle screen the popup cannot be shown at once. The gate sends the UI back to idle
    // and only sets the notify flag, so NeedRequest is true although IsWaiting is false.
    uitest::setTopWndIdle(false);
    Request(PHONE_MSG_ACTION_URI_1, 1, 0, "key=1");
    EXPECT_FALSE(LastPassed());
    EXPECT_FALSE(Manager()->IsWaiting());
    EXPECT_EQ(Popups(), 0);
    EXPECT_EQ(uitest::calls(), std::vector<std::string>({"UIManager_ReturnToIdle(0)"}));
    EXPECT_TRUE(accessCtr_NeedRequest());
    accessCtr_ClearDelayNotifyFlag();
    EXPECT_FALSE(accessCtr_NeedRequest());
    // Not waiting: the answer drops the request without posting it.
    accessCtr_SetPermissions(true);
    orl::pumpUntilIdle();
    EXPECT_EQ(g_deliveries.size(), 1u);
    EXPECT_TRUE(NothingHeld());
}

TEST_F(AccessGateTest, ExtraDataWithoutItsNulIsReadWithinItsBlock) {
    // The block is three bytes of "abcdef", so the held text must end at "abc" although more
    // characters follow in the literal.
    ORL_MsgQueueHelper::msgObject msg(PHONE_MSG_ACTION_URI_1, 1, 0, "abcdef", 3);
    EXPECT_FALSE(accessCtr_Process(&msg));
    EXPECT_STREQ(Manager()->GetHeldRequest().strExtraData, "abc");
}

// The restored field tells whether the gate is expected to write the display name back when the
// allowed request returns.
struct AssistCase {
    UINT msg;
    WPARAM wParam;
    bool restored;
};

// Lets a failed case show its values. The hex format sticks to the stream, so it is set back to
// decimal before wParam.
void PrintTo(const AssistCase& c, std::ostream* os) {
    *os << std::hex << c.msg << std::dec << " " << c.wParam;
}

class AccessAssistTest : public AccessGateTest, public ::testing::WithParamInterface<AssistCase> {};

TEST_P(AccessAssistTest, DisplayNameIsWrittenBackOnlyForNameRequests) {
    const AssistCase& c = GetParam();
    // The name is Alice when the request is held and Bob by the time the user allows it. For a
    // restored case the gate puts Alice back before the dispatcher records the name; otherwise the
    // record shows Bob.
    ASSERT_TRUE(configParser_SetConfigString("DisplayNameValue", "Alice"));
    Request(c.msg, c.wParam, 0, "x");
    ASSERT_TRUE(configParser_SetConfigString("DisplayNameValue", "Bob"));
    accessCtr_SetPermissions(true);
    orl::pumpUntilIdle();
    ASSERT_EQ(g_deliveries.size(), 2u);
    EXPECT_TRUE(g_deliveries[1].passed);
    EXPECT_EQ(g_deliveries[1].displayName, c.restored ? "Alice" : "Bob");
}

// The values stand on both sides of each edge: 91 restores and 90 does not, 1999 restores and 2000
// does not. 1000 lies between them and still does not. The last case repeats 500 with another
// message, so the number alone does not decide.
INSTANTIATE_TEST_SUITE_P(Requests, AccessAssistTest,
                         ::testing::Values(AssistCase{PHONE_MSG_A0002, 500, true},
                                           AssistCase{PHONE_MSG_A0002, 91, true},
                                           AssistCase{PHONE_MSG_A0002, 1999, true},
                                           AssistCase{PHONE_MSG_A0002, 1000, false},
                                           AssistCase{PHONE_MSG_A0002, 90, false},
                                           AssistCase{PHONE_MSG_A0002, 2000, false},
                                           AssistCase{PHONE_MSG_ACTION_URI_1, 500, false}));

}  // namespace
