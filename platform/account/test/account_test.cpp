#include <gtest/gtest.h>

#include <string>

#include "AccountManager.h"
#include "CallCenter.h"
#include "account_testing.h"
#include "orl_recording.h"
#include "orl_testing.h"
#include "sipMsgDefine.h"

namespace {

class AccountTest : public ::testing::Test {
protected:
    void SetUp() override {
        orl::resetForTest();
        orl::bindGuiThread();
        acctest::reset();
    }
    // Resets in the opposite order to SetUp: the accounts go first, then the framework beneath
    // them.
    void TearDown() override {
        acctest::reset();
        orl::resetForTest();
    }

    // Server and user are derived from the id, so lookups have predictable names: id 2 gives
    // "user2" on "srv2.test".
    static CAccount* Add(int id, int state = LS_REGISTERED, bool enabled = true,
                         bool special = false) {
        acctest::AccountSetup setup;
        setup.id = id;
        setup.state = state;
        setup.enabled = enabled;
        setup.special = special;
        setup.server = "srv" + std::to_string(id) + ".test";
        setup.user = "user" + std::to_string(id);
        return acctest::addAccount(setup);
    }

    // Static because a handler is a plain function pointer and cannot carry a fixture object. The
    // values outlive a test, so each test using them sets s_count to 0 first.
    static ORL_MsgQueueHelper::msgObject s_last;
    static int s_count;
    static int Record(ORL_MsgQueueHelper::msgObject& msg) {
        s_last = msg;
        ++s_count;
        return 1;
    }
};

ORL_MsgQueueHelper::msgObject AccountTest::s_last;
int AccountTest::s_count = 0;

TEST_F(AccountTest, ManagerFindsAccountsAndTheirState) {
    CAccountManager* manager = CAccountManager::GetInstance();
    EXPECT_EQ(manager->GetAccountByAccountId(0), nullptr);
    EXPECT_EQ(manager->GetDefaultAccount(), nullptr);
    Add(0, LS_REGISTERING);
    Add(1, LS_REGISTERED_BACKUP, true, true);
    Add(2, LS_REGISTERED);
    Add(3, LS_REGISTERED, false);
    acctest::setDefaultAccount(2);

    EXPECT_EQ(acc_AccountNum(), 6);
    EXPECT_EQ(manager->GetAccountNum(true), 6);
    EXPECT_EQ(manager->GetAccountNum(false), 3);
    EXPECT_EQ(manager->GetMaxAccountNum(true), 6);
    EXPECT_EQ(acc_GetDefaultAccountID(), 2);
    EXPECT_EQ(manager->GetDefaultAccount()->GetAccountId(), 2);
    EXPECT_FALSE(manager->GetAccountByAccountId(0)->IsAccountUsable());
    EXPECT_TRUE(manager->GetAccountByAccountId(1)->IsAccountUsable());
    EXPECT_FALSE(manager->GetAccountByAccountId(3)->IsAccountUsable());
    // Accounts 1 and 2 count: a backup registration is usable, whereas account 0 is still
    // registering and account 3 is disabled.
    EXPECT_EQ(manager->GetUsableAccountCount(), 2);
    // With true the special account 1 may be returned; with false it is passed over and account 2
    // comes next.
    EXPECT_EQ(manager->GetUsableAccount(true)->GetAccountId(), 1);
    EXPECT_EQ(manager->GetUsableAccount(false)->GetAccountId(), 2);
    EXPECT_EQ(acc_GetState(0), LS_REGISTERING);
    // Slot 5 exists but holds no account.
    EXPECT_EQ(acc_GetState(5), LS_UNKNOWN);
    EXPECT_EQ(manager->GetAccountByFullName("user2@srv2.test"), manager->GetAccountByAccountId(2));
    // Both names exist, but on different accounts; user and server have to match on the same one.
    EXPECT_EQ(manager->GetAccountByFullName("user2@srv1.test"), nullptr);
    // A null server matches on the user name alone, while the next line shows that a given server
    // must match too.
    EXPECT_EQ(manager->GetAccountBySIPName("user1", nullptr)->GetAccountId(), 1);
    EXPECT_EQ(manager->GetAccountBySIPName("user1", "srv2.test"), nullptr);
    EXPECT_EQ(manager->GetAccountByAccountId(2)->GetServerName(), "srv2.test");
    acctest::setAccountSlots(3);
    EXPECT_EQ(acc_AccountNum(), 3);
    acctest::removeAccount(2);
    EXPECT_EQ(manager->GetAccountByAccountId(2), nullptr);
}

TEST_F(AccountTest, SipClientPostsAreRecordedWithTheirExactBytes) {
    CAccount* account = Add(1);
    // The zero in the middle proves that the length is honoured: a copy made as a C string would
    // stop after 'a'.
    const char payload[] = {'a', '\0', 'b'};
    int hooked = 0;
    acctest::setSipClientHook([&hooked](const acctest::SipPost& post) {
        ++hooked;
        EXPECT_EQ(post.msg, static_cast<UINT>(SIP_CMD_FEATURE_SYNC));
    });
    EXPECT_TRUE(account->PostSIPClientThreadMsgEx(SIP_CMD_FEATURE_SYNC, 7, 3, 3, payload));
    // Removed before the next post, whose message number would fail the check inside the hook;
    // hooked therefore stays at 1.
    acctest::setSipClientHook(nullptr);
    EXPECT_TRUE(account->PostSIPClientThreadMsg(SIP_CMD_HANG_UP, 9, 0));
    // A size of 4 with a null block is refused and leaves no entry, so three attempts give two
    // posts.
    EXPECT_FALSE(account->PostSIPClientThreadMsgEx(SIP_CMD_CALL_OUT, 1, 0, 4, nullptr));
    std::vector<acctest::SipPost> posts = acctest::sipClientPosts();
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(hooked, 1);
    EXPECT_EQ(posts[0].account, 1);
    EXPECT_EQ(posts[0].wParam, 7u);
    EXPECT_EQ(posts[0].lParam, 3);
    EXPECT_TRUE(posts[0].hasData);
    EXPECT_EQ(posts[0].text(), std::string(payload, 3));
    EXPECT_FALSE(posts[1].hasData);
    EXPECT_EQ(acctest::sipClientPosts(SIP_CMD_HANG_UP).size(), 1u);

    // Refusal makes the same post fail until the account is set to accept again.
    acctest::setSipClientAccepts(1, false);
    EXPECT_FALSE(account->PostSIPClientThreadMsg(SIP_CMD_HANG_UP, 9, 0));
    acctest::setSipClientAccepts(1, true);
    EXPECT_TRUE(account->PostSIPClientThreadMsg(SIP_CMD_HANG_UP, 9, 0));
    acctest::clearSipClientPosts();
    EXPECT_TRUE(acctest::sipClientPosts().empty());
}

TEST_F(AccountTest, PostsAreNotKeptWhileRecordingIsOffButTheHookHearsThem) {
    CAccount* account = Add(1);
    int hooked = 0;
    acctest::setSipClientHook([&hooked](const acctest::SipPost&) { ++hooked; });
    // Recording governs only what is kept. The hook still hears all 100 posts and each post still
    // succeeds, while the list stays empty.
    orl::setRecording(false);
    for (int i = 0; i < 100; ++i) {
        EXPECT_TRUE(account->PostSIPClientThreadMsg(SIP_CMD_HANG_UP, 9, 0));
    }
    orl::setRecording(true);
    acctest::setSipClientHook(nullptr);
    EXPECT_EQ(hooked, 100);
    EXPECT_TRUE(acctest::sipClientPosts().empty());
}

TEST_F(AccountTest, SubscriptionResultIsKeptPerAccount) {
    CAccount* a = Add(0);
    CAccount* b = Add(1);
    EXPECT_FALSE(a->GetSyncSubscribeResult());
    a->SetSyncSubscribeResult(true);
    EXPECT_TRUE(a->GetSyncSubscribeResult());
    // Account b was never set, so a flag shared between accounts would show up here.
    EXPECT_FALSE(b->GetSyncSubscribeResult());
}

TEST_F(AccountTest, SipSideMessagesReachTheGuiThreadsHandlers) {
    s_count = 0;
    OrlMsgHandler_RegisterMsgHandle(PHONE_MSG_FEATURE_SYNC_NOTIFY, PHONE_MSG_FEATURE_SYNC_NOTIFY,
                                    &AccountTest::Record);
    EXPECT_TRUE(acctest::sendFromSip(PHONE_MSG_FEATURE_SYNC_NOTIFY, 2, 5, std::string("<x/>")));
    // The message is only queued so far; the handler runs when the GUI thread's queue is pumped.
    EXPECT_EQ(s_count, 0);
    orl::pumpUntilIdle();
    ASSERT_EQ(s_count, 1);
    EXPECT_EQ(s_last.wParam, 2u);
    EXPECT_EQ(s_last.lParam, 5);
    // "<x/>" has four characters and the fifth byte is the terminating zero, which lets the next
    // line read the block as a C string.
    ASSERT_EQ(s_last.GetExtraSize(), 5u);
    EXPECT_EQ(std::string(static_cast<const char*>(s_last.GetExtraData())), "<x/>");
}

TEST_F(AccountTest, StateChangeIsBroadcastWithThePreviousState) {
    s_count = 0;
    Add(4, LS_REGISTERING);
    OrlMsgHandler_RegisterMsgHandle(ACCOUNT_STATE_CHANGED, ACCOUNT_STATE_CHANGED,
                                    &AccountTest::Record);
    acctest::changeAccountState(4, LS_REGISTERED);
    // Account 5 was never added, so this change broadcasts nothing and the count below stays at 1.
    acctest::changeAccountState(5, LS_REGISTERED);
    orl::pumpUntilIdle();
    ASSERT_EQ(s_count, 1);
    EXPECT_EQ(s_last.wParam, 4u);
    // The message carries the state before the change; the new one is read from the account.
    EXPECT_EQ(s_last.lParam, LS_REGISTERING);
    EXPECT_EQ(acc_GetState(4), LS_REGISTERED);
}

TEST_F(AccountTest, SipServerQueueKeepsWhatIsPostedUntilTaken) {
    // The queue does not exist until InitializeObject has run, so a handle fetched earlier would
    // be null.
    EXPECT_EQ(msgGetThreadByName(SIP_SERVER_THREAD_NAME), nullptr);
    ASSERT_TRUE(CAccountManager::GetInstance()->InitializeObject());
    msgThread sip = msgGetThreadByName(SIP_SERVER_THREAD_NAME);
    ASSERT_NE(sip, nullptr);
    EXPECT_TRUE(msgPostMsgToThread(sip, SIP_CMD_QUERY_BLF_STATUS, 0, 0));
    const char data[] = "ab";
    // A size of 2 leaves out the array's terminating zero, and text() has to give back exactly
    // "ab".
    EXPECT_TRUE(msgPostMsgToThreadEx(sip, SIP_CMD_EXP_COUNT, 2, 0, 2, data));
    int answered = 0;
    // Set after both posts and still in time: the server hook runs when the queue is drained, not
    // when a message is posted.
    acctest::setSipServerHook([&answered](const acctest::SipPost& post) {
        if (post.msg == SIP_CMD_QUERY_BLF_STATUS) {
            ++answered;
            acctest::sendFromSip(PHONE_MSG_A0002, 1, 2);
        }
    });
    // This call drains the queue, which records both messages and lets the hook send its answer to
    // the GUI side.
    std::vector<acctest::SipPost> posts = acctest::sipServerPosts();
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(posts[0].account, -1);
    EXPECT_EQ(posts[0].msg, static_cast<UINT>(SIP_CMD_QUERY_BLF_STATUS));
    EXPECT_FALSE(posts[0].hasData);
    EXPECT_EQ(posts[1].wParam, 2u);
    EXPECT_EQ(posts[1].text(), "ab");
    // The messages were taken above, so nothing is left to serve.
    EXPECT_EQ(acctest::serveSipServer(), 0);

    s_count = 0;
    // Registering after the answer was sent is early enough, because the message waits in the GUI
    // queue until the pump.
    OrlMsgHandler_RegisterMsgHandle(PHONE_MSG_A0002, PHONE_MSG_A0002, &AccountTest::Record);
    orl::pumpUntilIdle();
    EXPECT_EQ(s_count, 1);
    acctest::clearSipServerPosts();
    EXPECT_TRUE(acctest::sipServerPosts().empty());
}

TEST_F(AccountTest, CallCentreAfterLoginIsScripted) {
    EXPECT_TRUE(ACD_ProcessAfterLogin());
    acctest::setAcdAfterLoginResult(false);
    EXPECT_FALSE(ACD_ProcessAfterLogin());
    // Calls are counted whatever they answer, so the true one and the false one make 2.
    EXPECT_EQ(acctest::acdAfterLoginCalls(), 2);
    // Puts back both the count and the default answer of true.
    acctest::reset();
    EXPECT_EQ(acctest::acdAfterLoginCalls(), 0);
    EXPECT_TRUE(ACD_ProcessAfterLogin());
}

}  // namespace
