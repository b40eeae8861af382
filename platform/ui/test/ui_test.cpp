/*
 * Tests the UI recorders and the scripted answers. Calls made through the UI functions are
 * compared with the log as text or as event entries, and answers set by a test are read back
 * through the functions that give them. The fixture resets the shared state before each test, so
 * logs start empty and answers start at their defaults.
 */
#include <gtest/gtest.h>

#include "ActionURL.h"
#include "BaseUI.h"
#include "DirectoryUI.h"
#include "FeatureLibraries.h"
#include "IdleScreenUI.h"
#include "LogicUIManager.h"
#include "Setting.h"
#include "TestMode.h"
#include "orl_recording.h"
#include "page_testing.h"
#include "ui_testing.h"

namespace {

class UiTest : public ::testing::Test {
protected:
    void SetUp() override { uitest::reset(); }
};

TEST_F(UiTest, PopupsAreRecordedInOrder) {
    IdleScreenUI_PopupMissCall();
    IdleScreenUI_PopupNetWorkMessage();
    // The vectors are compared element by element, so a swapped order fails as surely as a missing
    // call.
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
    // Events are kept as plain numbers; 38 is the value of ACTION_URL_IP_CHANGED.
    EXPECT_EQ(uitest::actionUrls(), (std::vector<int>{38}));
}

TEST_F(UiTest, KeepsNothingWhileRecordingIsOff) {
    orl::setRecording(false);
    for (int i = 0; i < 100; ++i) {
        IdleScreenUI_PopupMissCall();
        ActionUR_SendUrl(ACTION_URL_IP_CHANGED);
        ActionUR_SendUrlAndData(24, ActionUrlData());
    }
    // The checks run with recording on again, which shows that the earlier calls were dropped and
    // not held back for later.
    orl::setRecording(true);
    EXPECT_TRUE(uitest::calls().empty());
    EXPECT_TRUE(uitest::actionUrls().empty());
    EXPECT_TRUE(uitest::actionUrlEvents().empty());
}

TEST_F(UiTest, ActionUrlEventsKeepTheirValues) {
    ActionUrlData data;
    data.m_strData[0] = "sip:100@pbx";
    data.m_strData[13] = "30";
    ActionUR_SendUrlAndData(24, data);
    // Clearing the sender's data after the first send proves that the event holds its own copy:
    // events[0] still reads "sip:100@pbx" below.
    data.Reset();
    EXPECT_TRUE(data.m_strData[0].empty());
    ActionUR_SendUrlAndData(25, data);
    std::vector<uitest::ActionUrlEvent> events = uitest::actionUrlEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].event, 24);
    EXPECT_EQ(events[0].data[0], "sip:100@pbx");
    EXPECT_EQ(events[0].data[13], "30");
    EXPECT_EQ(events[1].event, 25);
    EXPECT_TRUE(events[1].data[0].empty());
    uitest::reset();
    EXPECT_TRUE(uitest::actionUrlEvents().empty());
}

TEST_F(UiTest, ActionUrlEventsSayWhetherTheSenderWasUp) {
    // One send before init, one between init and final, one after final: all three are recorded,
    // and only senderUp tells them apart.
    ActionUR_SendUrlAndData(18, ActionUrlData());
    ActionUr_Init();
    ActionUR_SendUrlAndData(19, ActionUrlData());
    ActionUr_Final();
    ActionUR_SendUrlAndData(20, ActionUrlData());
    const std::vector<uitest::ActionUrlEvent> events = uitest::actionUrlEvents();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_FALSE(events[0].senderUp);
    EXPECT_TRUE(events[1].senderUp);
    EXPECT_FALSE(events[2].senderUp);
    // The sends go to the event list alone, so the call log holds just the init and final calls.
    EXPECT_EQ(uitest::calls(), (std::vector<std::string>{"ActionUr_Init", "ActionUr_Final"}));
}

TEST_F(UiTest, PageCallsAreRecordedWithTheirArgumentsAndAnswerAsScripted) {
    // Booleans are logged as 1 and 0, so the arguments true, 2, false end up as "1,2,0" in the
    // expected text.
    EXPECT_TRUE(BaseUI_CreateSubMenu("OpenPage(a.xml)", true, 2, false));
    // Scripting goes by function name, so DM_EnterLocalDir still answers its default, true.
    uitest::setPageAnswer("DM_EnterRemoteDir", false);
    EXPECT_FALSE(DM_EnterRemoteDir(3, false, true));
    EXPECT_TRUE(DM_EnterLocalDir(0, true, true));
    zero_Enter(false);
    EXPECT_EQ(uitest::calls(),
              (std::vector<std::string>{"BaseUI_CreateSubMenu(OpenPage(a.xml),1,2,0)",
                                        "DM_EnterRemoteDir(3,0,1)", "DM_EnterLocalDir(0,1,1)",
                                        "zero_Enter(0)"}));
    uitest::reset();
    // The same call that answered false above answers true now, because the reset drops scripted
    // answers as well as the log.
    EXPECT_TRUE(DM_EnterRemoteDir(3, false, true));
}

TEST_F(UiTest, UserModeAndHiddenMenuItemsAreScripted) {
    EXPECT_EQ(Setting_GetUserMode(), 0);
    EXPECT_TRUE(Setting_ShouldMenuShow("intercom"));
    uitest::setUserMode(2);
    // Hiding goes by item name, so "call_waiting" is still shown at the end.
    uitest::hideMenuItem("intercom");
    EXPECT_EQ(Setting_GetUserMode(), 2);
    EXPECT_FALSE(Setting_ShouldMenuShow("intercom"));
    EXPECT_TRUE(Setting_ShouldMenuShow("call_waiting"));
}

}  // namespace
