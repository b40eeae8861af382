/*
 * Follows feature codes from the request to the hang-up of the short call that carries them.
 * CFeatureCode turns a code into a SIP URI, posts a call-out to the account's SIP client and keeps
 * the call pending under its own id. Reports from the SIP side and timer expiries come back
 * through the fixture's message handlers; a report sets the time to hang up, and the expiry posts
 * the hang-up and forgets the call. A CCodeInfo passed in loses its due mark when the client
 * accepts the call. The tests drive this with a virtual clock, so intervals are exact to the
 * millisecond.
 */
#include <string>
#include <vector>

#include "FeatureFixture.h"

namespace {

// Two registered accounts on different servers, with 1 as the default, so a URI or post shows
// which account was really used. They are added after the base set-up because that resets the
// accounts.
class FeatureCodeTest : public FeatureFixture {
protected:
    void SetUp() override {
        FeatureFixture::SetUp();
        AddAccount(0, "pbx.example.test");
        AddAccount(1, "voip.example.org");
        acctest::setDefaultAccount(1);
    }

    static std::vector<acctest::SipPost> CallOuts() {
        return acctest::sipClientPosts(SIP_CMD_CALL_OUT);
    }
    static std::vector<acctest::SipPost> HangUps() {
        return acctest::sipClientPosts(SIP_CMD_HANG_UP);
    }
    // The posted data includes the terminating NUL, so comparing with the bare URI would fail.
    static std::string Payload(const std::string& uri) { return uri + std::string(1, '\0'); }
};

enum CodeKind { kOnCode, kOffCode, kForwardOnCode };

// One dialled code with everything expected to follow from it. account is what the caller passes
// and postedAccount what the post must carry; they differ for -1, which resolves to the default
// account.
struct CodeCase {
    const char* name;
    CodeKind kind;
    int account;
    const char* onCode;
    const char* offCode;
    const char* target;
    int postedAccount;
    const char* payload;  // without the NUL the post carries
    UINT report;          // SIP side's message about the call
    int hangUpAfterMs;
};

// The report picks the interval: PHONE_MSG_A0005 hangs up after 1500 ms, PHONE_MSG_A0002 after
// 10000 ms. For a forward the target is appended directly to the on code, so *72 and 8001 dial
// *728001.
const CodeCase kCodeCases[] = {
    {"OnCodeOfLine0", kOnCode, 0, "*78", "*79", "", 0, "sip:*78@pbx.example.test", PHONE_MSG_A0005,
     1500},
    {"OffCodeOfLine0", kOffCode, 0, "*78", "*79", "", 0, "sip:*79@pbx.example.test",
     PHONE_MSG_A0005, 1500},
    {"ForwardOnCodeWithTarget", kForwardOnCode, 0, "*72", "*73", "8001", 0,
     "sip:*728001@pbx.example.test", PHONE_MSG_A0005, 1500},
    {"DefaultAccountForMinusOne", kOnCode, -1, "*78", "*79", "", 1, "sip:*78@voip.example.org",
     PHONE_MSG_A0005, 1500},
    {"OtherReportHangsUpLater", kOffCode, 1, "#31#", "#30#", "", 1, "sip:#30#@voip.example.org",
     PHONE_MSG_A0002, 10000},
    {"ForwardToPlusNumber", kForwardOnCode, -1, "*21*", "#21#", "+4930123", 1,
     "sip:*21*+4930123@voip.example.org", PHONE_MSG_A0002, 10000},
};

class CodeKindTest : public FeatureCodeTest, public ::testing::WithParamInterface<CodeCase> {};

TEST_P(CodeKindTest, DialsTheCodeUriAndHangsUpAfterTheReportsInterval) {
    const CodeCase& c = GetParam();
    CCodeInfo code;
    code.SetOnCode(c.onCode);
    code.SetOffCode(c.offCode);
    bool sent = false;
    switch (c.kind) {
        case kOnCode:
            sent = CFeatureCode::GetInstance()->SendOnCode(c.account, code);
            break;
        case kOffCode:
            sent = CFeatureCode::GetInstance()->SendOffCode(c.account, code);
            break;
        case kForwardOnCode:
            sent = CFeatureCode::GetInstance()->SendForwardOnCode(c.account, code, c.target);
            break;
    }
    ASSERT_TRUE(sent);

    std::vector<acctest::SipPost> calls = CallOuts();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].account, c.postedAccount);
    EXPECT_EQ(calls[0].lParam, 0);
    EXPECT_TRUE(calls[0].hasData);
    EXPECT_EQ(calls[0].text(), Payload(c.payload));
    EXPECT_TRUE(Logged(std::string("TalkLogic: Send Code:") + c.payload + "\n"));
    // The sender chose this id; reports and the hang-up must carry the same one.
    WPARAM callId = calls[0].wParam;

    // The 700 ms before the report show that the interval counts from the report, not from the
    // call. With 10000 ms the hang-up comes at 10700, after the original timer for an unreported
    // call would have expired, so the report must have replaced that timer.
    orl::advanceClock(700);
    acctest::sendFromSip(c.report, callId, 0);
    orl::pumpUntilIdle();
    EXPECT_TRUE(Logged("Set Timer:" + std::to_string(c.hangUpAfterMs) + ", CallID:[" +
                       std::to_string(static_cast<int>(callId)) + "]\n"));

    // One millisecond early nothing has happened; the next one triggers the hang-up.
    orl::advanceClock(c.hangUpAfterMs - 1);
    EXPECT_TRUE(HangUps().empty());
    EXPECT_EQ(CFeatureCode::GetInstance()->GetPendingCallCount(), 1u);
    orl::advanceClock(1);
    std::vector<acctest::SipPost> hangUps = HangUps();
    ASSERT_EQ(hangUps.size(), 1u);
    EXPECT_EQ(hangUps[0].account, c.postedAccount);
    EXPECT_EQ(hangUps[0].wParam, callId);
    EXPECT_EQ(hangUps[0].lParam, 0);
    EXPECT_FALSE(hangUps[0].hasData);
    EXPECT_EQ(CFeatureCode::GetInstance()->GetPendingCallCount(), 0u);

    // Waits beyond the longest interval to catch a leftover timer hanging up twice.
    orl::advanceClock(20000);
    EXPECT_EQ(HangUps().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, CodeKindTest, ::testing::ValuesIn(kCodeCases),
                         [](const ::testing::TestParamInfo<CodeCase>& info) {
                             // GoogleTest puts this into the test's name, so the case names must
                             // be unique and free of spaces and punctuation.
                             return std::string(info.param.name);
                         });

TEST_F(FeatureCodeTest, SendingMovesTheCodeStateOn) {
    CCodeInfo code;
    code.SetOnCode("*78");
    code.SetOffCode("*79");
    ASSERT_TRUE(CFeatureCode::GetInstance()->SendOnCode(0, code));
    EXPECT_FALSE(code.NeedSendOn());
    EXPECT_TRUE(code.NeedSendOff());
    EXPECT_TRUE(Logged("CFeatureCode::SendOnCode: *78\n"));
    // The on code is no longer due, so a second request returns false without dialling. The off
    // code keeps its own mark and still goes out, which makes two calls in total.
    EXPECT_FALSE(CFeatureCode::GetInstance()->SendOnCode(0, code));
    ASSERT_TRUE(CFeatureCode::GetInstance()->SendOffCode(0, code));
    EXPECT_TRUE(Logged("CFeatureCode::SendOffCode: *79\n"));
    EXPECT_FALSE(code.NeedSendOff());
    EXPECT_FALSE(CFeatureCode::GetInstance()->SendOffCode(0, code));
    EXPECT_EQ(CallOuts().size(), 2u);
}

// The SIP client refuses the call: the code is not reported as sent, stays
// due, and no hang-up follows for a call that never went out.
TEST_F(FeatureCodeTest, CodeTheSipClientRefusedStaysDueAndIsNotHungUp) {
    CCodeInfo code;
    code.SetOnCode("*78");
    code.SetOffCode("*79");
    acctest::setSipClientAccepts(0, false);
    EXPECT_FALSE(CFeatureCode::GetInstance()->SendOnCode(0, code));
    EXPECT_TRUE(code.NeedSendOn());
    EXPECT_FALSE(CFeatureCode::GetInstance()->SendForwardOnCode(0, code, "555"));
    EXPECT_TRUE(code.NeedSendOn());
    EXPECT_EQ(CFeatureCode::GetInstance()->GetPendingCallCount(), 0u);
    EXPECT_TRUE(Logged("CFeatureCode: SIP client of account 0 refused the code call\n"));
    orl::advanceClock(20000);
    EXPECT_TRUE(HangUps().empty());
    // Accepted again: the same code goes out.
    acctest::setSipClientAccepts(0, true);
    EXPECT_TRUE(CFeatureCode::GetInstance()->SendOnCode(0, code));
    EXPECT_FALSE(code.NeedSendOn());
    // The refused attempts leave no post behind, so just the accepted one is counted.
    EXPECT_EQ(CallOuts().size(), 1u);
}

TEST_F(FeatureCodeTest, ForwardOnCodeLogsTheDialledText) {
    CCodeInfo code;
    code.SetOnCode("*72");
    ASSERT_TRUE(CFeatureCode::GetInstance()->SendForwardOnCode(0, code, "555"));
    EXPECT_TRUE(Logged("CFeatureCode::SendForwardOnCode: *72555\n"));
    EXPECT_FALSE(code.NeedSendOn());
}

// The second report arrives 1000 ms after the first and restarts the 1500 ms, so the call is hung
// up at 2500 and not at 1500.
TEST_F(FeatureCodeTest, RepeatedReportsRearmTheHangUp) {
    ASSERT_TRUE(CFeatureCode::GetInstance()->SendCodeToServer(0, "*78"));
    WPARAM callId = CallOuts().at(0).wParam;
    acctest::sendFromSip(PHONE_MSG_A0005, callId, 0);
    orl::pumpUntilIdle();
    orl::advanceClock(1000);
    acctest::sendFromSip(PHONE_MSG_A0005, callId, 0);
    orl::pumpUntilIdle();
    orl::advanceClock(1499);
    EXPECT_TRUE(HangUps().empty());
    orl::advanceClock(1);
    ASSERT_EQ(HangUps().size(), 1u);
    EXPECT_EQ(HangUps()[0].wParam, callId);
}

// Sending already starts a 10000 ms timer, so a call without any report cannot stay pending
// forever.
TEST_F(FeatureCodeTest, ACallTheSipSideNeverReportsOnIsDroppedAfterTheLongInterval) {
    ASSERT_TRUE(CFeatureCode::GetInstance()->SendCodeToServer(0, "*78"));
    WPARAM callId = CallOuts().at(0).wParam;
    orl::advanceClock(9999);
    EXPECT_EQ(CFeatureCode::GetInstance()->GetPendingCallCount(), 1u);
    orl::advanceClock(1);
    EXPECT_EQ(CFeatureCode::GetInstance()->GetPendingCallCount(), 0u);
    ASSERT_EQ(HangUps().size(), 1u);
    EXPECT_EQ(HangUps()[0].wParam, callId);
}

TEST_F(FeatureCodeTest, MessagesAndTimersOfOtherCallsAreNotConsumed) {
    ASSERT_TRUE(CFeatureCode::GetInstance()->SendCodeToServer(0, "*78"));
    WPARAM callId = CallOuts().at(0).wParam;
    // No pending call has this id. The false result lets the caller tell that the message was not
    // meant for the code sender; the same goes for an unknown timer id.
    ORL_MsgQueueHelper::msgObject other(PHONE_MSG_A0005, callId + 1, 0);
    EXPECT_FALSE(CFeatureCode::GetInstance()->ProcessSIPMsg(other));
    EXPECT_FALSE(CFeatureCode::GetInstance()->OnTimer(12345));
    ORL_MsgQueueHelper::msgObject mine(PHONE_MSG_A0005, callId, 0);
    EXPECT_TRUE(CFeatureCode::GetInstance()->ProcessSIPMsg(mine));
}

TEST_F(FeatureCodeTest, TwoPendingCallsGetTheirOwnIdsAndHangUps) {
    ASSERT_TRUE(CFeatureCode::GetInstance()->SendCodeToServer(0, "*78"));
    ASSERT_TRUE(CFeatureCode::GetInstance()->SendCodeToServer(1, "*79"));
    std::vector<acctest::SipPost> calls = CallOuts();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_NE(calls[0].wParam, calls[1].wParam);
    // Only the second call is reported. It hangs up after 1500 ms on account 1, while the first
    // keeps waiting for its long interval.
    acctest::sendFromSip(PHONE_MSG_A0005, calls[1].wParam, 0);
    orl::pumpUntilIdle();
    orl::advanceClock(1500);
    ASSERT_EQ(HangUps().size(), 1u);
    EXPECT_EQ(HangUps()[0].account, 1);
    EXPECT_EQ(HangUps()[0].wParam, calls[1].wParam);
    EXPECT_EQ(CFeatureCode::GetInstance()->GetPendingCallCount(), 1u);
}

// At expiry there is no account to post to, but the entry must still be dropped or it would stay
// pending.
TEST_F(FeatureCodeTest, AccountGoneBeforeTheHangUpPostsNothingButForgetsTheCall) {
    ASSERT_TRUE(CFeatureCode::GetInstance()->SendCodeToServer(0, "*78"));
    acctest::removeAccount(0);
    orl::advanceClock(10000);
    EXPECT_TRUE(HangUps().empty());
    EXPECT_EQ(CFeatureCode::GetInstance()->GetPendingCallCount(), 0u);
}

struct RefusedAccountCase {
    const char* name;
    int account;
};

class RefusedAccountTest : public FeatureCodeTest,
                           public ::testing::WithParamInterface<RefusedAccountCase> {};

// Accounts 2 and 3 exist but are unusable: one failed to register, the other is disabled. Both
// codes stay due after the refusal, so they can be sent later.
TEST_P(RefusedAccountTest, NothingIsDialledAndTheCodeStaysMarked) {
    AddAccount(2, "pbx.example.test", LS_REGISTER_FAILED);
    AddAccount(3, "pbx.example.test", LS_REGISTERED, false);
    CCodeInfo code;
    code.SetOnCode("*78");
    code.SetOffCode("*79");
    EXPECT_FALSE(CFeatureCode::GetInstance()->SendOnCode(GetParam().account, code));
    EXPECT_FALSE(CFeatureCode::GetInstance()->SendOffCode(GetParam().account, code));
    EXPECT_TRUE(code.NeedSendOn());
    EXPECT_TRUE(code.NeedSendOff());
    EXPECT_TRUE(acctest::sipClientPosts().empty());
    EXPECT_EQ(CFeatureCode::GetInstance()->GetPendingCallCount(), 0u);
}

// -2 is used because -1 would mean the default account. Id 4 is in range, but no such account was
// added.
const RefusedAccountCase kRefusedAccounts[] = {
    {"BelowMinusOne", -2}, {"EqualToAccountNum", 6}, {"Missing", 4},
    {"NotRegistered", 2},  {"Disabled", 3},
};

INSTANTIATE_TEST_SUITE_P(Accounts, RefusedAccountTest, ::testing::ValuesIn(kRefusedAccounts),
                         [](const ::testing::TestParamInfo<RefusedAccountCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(FeatureCodeTest, EmptyCodeIsRefused) {
    EXPECT_FALSE(CFeatureCode::GetInstance()->SendCodeToServer(0, ""));
    EXPECT_TRUE(acctest::sipClientPosts().empty());
}

struct TargetCase {
    const char* target;
    bool dialled;
};

class ForwardTargetTest : public FeatureCodeTest,
                          public ::testing::WithParamInterface<TargetCase> {};

// The target becomes part of the URI's user part, so the check runs before anything is posted. A
// refused target leaves the code due and is logged in escaped form, which keeps a line break in it
// from splitting the log entry.
TEST_P(ForwardTargetTest, OnlyNumbersAndPlainUserPartsReachTheUri) {
    CCodeInfo code;
    code.SetOnCode("*72");
    bool sent = CFeatureCode::GetInstance()->SendForwardOnCode(0, code, GetParam().target);
    EXPECT_EQ(sent, GetParam().dialled);
    EXPECT_EQ(CallOuts().size(), GetParam().dialled ? 1u : 0u);
    EXPECT_EQ(code.NeedSendOn(), !GetParam().dialled);
    if (!GetParam().dialled) {
        // The log shows the target's control characters escaped.
        EXPECT_TRUE(Logged("CFeatureCode: refused to dial [*72" +
                           app_log_escape(GetParam().target) +
                           "]: not a number or plain SIP user\n"));
    } else {
        EXPECT_EQ(CallOuts()[0].text(),
                  Payload("sip:*72" + std::string(GetParam().target) + "@pbx.example.test"));
    }
}

// Letters, digits and + - _ . # pass. An @ would end the user part and name another host, a
// semicolon would start parameters, and CR LF would end the header line, so these are refused, as
// are spaces, angle brackets, percent signs and non-ASCII bytes.
const TargetCase kTargets[] = {
    {"8001", true},
    {"+49-30_1.x", true},
    {"alice#2", true},
    {"bob@evil.test", false},
    {"1;transport=tcp", false},
    {"12 34", false},
    {"<sip:x>", false},
    {"%40", false},
    {"12\r\nVia: x", false},
    {"caf\xc3\xa9", false},
};

INSTANTIATE_TEST_SUITE_P(Targets, ForwardTargetTest, ::testing::ValuesIn(kTargets));

TEST_F(FeatureCodeTest, StartUpSkipIsUsedOncePerLine) {
    CFeatureCode* codes = CFeatureCode::GetInstance();
    EXPECT_TRUE(codes->IsSkipCodeSend(2, 0));
    EXPECT_FALSE(codes->IsSkipCodeSend(2, 0));
    EXPECT_FALSE(codes->IsSkipCodeSend(2, 6));
    EXPECT_FALSE(codes->IsSkipCodeSend(2, -2));
    EXPECT_TRUE(codes->IsSkipCodeSend(1, 0));
    EXPECT_TRUE(codes->IsSkipCodeSend(2, -1));
    EXPECT_FALSE(codes->IsSkipCodeSend(2, -1));
    EXPECT_FALSE(codes->IsSkipCodeSend(2, 3));
    EXPECT_FALSE(codes->IsSkipCodeSend(7, 0));
    EXPECT_TRUE(codes->IsSkipCodeSend(3, 5));
    // Adding kind 0 has no effect, while kind 7, refused just before, gets its skip once added.
    codes->AddInitSendType(0);
    EXPECT_FALSE(codes->IsSkipCodeSend(0, 0));
    codes->AddInitSendType(7);
    EXPECT_TRUE(codes->IsSkipCodeSend(7, 0));
}

// The numbers are random, so this samples 100 of them instead of expecting fixed values.
TEST(FeatureCodeRand, GivesNonNegativeNumbers) {
    for (int i = 0; i < 100; ++i) EXPECT_GE(GetRandNumber(), 0);
}

}  // namespace
