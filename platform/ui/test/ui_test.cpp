#include <gtest/gtest.h>

#include "ActionURL.h"
#include "IdleScreenUI.h"
#include "LogicUIManager.h"
#include "TestMode.h"
#include "orl_recording.h"
#include "ui_testing.h"

namespace {

class UiTest : public ::testing::Test {
protected:
    void SetUp() override { uitest::reset(); }
};

TEST_F(UiTest, PopupsAreRecordedInOrder) {
    IdleScreenUI_PopupMissCall();
    IdleScreenUI_PopupNetWorkMessage();
    EXPECT_EQ(uitest::calls(), (std::vector<std::string>{"IdleScreenUI_PopupMissCall",
                                                         "IdleScreenUI_PopupNetWorkMessage"}));
    uitest::reset();
    EXPECT_TRUE(uitest::calls().empty());
}

TEST_F(UiTest, AnswersAreScripted) {
    EXPECT_TRUE(LogicUIManager_IsTopWndIdle());
    EXPECT_FALSE(TestMode_IsTestRunning());
    uitest::setTopWndIdle(false);
    uitest::setTestRunning(true);
    EXPECT_FALSE(LogicUIManager_IsTopWndIdle());
    EXPECT_TRUE(TestMode_IsTestRunning());
}

TEST_F(UiTest, ActionUrlEventsAreRecorded) {
    ActionUR_SendUrl(ACTION_URL_IP_CHANGED);
    EXPECT_EQ(uitest::actionUrls(), (std::vector<int>{38}));
}

TEST_F(UiTest, KeepsNothingWhileRecordingIsOff) {
    orl::setRecording(false);
    for (int i = 0; i < 100; ++i) {
        IdleScreenUI_PopupMissCall();
        ActionUR_SendUrl(ACTION_URL_IP_CHANGED);
    }
    orl::setRecording(true);
    EXPECT_TRUE(uitest::calls().empty());
    EXPECT_TRUE(uitest::actionUrls().empty());
}

}  // namespace
