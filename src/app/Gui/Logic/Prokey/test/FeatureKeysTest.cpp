// DND, forward, call-centre and page keys.
#include "ContactGeneralModel.h"
#include "DirectoryApi.h"
#include "FeatureKeysTestBase.h"
#include "ProkeyManager.h"
#include "callcenter_testing.h"
#include "feature_testing.h"
#include "page_testing.h"
#include "talkKeyCalls.h"

namespace {

// Loads line keys from item strings, presses them and compares what reached the recording test
// doubles: UI calls, call-centre requests, calls on the session and key lights. A test sets
// configuration and the doubles' state first, then presses a key and checks both its return value
// and the recorded calls. The two do not always agree, since some presses open a page and still
// return false. The recorded lists grow over a test, so a later expectation also counts what
// earlier presses caused.
std::vector<std::string> UiCalls() { return uitest::calls(); }

// The same key is pressed under both settings. The empty DndStatus after the first press matters
// as much as the return value: it shows that nothing was stored before the refusal.
TEST_F(FeatureKeysTest, DndPressRefusedWhileForbiddenAndOtherwiseToggles) {
    Load({Item(5, "value=\"\" line=\"0\"")});
    CProkeyDND* key = KeyAt<CProkeyDND>(0);
    ASSERT_NE(key, nullptr);
    configParser_SetConfigInt("DndForbidden", 1);
    // Reload after each change of DndForbidden, so that the DND manager works with the value just
    // written.
    CDNDMng::GetInstance()->ReloadAdvConfig();
    EXPECT_FALSE(key->OnKeyPress());
    EXPECT_EQ(configParser_GetConfigString("DndStatus"), "") << "the forward library was not asked";
    configParser_SetConfigInt("DndForbidden", 0);
    CDNDMng::GetInstance()->ReloadAdvConfig();
    EXPECT_TRUE(key->OnKeyPress());
    EXPECT_EQ(dnd_IsDNDOn(-1), 1) << "the press reached the forward library, which toggled DND";
    EXPECT_EQ(configParser_GetConfigInt("DndStatus"), 1);
}

// The value 5000 starts with the configured prefix 50, so it counts as international and is
// refused while ForwardInternationalEnable is 0. The same press goes through once that setting is
// 1.
TEST_F(FeatureKeysTest, ForwardKeyOnACallForwardsOnlyWhereAllowed) {
    Load({Item(2, "value=\"5000\" line=\"0\"")});
    CProkeyForward* key = KeyAt<CProkeyForward>(0);
    // The double is handed the address of this local, so it has to live until the last press.
    CSingleSession session;
    talktest::setFocusedSession(&session);
    // The forward library refuses numbers with the international prefix
    // while international forwarding is off.
    configParser_SetConfigString("ForwardInternationalNumber", "50");
    configParser_SetConfigInt("ForwardInternationalEnable", 0);
    CFWDMng::GetInstance()->ReloadFeatureConfig();
    // Both presses return true, so only the log line and the session calls tell a refusal from a
    // forward.
    EXPECT_TRUE(key->OnKeyPress());
    EXPECT_TRUE(Logged("No allow FWD to 5000"));
    EXPECT_TRUE(talktest::sessionCalls("CallOutByUnboundProkey").empty());
    configParser_SetConfigInt("ForwardInternationalEnable", 1);
    CFWDMng::GetInstance()->ReloadFeatureConfig();
    EXPECT_TRUE(key->OnKeyPress());
    EXPECT_EQ(talktest::sessionCalls("CallOutByUnboundProkey").size(), 1u);
    EXPECT_EQ(std::string(Record(key).strValue), "5000");
}

TEST_F(FeatureKeysTest, AcdStatusTwoArmsTheAutoAvailableTimer) {
    configParser_SetConfigInt("EnableACDAutoAvailable", 1);
    configParser_SetConfigInt("EnableACDBroadsoft", 0);
    configParser_SetConfigInt("ACDAutoAvailableTime", 30);
    Load({Item(42, "value=\"\" line=\"0\"")});
    CProkeyACD* key = KeyAt<CProkeyACD>(0);
    ASSERT_NE(key, nullptr);
    key->ProcessACDStatus(2, "");
    // Status 2 first puts the light out, then turns it on with colour 1, flash 2 and parameter 2.
    EXPECT_EQ(LightCalls(), (std::vector<std::string>{"off", "1/2/2"}));
    // ACDAutoAvailableTime is in seconds and the clock in milliseconds: 30 becomes 30000. At
    // exactly 30000 nothing has fired yet; one more millisecond sends the request.
    orl::advanceClock(30000);
    EXPECT_TRUE(callcentertest::requests().empty());
    orl::advanceClock(1);
    EXPECT_EQ(callcentertest::requests(), (std::vector<std::string>{"ACD_ReqChangeACDStatus(1)"}));
    // It fires once; status 1 kills a new one.
    key->ProcessACDStatus(2, "");
    key->ProcessACDStatus(1, "");
    // This is twice the timer's period, so a timer that survived status 1 would show up as a
    // second request.
    orl::advanceClock(60000);
    EXPECT_EQ(callcentertest::requests().size(), 1u);
}

// One refused press, with the feature off, is followed by three accepted ones that together give
// one request and two pages. Requests and UI calls are recorded in separate lists, so the order
// between a request and a page is not checked.
TEST_F(FeatureKeysTest, AcdPressFollowsTheAgentState) {
    Load({Item(42, "value=\"\" line=\"0\"")});
    CProkeyACD* key = KeyAt<CProkeyACD>(0);
    EXPECT_FALSE(key->OnKeyPress());
    callcentertest::setFeatureOn(callcentertest::ACD, true);
    callcentertest::setAcdType(2);
    EXPECT_TRUE(key->OnKeyPress());
    callcentertest::setAcdType(1);
    EXPECT_TRUE(key->OnKeyPress());
    // The type stays 1 here, so this press differs from the one before only in the agent status.
    callcentertest::setAcdStatus(3);
    EXPECT_TRUE(key->OnKeyPress());
    EXPECT_EQ(callcentertest::requests(), (std::vector<std::string>{"ACD_ReqLogin"}));
    EXPECT_EQ(UiCalls(), (std::vector<std::string>{"BaseUI_CreateSubPage(hoteling_login,0)",
                                                   "BaseUI_CreateSubPage(acd_status_select,0)"}));
}

TEST_F(FeatureKeysTest, HotelingLogsInOrOut) {
    Load({Item(57, "value=\"\" line=\"0\"")});
    CProkeyHoteling* key = KeyAt<CProkeyHoteling>(0);
    callcentertest::setFeatureOn(callcentertest::HOTELING, true);
    EXPECT_FALSE(key->OnKeyPress());  // BroadSoft off
    configParser_SetConfigInt("BSFTActive", 1);
    // This press returns false like the one before it, but only one login page is recorded for the
    // two. A false result therefore does not mean that nothing was opened.
    EXPECT_FALSE(key->OnKeyPress());
    EXPECT_EQ(UiCalls(), (std::vector<std::string>{"BaseUI_CreateSubPage(hoteling_login,0)"}));
    callcentertest::setHotelingStatus(1);
    EXPECT_TRUE(key->OnKeyPress());
    EXPECT_EQ(callcentertest::requests(), (std::vector<std::string>{"CallCenter_Logout"}));
}

// The code pages read the call id after the press returned: it must still
// be there (it used to be the address of a local variable).
TEST_F(FeatureKeysTest, CodeKeysHandTheirPageACallIdThatOutlivesThePress) {
    configParser_SetConfigInt("BSFTActive", 1);
    callcentertest::setFeatureOn(callcentertest::DISP_CODE, true);
    callcentertest::setFeatureOn(callcentertest::EMERGENCY, true);
    // Keys 0 and 1 have the same type and differ in their value: with 42 stored the code is sent
    // at once, without a value a page opens to choose one. Key 2 is the emergency key.
    Load({Item(59, "value=\"\" line=\"0\""), Item(59, "value=\"42\" line=\"0\""),
          Item(60, "value=\"\" line=\"0\"")});
    // No call at all: the disposition code goes out with call id -1, the
    // emergency key refuses.
    EXPECT_TRUE(KeyAt<CProkeyDispositionCode>(1)->OnKeyPress());
    EXPECT_FALSE(KeyAt<CProkeyEmergencyEscalation>(2)->OnKeyPress());
    EXPECT_EQ(callcentertest::requests(),
              (std::vector<std::string>{"CallCenter_SendDispCode(42,-1)"}));
    talktest::setSessionExist(true);
    CTalkRoutine routine;
    // The keys reach this id through the focused session, its routine and the call info, so 7 is
    // what both pages must get.
    routine.m_callInfo.m_iCallId = 7;
    CSingleSession session;
    session.m_pRoutine = &routine;
    talktest::setFocusedSession(&session);
    EXPECT_TRUE(KeyAt<CProkeyDispositionCode>(0)->OnKeyPress());
    // The double gives the data of the latest page, so this pointer is saved before the emergency
    // key opens the next one.
    const int* dispositionId = reinterpret_cast<const int*>(uitest::lastSubPageData());
    EXPECT_TRUE(KeyAt<CProkeyEmergencyEscalation>(2)->OnKeyPress());
    const int* emergencyId = reinterpret_cast<const int*>(uitest::lastSubPageData());
    // Read after the presses returned, as the open pages do.
    ASSERT_NE(dispositionId, nullptr);
    ASSERT_NE(emergencyId, nullptr);
    EXPECT_EQ(*dispositionId, 7);
    EXPECT_EQ(*emergencyId, 7);
    EXPECT_EQ(UiCalls(), (std::vector<std::string>{"BaseUI_CreateSubPage(SubMenuData(disposition_code,0,data,0,0))",
                                                   "BaseUI_CreateSubPage(SubMenuData(emergency_escalation,0,data,0,0))"}));
    talktest::setSessionExist(false);
}

TEST_F(FeatureKeysTest, LocalGroupKeyNeverOpensTheBlacklist) {
    ASSERT_TRUE(m_root.writeFile("/config/data/contact_group_list.xml",
                                 "<root_group><group id_name=\"0\" display_name=\"All Contacts\"/>"
                                 "<group id_name=\"2\" display_name=\"Family\"/>"
                                 "<group id_name=\"1\" display_name=\"Blacklist\"/></root_group>"));
    // The model is first asked for after the file is written, so that it finds these groups.
    ASSERT_NE(NS_DIRECTORY::CContactGeneralModel::GetInstance(), nullptr);
    const int count = Directory_GetLocalGroupCount();
    ASSERT_EQ(count, 3);
    Load({Item(45, "value=\"\" line=\"" + std::to_string(count - 1) + "\""),
          Item(45, "value=\"\" line=\"" + std::to_string(count - 2) + "\""),
          Item(45, "value=\"\" line=\"-1\"")});
    EXPECT_FALSE(KeyAt<CProkeyLocalGroup>(0)->OnKeyPress());
    EXPECT_FALSE(KeyAt<CProkeyLocalGroup>(2)->OnKeyPress());
    EXPECT_TRUE(KeyAt<CProkeyLocalGroup>(1)->OnKeyPress());
    EXPECT_EQ(UiCalls(), (std::vector<std::string>{"DM_EnterLocalDir(" + std::to_string(count - 2) +
                                                   ",1,1)"}));
    // A refused key shows the general label, while the key with a usable group takes that group's
    // name.
    EXPECT_EQ(std::string(Record(KeyAt<CProkeyLocalGroup>(0)).strLabel), "Local Group");
    EXPECT_EQ(Record(KeyAt<CProkeyLocalGroup>(1)).iParam, count - 2);
    EXPECT_EQ(std::string(Record(KeyAt<CProkeyLocalGroup>(1)).strLabel),
              Directory_GetGroupNameByIndex(count - 2));
    // Released so that a later test builds the model from its own files.
    NS_DIRECTORY::CContactGeneralModel::ReleaseInstance();
}

TEST_F(FeatureKeysTest, PageKeysOpenTheirPages) {
    Load({Item(61, "value=\"\" line=\"0\""), Item(41, "value=\"\" line=\"0\""),
          Item(34, "value=\"\" line=\"0\""), Item(38, "value=\"\" line=\"0\""),
          Item(27, "value=\"http://127.0.0.1/x.xml\" line=\"0\""),
          Item(8, "value=\"\" line=\"0\"")});
    // The results of this key and the LDAP key are not checked.
    KeyAt<CProkeyFavorites>(0)->OnKeyPress();
    EXPECT_TRUE(KeyAt<CProkeyZero>(1)->OnKeyPress());
    EXPECT_TRUE(KeyAt<CProkeyHotDesking>(2)->OnKeyPress());
    KeyAt<CProkeyLDAP>(3)->OnKeyPress();
    EXPECT_TRUE(KeyAt<CProkeyXMLBrowser>(4)->OnKeyPress());
    // With one unread message the key opens the inbox, as the expected calls show, and still
    // returns false.
    uitest::setUnreadMessages(1);
    EXPECT_FALSE(KeyAt<CProkeySMS>(5)->OnKeyPress());
    const std::vector<std::string> calls = UiCalls();
    for (const char* expected :
         {"hotDesking_Enter", "DM_EnterLDAPDir(0,0,1)",
          "xmlbrowser_Enter(http://127.0.0.1/x.xml,1)", "CIdleScreenController::ClearPopupFlag(14)",
          "MessageUI_GotoInboxMessageDlg(1)"}) {
        bool found = false;
        // Matches on the start of a recorded call, so arguments after the expected text and the
        // order of the calls are left open.
        for (const std::string& call : calls) found = found || call.find(expected) == 0;
        EXPECT_TRUE(found) << expected;
    }
    // During a call the zero-touch and text-message keys refuse, hot desking
    // answers without acting.
    talktest::setSessionExist(true);
    EXPECT_FALSE(KeyAt<CProkeyZero>(1)->OnKeyPress());
    EXPECT_TRUE(KeyAt<CProkeyHotDesking>(2)->OnKeyPress());
    EXPECT_FALSE(KeyAt<CProkeySMS>(5)->OnKeyPress());
    talktest::setSessionExist(false);
    // The items set no label, so these are the keys' default labels.
    EXPECT_EQ(std::string(Record(KeyAt<CProkeySMS>(5)).strLabel), "SMS");
    EXPECT_EQ(std::string(Record(KeyAt<CProkeyZero>(1)).strLabel), "Zero Touch");
}

}  // namespace
