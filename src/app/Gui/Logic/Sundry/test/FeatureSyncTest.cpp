/*
 * Drives feature sync from end to end: a subscription result arrives as a SIP message and sets a
 * flag on its account, and Sundry_SyncToServer then turns the DND or forward state of that account
 * into an XML body posted to the SIP client. The cases take away one condition at a time, namely
 * the switch at 1, an existing account, a subscription result of 1 and a known kind, and look at
 * the return value, the log and the recorded posts. The manager must exist before a result is
 * sent, because it is what takes the message. The later cases cover what a configuration change
 * resets.
 */
#include "FeatureFixture.h"
#include "SundryFeatureSync.h"
#include "src/FeatureSyncManager.h"

namespace {

// Compared byte for byte with the posted text, so even white space between the elements would fail
// a test. It names no account, which lets the same text serve for accounts 0 and 1.
const std::string kDndOnBody =
    "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><SetDoNotDisturb "
    "xmlns=\"http://www.ecma-international.org/standards/ecma-323/csta/ed3\">"
    "<doNotDisturbOn>true</doNotDisturbOn></SetDoNotDisturb>";

class FeatureSyncTest : public FeatureFixture {
protected:
    // The default account is 1 rather than 0, so that a call without an account can be told from
    // one that falls back to the first line. GetInstance is called only for its effect: without a
    // manager the subscription results sent by the tests would reach nobody.
    void SetUp() override {
        FeatureFixture::SetUp();
        configParser_SetConfigInt("BroadsoftFeatureKeySync", 1);
        for (int id = 0; id < 3; ++id) AddAccount(id);
        acctest::setDefaultAccount(1);
        NS_SUNDRY::CFeatureSyncManager::GetInstance();
    }

    void TearDown() override {
        // Goes before the base teardown, in the reverse order of SetUp, and makes the next case
        // start with a new manager.
        NS_SUNDRY::CFeatureSyncManager::ReleaseInstance();
        FeatureFixture::TearDown();
    }

    // Pumps the queue before returning, so the caller can read the flag at once; the account
    // travels in wParam and the result in lParam.
    static void SubscribeResult(int account, LPARAM result) {
        acctest::sendFromSip(PHONE_MSG_FEATURE_SUBSCRIBE_RESULT, static_cast<WPARAM>(account),
                             result);
        orl::pumpUntilIdle();
    }

    // The account pointer is used unchecked, so the id must be one that has been added.
    static bool Subscribed(int account) {
        return CAccountManager::GetInstance()
            ->GetAccountByAccountId(account)
            ->GetSyncSubscribeResult();
    }

    // Reading does not use up the record, so a test can call this repeatedly and see the same
    // posts until they are cleared.
    static std::vector<acctest::SipPost> SyncPosts() {
        return acctest::sipClientPosts(SIP_CMD_FEATURE_SYNC);
    }
};

TEST_F(FeatureSyncTest, DndChangeIsPostedAsTheBodyWithoutNul) {
    SubscribeResult(0, 1);
    ASSERT_TRUE(Subscribed(0));
    DndOn(0);
    EXPECT_TRUE(Sundry_SyncToServer(FEATURE_SYNC_DND, 0, nullptr));
    std::vector<acctest::SipPost> posts = SyncPosts();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].account, 0);
    // wParam carries the account and lParam the length of the body in bytes, without a terminating
    // NUL.
    EXPECT_EQ(posts[0].wParam, 0u);
    EXPECT_EQ(posts[0].lParam, static_cast<LPARAM>(kDndOnBody.size()));
    EXPECT_EQ(posts[0].text(), kDndOnBody);
}

TEST_F(FeatureSyncTest, DefaultAccountWhenNoneIsNamed) {
    SubscribeResult(1, 1);
    DndOn(1);
    // Only account 1 is subscribed, so resolving the missing argument to any other line would fail
    // instead of posting.
    EXPECT_TRUE(Sundry_SyncToServer(FEATURE_SYNC_DND));
    ASSERT_EQ(SyncPosts().size(), 1u);
    EXPECT_EQ(SyncPosts()[0].account, 1);
    EXPECT_EQ(SyncPosts()[0].wParam, 1u);
    EXPECT_EQ(SyncPosts()[0].text(), kDndOnBody);
}

TEST_F(FeatureSyncTest, ForwardKindReadsTheNamedType) {
    SubscribeResult(2, 1);
    FWDElem* busy = fwd_GetFWDElemData(2, FWD_TYPE_BUSY);
    ASSERT_NE(busy, nullptr);
    busy->m_iEnabled = 1;
    busy->m_strTarget = "200";
    // The third argument is untyped data; for the forward kind it points to an int holding the
    // forward type.
    int type = FWD_TYPE_BUSY;
    EXPECT_TRUE(Sundry_SyncToServer(FEATURE_SYNC_FORWARD, 2, &type));
    ASSERT_EQ(SyncPosts().size(), 1u);
    EXPECT_NE(SyncPosts()[0].text().find("<forwardingType>forwardBusy</forwardingType>"
                                         "<activateForward>true</activateForward>"
                                         "<forwardDN>200</forwardDN></SetForwarding>"),
              std::string::npos);
}

TEST_F(FeatureSyncTest, ForwardWithoutDataIsTheAlwaysForwardOfTheLine) {
    SubscribeResult(0, 1);
    // The two targets differ so that the body shows which record was read: 8001 means the always
    // type. Neither is enabled here, and an inactive forward is still posted, with false and its
    // target.
    fwd_GetFWDElemData(0, FWD_TYPE_ALWAYS)->m_strTarget = "8001";
    fwd_GetFWDElemData(0, FWD_TYPE_BUSY)->m_strTarget = "200";
    EXPECT_TRUE(Sundry_SyncToServer(FEATURE_SYNC_FORWARD, 0, nullptr));
    ASSERT_EQ(SyncPosts().size(), 1u);
    EXPECT_NE(SyncPosts()[0].text().find("<forwardingType>forwardImmediate</forwardingType>"
                                         "<activateForward>false</activateForward>"
                                         "<forwardDN>8001</forwardDN>"),
              std::string::npos);
}

TEST_F(FeatureSyncTest, SwitchMustBeExactlyOne) {
    SubscribeResult(0, 1);
    // 2 would pass a test for non-zero. The default account is not subscribed either, so the
    // logged text also shows that the switch is checked before the account.
    configParser_SetConfigInt("BroadsoftFeatureKeySync", 2);
    EXPECT_FALSE(Sundry_SyncToServer(FEATURE_SYNC_DND));
    EXPECT_TRUE(Logged("Not allow to feature sync.\n"));
    EXPECT_TRUE(SyncPosts().empty());
}

TEST_F(FeatureSyncTest, UnsubscribedOrMissingAccountPostsNothing) {
    SubscribeResult(0, 0);
    // Account 0 exists with a result of 0 and account 5 was never added; both end in the same
    // refusal.
    EXPECT_FALSE(Sundry_SyncToServer(FEATURE_SYNC_DND, 0, nullptr));
    EXPECT_FALSE(Sundry_SyncToServer(FEATURE_SYNC_DND, 5, nullptr));
    EXPECT_TRUE(Logged("Account not exist or not receive subscribe result.\n"));
    EXPECT_TRUE(SyncPosts().empty());
}

TEST_F(FeatureSyncTest, UnknownKindIsRefused) {
    SubscribeResult(0, 1);
    // Switch and account are in order, so the refusal comes from the kind alone.
    EXPECT_FALSE(Sundry_SyncToServer(2, 0, nullptr));
    EXPECT_TRUE(Logged("Construct process object failed.\n"));
    EXPECT_TRUE(SyncPosts().empty());
}

TEST_F(FeatureSyncTest, EmptyBodyIsNotPostedAndFails) {
    // Per line, a line outside 0 to 5 has no forward data.
    acctest::setAccountSlots(7);
    // Seven slots allow ids 0 to 6. The account is real and subscribed, which leaves the missing
    // forward data as the cause of the failure.
    AddAccount(6);
    SubscribeResult(6, 1);
    ForwardPerLine();
    int type = FWD_TYPE_NO_ANSWER;
    EXPECT_FALSE(Sundry_SyncToServer(FEATURE_SYNC_FORWARD, 6, &type));
    EXPECT_TRUE(SyncPosts().empty());
}

TEST_F(FeatureSyncTest, RefusedPostIsReportedAsAFailure) {
    SubscribeResult(0, 1);
    acctest::setSipClientAccepts(0, false);
    // All conditions before the post are met, so false here reports the client's refusal.
    EXPECT_FALSE(Sundry_SyncToServer(FEATURE_SYNC_DND, 0, nullptr));
}

TEST_F(FeatureSyncTest, SubscriptionResultNeedsTheSwitchAndAnActiveAccount) {
    // Account 3 is still registering, and account 4 is registered but added with false as its last
    // argument; either is enough for a result to be dropped.
    AddAccount(3, "pbx.example.test", LS_REGISTERING);
    AddAccount(4, "pbx.example.test", LS_REGISTERED, false);
    SubscribeResult(3, 1);
    SubscribeResult(4, 1);
    EXPECT_FALSE(Subscribed(3));
    EXPECT_FALSE(Subscribed(4));
    configParser_SetConfigInt("BroadsoftFeatureKeySync", 0);
    SubscribeResult(0, 1);
    EXPECT_FALSE(Subscribed(0));
    configParser_SetConfigInt("BroadsoftFeatureKeySync", 1);
    SubscribeResult(0, 1);
    EXPECT_TRUE(Subscribed(0));
    // A result other than 1 does not merely fail to set the flag, it clears the one set just
    // before.
    SubscribeResult(0, 2);
    EXPECT_FALSE(Subscribed(0));
}

TEST_F(FeatureSyncTest, SwitchingOffResetsEveryLine) {
    acctest::removeAccount(2);
    for (int id : {0, 1, 4, 5}) AddAccount(id);
    for (int id : {0, 1, 4, 5}) SubscribeResult(id, 1);
    // The server's reports are noted on every line first.
    for (int id = 0; id < 6; ++id) {
        dnd_SyncDNDData(id, 1);
        fwd_SyncForwardData(id, FWD_TYPE_ALWAYS, 1, "8001", 0);
        fwd_SyncForwardData(id, FWD_TYPE_NO_ANSWER, 1, "8001", 0);
    }
    acctest::clearSipClientPosts();
    // Must be set before the message is handled: the message only says which setting changed, and
    // the handler acts on the configured value.
    configParser_SetConfigInt("BroadsoftFeatureKeySync", 0);
    ORL_MsgQueueHelper::msgObject msg(BROAD_MSG_CONFIG_CHANGE, ST_FEATURE_KEY_SYNC, 0);
    EXPECT_EQ(NS_SUNDRY::CFeatureSyncManager::GetInstance()->OnConfigChange(msg), 0);

    for (int id : {0, 1, 4, 5}) EXPECT_FALSE(Subscribed(id)) << id;
    for (int id : {0, 1, 4, 5}) {
        EXPECT_EQ(dnd_IsDNDSync(id), 0) << id;
        EXPECT_EQ(fwd_IsForwardSync(id, FWD_TYPE_ALWAYS), 0) << id;
        EXPECT_EQ(fwd_IsForwardSync(id, FWD_TYPE_NO_ANSWER), 0) << id;
    }
    EXPECT_EQ(dnd_IsDNDSync(2), 1) << "no account, nothing reset";
    EXPECT_EQ(fwd_IsForwardSync(2, FWD_TYPE_ALWAYS), 1);

    configParser_SetConfigInt("BroadsoftFeatureKeySync", 1);
    // Turning the switch on again does not bring the old subscription back; the line needs a new
    // result before it can post.
    EXPECT_FALSE(Sundry_SyncToServer(FEATURE_SYNC_DND, 0, nullptr));
    EXPECT_TRUE(SyncPosts().empty());
    SubscribeResult(0, 1);
    EXPECT_TRUE(Sundry_SyncToServer(FEATURE_SYNC_DND, 0, nullptr));
    EXPECT_EQ(SyncPosts().size(), 1u);
}

TEST_F(FeatureSyncTest, SwitchOnOrOtherSubCodesResetNothing) {
    SubscribeResult(0, 1);
    dnd_SyncDNDData(0, 1);
    fwd_SyncForwardData(0, FWD_TYPE_BUSY, 1, "200", 0);
    // Right sub-code but the switch is still 1, then switch 0 but another sub-code: a reset needs
    // both together.
    ORL_MsgQueueHelper::msgObject on(BROAD_MSG_CONFIG_CHANGE, ST_FEATURE_KEY_SYNC, 0);
    NS_SUNDRY::CFeatureSyncManager::GetInstance()->OnConfigChange(on);
    configParser_SetConfigInt("BroadsoftFeatureKeySync", 0);
    ORL_MsgQueueHelper::msgObject other(BROAD_MSG_CONFIG_CHANGE, 36, 0);
    NS_SUNDRY::CFeatureSyncManager::GetInstance()->OnConfigChange(other);
    EXPECT_TRUE(Subscribed(0));
    EXPECT_EQ(dnd_IsDNDSync(0), 1);
    EXPECT_EQ(fwd_IsForwardSync(0, FWD_TYPE_BUSY), 1);
}

TEST_F(FeatureSyncTest, ReleasedManagerNoLongerTakesSipMessages) {
    // TearDown releases once more, so ReleaseInstance has to accept being called with no instance
    // left.
    NS_SUNDRY::CFeatureSyncManager::ReleaseInstance();
    SubscribeResult(0, 1);
    EXPECT_FALSE(Subscribed(0));
}

TEST_F(FeatureSyncTest, ForbidServerDndFwdChangesNothing) {
    SubscribeResult(0, 1);
    Sundry_ForbidServerDndFwd();
    // A successful sync shows that the call before it left both the switch and the subscription as
    // they were.
    EXPECT_TRUE(Sundry_SyncToServer(FEATURE_SYNC_DND, 0, nullptr));
}

}  // namespace
