// The call-park key: lights by the slot's byte, retrieving, parking by blind
// transfer.
#include "CallKeysTestBase.h"
#include "ProkeyFactory.h"
#include "account_testing.h"

namespace {

class CallParkTest : public CallKeysTest {
protected:
    void SetUp() override {
        CallKeysTest::SetUp();
        m_account = Account(1, 2);
        m_account->m_strServer = "pbx.example.test";
        Load({Item(10, "value=\"700\" line=\"1\"")});
        m_key = KeyAt<CProkeyCallPark>(0);
        // A fatal failure during set-up makes the test framework skip the test body, so the tests
        // can use the key without checking it again.
        ASSERT_NE(m_key, nullptr);
    }
    CAccount* m_account = nullptr;
    CProkeyCallPark* m_key = nullptr;
};

TEST_F(CallParkTest, LightsFollowTheSlot) {
    // Each row gives the slot's byte, the light expected for it, whether the page button lights
    // too, and the status in the redrawn record. 0x82 is 0x02 with the top bit set, and that bit
    // alone changes the light from 2 to 11 and keeps the page button dark.
    const struct {
        uint8_t byte;
        int light;  // of the key light table; 0 is off
        bool pageOn;
        int display;
    } cases[] = {{0x00, 1, false, 1},
                 {0x01, 6, false, 1},
                 {0x02, 2, true, 1},
                 {0x82, 11, false, 1},
                 {0x03, 0, false, 0}};
    for (const auto& c : cases) {
        // Every row starts from the same state, whatever the row before it left behind.
        m_key->UpdateRemoteStatus(static_cast<char>(0x7F));  // any other byte first
        keyuitest::clear();
        m_key->UpdateRemoteStatus(static_cast<char>(c.byte));
        const auto on = keyuitest::calls("TurnOnLight");
        ProkeyLight expected;
        // Colour and flash come from the light table itself, so the test fixes which entry is
        // chosen and not what the entry contains. Entry 0 yields no light, and then the key must
        // be switched off explicitly; merely not lighting it is not enough.
        if (!Prokey_GetLight(c.light, &expected)) {
            EXPECT_TRUE(on.empty()) << int(c.byte);
            EXPECT_FALSE(keyuitest::calls("TurnOffLight").empty()) << int(c.byte);
        } else {
            ASSERT_EQ(on.size(), 1u) << int(c.byte);
            EXPECT_EQ(on[0].colour, expected.colour) << int(c.byte);
            EXPECT_EQ(on[0].flash, expected.flash) << int(c.byte);
        }
        // Only the parked byte 0x02 lights the page button, with colour 0, flash 0 and parameter
        // 2.
        const auto page = keyuitest::calls("TurnOnPageBtnLight");
        EXPECT_EQ(page.size(), c.pageOn ? 1u : 0u) << int(c.byte);
        if (c.pageOn) {
            EXPECT_EQ(page[0].colour, 0);
            EXPECT_EQ(page[0].flash, 0);
            EXPECT_EQ(page[0].param, 2);
        }
        const auto refresh = keyuitest::calls("RefreshProkey");
        ASSERT_FALSE(refresh.empty());
        // The last redraw is the one that stays on the screen, so only its record is compared.
        EXPECT_EQ(refresh.back().record.iStatus, c.display) << int(c.byte);
    }
    // An idle slot stays dark when the phone is set so.
    configParser_SetConfigInt("BLFLedOffInIdle", 1);
    m_key->UpdateRemoteStatus(static_cast<char>(0x7F));
    keyuitest::clear();
    m_key->UpdateRemoteStatus(0);
    EXPECT_TRUE(keyuitest::calls("TurnOnLight").empty());
}

TEST_F(CallParkTest, ParkedCallWithPickupIsRetrievedByDialling) {
    // 0x82 marks a parked call that can be picked up. The press then places exactly one outgoing
    // call.
    m_key->UpdateRemoteStatus(static_cast<char>(0x82));
    EXPECT_TRUE(m_key->HavingParkCall());
    EXPECT_TRUE(m_key->OnKeyPress());
    EXPECT_EQ(talktest::sessionCalls("talkLogic_CallOut").size(), 1u);
}

TEST_F(CallParkTest, ATalkingCallIsParkedByBlindTransferToTheSlot) {
    // The session points to the routine and the routine to the account, which is the chain the key
    // follows to find the call. Both objects live on this test's stack, so the press has to happen
    // before it returns.
    CTalkRoutine routine;
    routine.m_iState = ROUTINE_STATE_TALKING;
    routine.m_callInfo.m_iCallId = 42;
    routine.m_callInfo.m_pAccount = m_account;
    CSingleSession session;
    session.m_pRoutine = &routine;
    talktest::setFocusedSession(&session);
    // The space and the semicolon are dropped when the target is built: "70 0;x" becomes "700x".
    m_key->SetValue("70 0;x");
    EXPECT_TRUE(m_key->IsCallParkUsable());
    EXPECT_TRUE(m_key->OnKeyPress());
    const auto posts = acctest::sipClientPosts();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].account, 1);
    EXPECT_EQ(posts[0].msg, static_cast<UINT>(SIP_CMD_BLIND_TRANSFER));
    // The call id of the focused routine travels as the first parameter and tells which call to
    // transfer.
    EXPECT_EQ(posts[0].wParam, 42u);
    EXPECT_EQ(posts[0].lParam, -1);
    const std::string target = "sip:700x@pbx.example.test";
    // The posted text includes its terminating zero. The target has 25 characters, so 26 bytes are
    // expected, and the extra one is read from the end of c_str().
    EXPECT_EQ(posts[0].text(), std::string(target.c_str(), target.size() + 1));
    // The session is left once, right after the transfer has been posted.
    EXPECT_EQ(talktest::sessionCalls("ExitAfterBlindTransfer").size(), 1u);
    // A slot that is ringing or busy cannot take the call, even on this line.
    m_key->UpdateRemoteStatus(1);
    EXPECT_FALSE(m_key->IsCallParkUsable());
}

TEST_F(CallParkTest, RecordAndEmptyValue) {
    const ProkeyLogicData record = Record(m_key);
    // The item has no label, so the record falls back to the built-in text.
    EXPECT_EQ(std::string(record.strLabel), "Call Park");
    EXPECT_EQ(record.iStatus, 0);  // status 3 until the slot reports
    // Without a value there is no slot to dial or to transfer to, so the press is refused.
    m_key->SetValue("");
    EXPECT_FALSE(m_key->OnKeyPress());
}

TEST_F(CallKeysTest, EveryCallKeyTypeBuildsItsClass) {
    // Pairs each type number of the key file with a check for its class. The lambdas capture
    // nothing, which is what lets them convert to plain function pointers.
    const struct {
        int type;
        bool (*is)(CProkey*);
    } cases[] = {
        {15, [](CProkey* k) { return dynamic_cast<CProkeyLine*>(k) != nullptr; }},
        {16, [](CProkey* k) { return dynamic_cast<CProkeyBLF*>(k) != nullptr; }},
        {14, [](CProkey* k) { return dynamic_cast<CProkeyIntercom*>(k) != nullptr; }},
        {39, [](CProkey* k) { return dynamic_cast<CProkeyBLFList*>(k) != nullptr; }},
        {13, [](CProkey* k) { return dynamic_cast<CProkeySpeedDial*>(k) != nullptr; }},
        {12, [](CProkey* k) { return dynamic_cast<CProkeyVoiceMail*>(k) != nullptr; }},
        {9, [](CProkey* k) { return dynamic_cast<CProkeyPickUp*>(k) != nullptr; }},
        {23, [](CProkey* k) { return dynamic_cast<CProkeyGroupPickUp*>(k) != nullptr; }},
        {24, [](CProkey* k) { return dynamic_cast<CProkeyPaging*>(k) != nullptr; }},
        {10, [](CProkey* k) { return dynamic_cast<CProkeyCallPark*>(k) != nullptr; }},
        {55, [](CProkey* k) { return dynamic_cast<CProkeyMeetMeConference*>(k) != nullptr; }},
    };
    for (const auto& c : cases) {
        CProkey* key = CProkeyFactory::GetInstance().Create(c.type);
        ASSERT_NE(key, nullptr) << c.type;
        EXPECT_TRUE(c.is(key)) << c.type;
        // The cast above would also accept a subclass, so the number the key reports is compared
        // as well.
        EXPECT_EQ(key->GetProkeyType(), c.type);
        // Create hands over a new object and nothing else holds it here, so the loop deletes it.
        delete key;
    }
}

}  // namespace
