/*
 * Checks that orl keeps broadcasts for later inspection while recording is on, and that with it
 * off none are kept though the notify hook still hears them. The fixture resets orl before each
 * test and turns recording back on afterwards, because the second test switches it off.
 */
#include <gtest/gtest.h>

#include <vector>

#include "orl_msg.h"
#include "orl_recording.h"
#include "orl_testing.h"

namespace {

class RecordingTest : public ::testing::Test {
protected:
    void SetUp() override { orl::resetForTest(); }
    void TearDown() override { orl::setRecording(true); }
};

TEST_F(RecordingTest, OnInEveryTestExecutableWithoutAsking) {
    EXPECT_TRUE(orl::isRecording());
    OrlMsgHandler_NotifyApp(false, 609, 1, 2);
    ASSERT_EQ(orl::notifications().size(), 1u);
    EXPECT_EQ(orl::notifications()[0].msg, 609u);
}

// The running program: nothing is kept, however many broadcasts go out, but
// a test's hook still hears each one.
TEST_F(RecordingTest, OffKeepsNoBroadcastButCallsTheHook) {
    orl::setRecording(false);
    std::vector<UINT> heard;
    orl::setNotifyHook([&heard](const orl::AppNotification& note) { heard.push_back(note.msg); });
    for (int i = 0; i < 1000; ++i) {
        OrlMsgHandler_NotifyApp(false, 609, static_cast<WPARAM>(i), 0);
    }
    const unsigned char block[3] = {1, 2, 3};
    OrlMsgHandler_NotifyAppEx(false, 1319, 0, 0, sizeof(block), block);
    EXPECT_TRUE(orl::notifications().empty());
    // 1000 plain broadcasts and the one with a data block.
    EXPECT_EQ(heard.size(), 1001u);
    // The hook refers to the local vector, so it must go before the vector does.
    orl::setNotifyHook(nullptr);
}

}  // namespace
