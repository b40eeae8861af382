// The exported functions and the configuration-change handler.
#include "LedgerTestBase.h"
#include "MenuTitleManager.h"

namespace {

// Drives the ledger through its exported functions and through the configuration message sent to
// the GUI thread, then checks the outcome in the model, the status entries, the lights, the
// BroadSoft lists, the page title and the broadcasts. The message handler is registered in SetUp,
// before a test sends its first section. One section empties the local history, two others deal
// with the BroadSoft lists and announce the change, and the remaining ones tried here have no
// effect. The models are shared instances, so tests prepare configuration and calls first and send
// the message last.
class LedgerApiTest : public LedgerTestBase {
protected:
    void SetUp() override {
        LedgerTestBase::SetUp();
        ASSERT_TRUE(Ledger_RegisterMessage());
        // Emptied after registration, so the broadcasts counted later come from the test's own
        // actions.
        orl::clearNotifications();
    }
    // Sends a configuration change to the GUI thread and runs it; the reply.
    static LRESULT Change(int section) {
        // The send is synchronous: it returns once the handler has run, so a test can check the
        // results on the next line.
        return msgSendMsgToThread(msgGetThreadByName(ORL_GUI_THREAD_NAME), BROAD_MSG_CONFIG_CHANGE,
                                  section, 0);
    }
    static int ConfigChangedBroadcasts() {
        int n = 0;
        for (const orl::AppNotification& note : orl::notifications())
            if (note.msg == BROADSOFT_CALL_LOG_CONFIG_CHANGED && note.wParam == 0 &&
                note.lParam == 0)
                ++n;
        return n;
    }
    static std::string Title() {
        // Titles are looked up by click action, so this string must match the one the handler sets
        // the title for.
        return NS_MENU::CMenuTitleManager::GetInstance()->GetTitleByClickAction(
            "OpenLedgerPage(broadsoft_ledger_list.xml)");
    }
};

TEST_F(LedgerApiTest, AddLogThroughTheExport) {
    LedgerAddItemData call = Call(LEDGER_TYPE_MISSED, 1, "100");
    EXPECT_EQ(Ledger_AddLog(&call), 0);
    EXPECT_EQ(Ledger_AddLog(nullptr), -1);
    // An entry reads type:number:time, so a missed call (type 3) from 100 at time 1 gives 3:100:1.
    // The null call returned -1 and added no entry.
    EXPECT_EQ(entries(), (std::vector<std::string>{"3:100:1"}));
}

TEST_F(LedgerApiTest, DefaultIconsAreKeptPerType) {
    EXPECT_EQ(Ledger_GetDefaultIcon(LEDGER_ICON_MISSED), "");
    Ledger_SetDefaultIcon(LEDGER_ICON_MISSED, "/phone/resource/icon/missed.png");
    Ledger_SetDefaultIcon(LEDGER_ICON_PLACED, "/phone/resource/icon/out.png");
    // A second set for the same type replaces the first path; the placed icon set in between is
    // untouched.
    Ledger_SetDefaultIcon(LEDGER_ICON_MISSED, "/phone/resource/icon/missed2.png");
    EXPECT_EQ(Ledger_GetDefaultIcon(LEDGER_ICON_MISSED), "/phone/resource/icon/missed2.png");
    EXPECT_EQ(Ledger_GetDefaultIcon(LEDGER_ICON_PLACED), "/phone/resource/icon/out.png");
    EXPECT_EQ(Ledger_GetDefaultIcon(LEDGER_ICON_FORWARDED), "");
}

TEST_F(LedgerApiTest, ClearSectionEmptiesTheHistoryAndItsStatuses) {
    add(Call(LEDGER_TYPE_MISSED, 1, "100"));
    add(Forwarded(2, "200", "300", ""));
    add(Call(LEDGER_TYPE_PLACED, 3, "400"));
    ConfigureBroadSoft();
    NS_LEDGER::CBSLedgerModel::GetInstance()->ReloadBSLedgerConfig();
    // The four lists must exist before the clear, or finding four afterwards would prove nothing.
    ASSERT_EQ(BSLists(), 4);
    // Were the lists reloaded, they would follow the account.
    configParser_SetConfigString(configParser_GetAccountConfigName("AccountBroadsoftXSIHostAddr", 0),
                                 "");
    ASSERT_EQ(Status(LEDGER_STATUS_MISSED), "1");
    Change(ST_LEDGER_CLEAR);
    EXPECT_TRUE(model()->GetItemList().empty());
    EXPECT_EQ(Status(LEDGER_STATUS_MISSED), "<none>");
    EXPECT_EQ(Status(LEDGER_STATUS_FORWARDED), "<none>");
    EXPECT_FALSE(Light(BACK_LIGHT_MISSCALL));
    EXPECT_FALSE(Light(BACK_LIGHT_FORWARDCALL));
    // The BroadSoft lists are left alone.
    EXPECT_EQ(BSLists(), 4);
    EXPECT_TRUE(Ledger_IsBroadSoftLedgerConfigured());
    EXPECT_EQ(ConfigChangedBroadcasts(), 0);
    // The same section number is logged twice in different bases: 51 decimal is 0x33, that is 3 *
    // 16 + 3.
    EXPECT_TRUE(Logged("Ledger: Receive MSG wParam[51]\n"));
    EXPECT_TRUE(Logged("CLedgerController::OnMessage [BROAD_MSG_CONFIG_CHANGE] wParam[0x33]\n"));
    // The clear reaches the file through the delayed save, so the clock has to pass that delay
    // before the file is read.
    orl::advanceClock(LEDGER_SAVE_DELAY_MS);
    EXPECT_EQ(readPhoneFile("/config/data/call_data.xml"),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root_call_log />\n");
}

// A history never opened since the start is read and then cleared, so the
// file does not bring the calls back at the next start.
TEST_F(LedgerApiTest, ClearSectionEmptiesAHistoryNotOpenedYet) {
    ASSERT_TRUE(m_root.writeFile("/config/data/call_data.xml",
                                 "<root_call_log><item type=\"1\" born_tick=\"1\" "
                                 "remote_sip_name=\"100\"/></root_call_log>"));
    // Peeking does not create the model, so null here proves that the file has not been loaded
    // yet.
    ASSERT_EQ(Model::PeekInstance(), nullptr);
    Change(ST_LEDGER_CLEAR);
    ASSERT_NE(Model::PeekInstance(), nullptr);
    EXPECT_TRUE(Model::PeekInstance()->GetItemList().empty());
    orl::advanceClock(LEDGER_SAVE_DELAY_MS);
    EXPECT_EQ(readPhoneFile("/config/data/call_data.xml").find("100"), std::string::npos);
}

TEST_F(LedgerApiTest, BroadSoftSectionWithTheSwitchOffDropsTheLists) {
    ConfigureBroadSoft();
    NS_LEDGER::CBSLedgerModel::GetInstance()->ReloadBSLedgerConfig();
    ASSERT_EQ(BSLists(), 4);
    // A title set beforehand shows whether the handler writes one; with the switch off it must
    // still read Before.
    NS_MENU::CMenuTitleManager::GetInstance()->SetTitle("OpenLedgerPage(broadsoft_ledger_list.xml)",
                                                        "Before");
    configParser_SetConfigInt("NetworkLedgerSwitch", 0);
    EXPECT_EQ(Change(ST_BS_LEDGER), 1);
    EXPECT_EQ(BSLists(), 0);
    EXPECT_FALSE(Ledger_IsBroadSoftLedgerConfigured());
    EXPECT_FALSE(Ledger_IsOtherLocalLedgerConfigured());
    EXPECT_EQ(ConfigChangedBroadcasts(), 1);
    EXPECT_EQ(Title(), "Before");
}

TEST_F(LedgerApiTest, BroadSoftSectionWithTheSwitchOnReloadsAndTitlesThePage) {
    // The display name is set before the message because the handler takes the page title from it.
    NS_LEDGER::CBSLedgerModel::GetInstance()->SetBSLedgerDisplayName("My Calls");
    ConfigureBroadSoft();
    // Writing the configuration builds no lists by itself; they appear only once the section
    // message is handled.
    ASSERT_EQ(BSLists(), 0);
    EXPECT_EQ(Change(ST_BS_LEDGER), 1);
    EXPECT_EQ(BSLists(), 4);
    EXPECT_TRUE(Ledger_IsBroadSoftLedgerConfigured());
    EXPECT_TRUE(Ledger_IsOtherLocalLedgerConfigured());
    EXPECT_EQ(Title(), "My Calls");
    EXPECT_EQ(Ledger_GetBSLedgerDisplayName(), "My Calls");
    EXPECT_EQ(ConfigChangedBroadcasts(), 1);
    EXPECT_TRUE(Logged("Ledger: Receive MSG [ST_BS_LEDGER]\n"));
}

TEST_F(LedgerApiTest, XsiSectionWithoutADisplayNameTitlesThePageBroadsoftLedger) {
    NS_LEDGER::CBSLedgerModel::GetInstance();
    ConfigureBroadSoft();
    // With the host of account 0 empty the reload yields no lists, yet the section still replies
    // 1, sets a title and broadcasts.
    configParser_SetConfigString(configParser_GetAccountConfigName("AccountBroadsoftXSIHostAddr", 0),
                                 "");
    EXPECT_EQ(Change(ST_BS_XSI), 1);
    EXPECT_EQ(BSLists(), 0);
    EXPECT_EQ(Title(), "Broadsoft Ledger");
    EXPECT_EQ(ConfigChangedBroadcasts(), 1);
    EXPECT_FALSE(Ledger_IsBroadSoftLedgerConfigured());
}

TEST_F(LedgerApiTest, OtherSectionsChangeNothing) {
    NS_LEDGER::CBSLedgerModel::GetInstance();
    ConfigureBroadSoft();
    add(Call(LEDGER_TYPE_PLACED, 3, "400"));
    // 51, the clear section, is left out while its neighbours 50 and 52 are in, so a comparison
    // that is off by one would empty the history and fail here.
    for (int section : {0, 8, 47, 49, 50, 52, 55, 85})
        EXPECT_EQ(msgSendMsgToThread(msgGetThreadByName(ORL_GUI_THREAD_NAME),
                                     BROAD_MSG_CONFIG_CHANGE, section, 0) == 1,
                  false)
            << section;
    EXPECT_EQ(model()->GetItemList().size(), 1u);
    EXPECT_EQ(BSLists(), 0);
    EXPECT_EQ(ConfigChangedBroadcasts(), 0);
}

}  // namespace
