/*
 * Follows a configuration change from configtest through the GUI thread's message queue to a
 * registered handler. The fixture makes the test's own thread the GUI thread, so a posted message
 * waits until the test calls pumpUntilIdle. The handler adds what it got to g_seen, which the
 * tests then compare.
 */
#include <vector>

#include "ConfigTestRoot.h"
#include "orl_msg.h"
#include "orl_testing.h"

namespace {

struct Seen {
    WPARAM section;
    LPARAM lParam;
    std::string value;
};
std::vector<Seen> g_seen;

int onConfigChange(ORL_MsgQueueHelper::msgObject& msg) {
    if (msg.message == BROAD_MSG_CONFIG_CHANGE) {
        // The key is read at delivery, not when the message was posted, which shows that the
        // values were stored first.
        g_seen.push_back(Seen{msg.wParam, msg.lParam,
                              configParser_GetConfigString("SearchNameFromRemoteSwitch")});
    }
    return 0;
}

class ConfigNotify : public ConfigTestRoot {
protected:
    void SetUp() override {
        ConfigTestRoot::SetUp();
        orl::resetForTest();
        orl::bindGuiThread();
        // g_seen is global and outlives the fixture, so entries of an earlier test have to go.
        g_seen.clear();
        ASSERT_TRUE(OrlMsgHandler_RegisterMsgHandle(BROAD_MSG_CONFIG_CHANGE,
                                                    BROAD_MSG_CONFIG_CHANGE, onConfigChange));
    }
    void TearDown() override {
        // Takes the same range and function as the registration in SetUp.
        OrlMsgHandler_UnregisterMsgHandle(BROAD_MSG_CONFIG_CHANGE, BROAD_MSG_CONFIG_CHANGE,
                                          onConfigChange);
        orl::resetForTest();
        ConfigTestRoot::TearDown();
    }
};

TEST_F(ConfigNotify, SetAndNotifyReachesTheHandlerWhenTheGuiThreadPumps) {
    configtest::setAndNotify(
        47, {{"SearchNameFromRemoteSwitch", "1"}, {"SRemoteNameFlashTime", "300"}}, 5);
    EXPECT_TRUE(g_seen.empty()) << "delivered only by the GUI thread's queue";
    EXPECT_EQ(1, configParser_GetConfigInt("SearchNameFromRemoteSwitch")) << "keys set at once";
    EXPECT_EQ(300, configParser_GetConfigInt("SRemoteNameFlashTime"));

    orl::pumpUntilIdle();
    ASSERT_EQ(1u, g_seen.size());
    EXPECT_EQ(47u, g_seen[0].section);
    EXPECT_EQ(5, g_seen[0].lParam);
    EXPECT_EQ("1", g_seen[0].value) << "the handler reads the new value";
}

TEST_F(ConfigNotify, NotifyChangeSendsTheSubCodeAlone) {
    configtest::notifyChange(85);
    configtest::notifyChange(11, 2);
    orl::pumpUntilIdle();
    ASSERT_EQ(2u, g_seen.size());
    EXPECT_EQ(85u, g_seen[0].section);
    EXPECT_EQ(0, g_seen[0].lParam);
    EXPECT_EQ(11u, g_seen[1].section);
    EXPECT_EQ(2, g_seen[1].lParam);
    // Nothing set this key in the test's new root, and a notification by itself writes no value.
    EXPECT_EQ("", g_seen[1].value);
}

TEST_F(ConfigNotify, NothingIsSentWhenTheKeysCannotBeWritten) {
    // A folder now has the configuration file's path, so no file can be put there. SetValues fails
    // and setAndNotify returns before it posts.
    ASSERT_TRUE(root.makeDirs("/config/.configparser.ini/blocker"));
    configtest::setAndNotify(47, {{"SearchNameFromRemoteSwitch", "1"}});
    orl::pumpUntilIdle();
    EXPECT_TRUE(g_seen.empty());
}

}  // namespace
