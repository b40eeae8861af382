/*
 * Checks when the call waiting code is dialled to the server and on which account. A configuration
 * change makes the handler compare the settings with those it last saw and, if they differ, dial
 * the on or off code on the default account. A state change of an account sends the current code
 * on that account instead, whether or not the settings changed. Most tests call the two handlers
 * directly and read the result from the recorded SIP posts, so posts of an earlier step are
 * cleared where they would be counted too.
 */
#include "FeatureFixture.h"
#include "src/CallWaiting.h"

namespace {

class CallWaitingTest : public FeatureFixture {
protected:
    void SetUp() override {
        FeatureFixture::SetUp();
        AddAccount(0, "pbx.example.test");
        AddAccount(2, "voip.example.org");
        // The default is not the first account and the two servers differ, so the dialled address
        // shows which account was chosen.
        acctest::setDefaultAccount(2);
    }

    static int ConfigChange(WPARAM subCode) {
        ORL_MsgQueueHelper::msgObject msg(BROAD_MSG_CONFIG_CHANGE, subCode, 0);
        return ProcessCallWaitingConfig(msg);
    }

    // The message carries the account and its previous state only. The new state in the log comes
    // from the account itself: with account 0 registered, LS_REGISTERING as previous gives 1-->2.
    static int StateChange(int account, int previous) {
        ORL_MsgQueueHelper::msgObject msg(ACCOUNT_STATE_CHANGED, static_cast<WPARAM>(account),
                                          previous);
        return ProcessAccountMSG(msg);
    }

    static void Configure(int on, const char* onCode, const char* offCode) {
        configParser_SetConfigInt("CallWaitingSwitch", on);
        configParser_SetConfigString("CallWaitingOnCode", onCode);
        configParser_SetConfigString("CallWaitingOffCode", offCode);
    }

    // Gives one text for each call-out post, the account number and the address, in the order they
    // were sent.
    static std::vector<std::string> DialledUris() {
        std::vector<std::string> out;
        for (const acctest::SipPost& post : acctest::sipClientPosts(SIP_CMD_CALL_OUT)) {
            out.push_back(std::to_string(post.account) + " " + post.text().c_str());
        }
        return out;
    }
};

TEST_F(CallWaitingTest, FirstChangeWithTheSwitchOffAndNoCodesSendsNothing) {
    Configure(0, "", "");
    // The result 1 means that the sub-code was handled, not that a code was dialled.
    EXPECT_EQ(ConfigChange(ST_FEATURE), 1);
    EXPECT_TRUE(acctest::sipClientPosts().empty());
    EXPECT_TRUE(
        Logged("CallWaiting: Changed[0], bEnabled[0], NeedSendOnCode[0], NeedSendOffCode[0]\n"));
}

TEST_F(CallWaitingTest, OtherSubCodesAreNotHandled) {
    Configure(1, "*70", "*71");
    // Any code is configured here, so the missing post is due to the sub-code alone, which the
    // handler answers with -1.
    EXPECT_EQ(ConfigChange(12), -1);
    EXPECT_TRUE(acctest::sipClientPosts().empty());
}

TEST_F(CallWaitingTest, SwitchingOnAndOffDialsTheCodesOnTheDefaultAccount) {
    Configure(1, "*70", "*71");
    EXPECT_EQ(ConfigChange(ST_FEATURE), 1);
    // Both codes are new, so both flags are 1, but the switch picks the one that is dialled: only
    // *70 goes out.
    EXPECT_TRUE(
        Logged("CallWaiting: Changed[1], bEnabled[1], NeedSendOnCode[1], NeedSendOffCode[1]\n"));
    EXPECT_EQ(DialledUris(), std::vector<std::string>{"2 sip:*70@voip.example.org"});

    // The same settings again are no change, so the number of posts stays at one.
    EXPECT_EQ(ConfigChange(ST_FEATURE), 1);
    EXPECT_EQ(DialledUris().size(), 1u);

    configParser_SetConfigInt("CallWaitingSwitch", 0);
    EXPECT_EQ(ConfigChange(ST_FEATURE), 1);
    EXPECT_EQ(DialledUris(), (std::vector<std::string>{"2 sip:*70@voip.example.org",
                                                       "2 sip:*71@voip.example.org"}));
}

TEST_F(CallWaitingTest, ANewCodeAloneIsAChange) {
    Configure(0, "", "*71");
    ConfigChange(ST_FEATURE);
    EXPECT_EQ(DialledUris(), std::vector<std::string>{"2 sip:*71@voip.example.org"});
    // The switch stays off and only the code differs. That is enough to dial, and the new code is
    // used.
    configParser_SetConfigString("CallWaitingOffCode", "*81");
    ConfigChange(ST_FEATURE);
    EXPECT_EQ(DialledUris().back(), "2 sip:*81@voip.example.org");
}

TEST_F(CallWaitingTest, EveryStateChangeOfAUsableAccountSendsTheCodeAgain) {
    Configure(1, "*70", "*71");
    ConfigChange(ST_FEATURE);
    acctest::clearSipClientPosts();

    EXPECT_EQ(StateChange(0, LS_REGISTERING), 1);
    EXPECT_TRUE(Logged("Handle Account(0) Status(1-->2). Send CallWaiting Code.\n"));
    // Registered before and after, and the code is still sent: the handler does not ask whether
    // the state really differs.
    EXPECT_EQ(StateChange(0, LS_REGISTERED), 1);
    EXPECT_EQ(DialledUris(), (std::vector<std::string>{"0 sip:*70@pbx.example.test",
                                                       "0 sip:*70@pbx.example.test"}));

    // No configuration message follows, yet *71 goes out next, so the account handler works from
    // the current settings.
    configParser_SetConfigInt("CallWaitingSwitch", 0);
    EXPECT_EQ(StateChange(0, LS_REGISTERED), 1);
    EXPECT_EQ(DialledUris().back(), "0 sip:*71@pbx.example.test");
}

TEST_F(CallWaitingTest, AccountStateChangesReachTheHandlerThroughTheRegistry) {
    Configure(1, "*70", "*71");
    ConfigChange(ST_FEATURE);
    acctest::clearSipClientPosts();
    // Here the message takes the whole way: the account manager posts it, the registry finds the
    // handler and the pump delivers it. The backup registration, state 5, counts as usable.
    OrlMsgHandler_RegisterMsgHandle(ACCOUNT_STATE_CHANGED, ACCOUNT_STATE_CHANGED,
                                    ProcessAccountMSG);
    acctest::changeAccountState(0, LS_REGISTERED_BACKUP);
    orl::pumpUntilIdle();
    EXPECT_TRUE(Logged("Handle Account(0) Status(2-->5). Send CallWaiting Code.\n"));
    EXPECT_EQ(DialledUris(), std::vector<std::string>{"0 sip:*70@pbx.example.test"});
}

TEST_F(CallWaitingTest, AccountThatCannotDialOnlyLogs) {
    Configure(1, "*70", "*71");
    ConfigChange(ST_FEATURE);
    acctest::clearSipClientPosts();
    acctest::AccountSetup special;
    special.id = 3;
    special.special = true;
    acctest::addAccount(special);
    AddAccount(4, "pbx.example.test", LS_REGISTER_FAILED);

    // Account 3 is special and account 5 was never added; both end in the error line. Account 4
    // exists but its registration failed, so it gets as far as the send line and still posts
    // nothing. The handler returns 1 in all three cases.
    EXPECT_EQ(StateChange(3, LS_REGISTERING), 1);
    EXPECT_TRUE(Logged("Forward config sync, but account(3) is error!\n"));
    EXPECT_EQ(StateChange(5, LS_REGISTERING), 1);
    EXPECT_TRUE(Logged("Forward config sync, but account(5) is error!\n"));
    EXPECT_EQ(StateChange(4, LS_REGISTERED), 1);
    EXPECT_TRUE(Logged("Handle Account(4) Status(2-->3). Send CallWaiting Code.\n"));
    EXPECT_TRUE(acctest::sipClientPosts().empty());

    // A message other than the state change is left alone and answered with 0.
    ORL_MsgQueueHelper::msgObject other(DEFAULT_ACCOUNT_CHANGED, 0, 0);
    EXPECT_EQ(ProcessAccountMSG(other), 0);
}

}  // namespace
