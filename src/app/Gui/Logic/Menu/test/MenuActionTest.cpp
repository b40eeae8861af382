// Click actions: every verb, the pages they open and what they answer.
#include <functional>
#include <vector>

#include "MenuFixture.h"
#include "talk_testing.h"

namespace {

// One click action with the result DoAction must give and the exact calls it must cause. An empty
// call list is checked as well, so an unknown action that still reached a page would fail its
// case.
struct ActionCase {
    // Ends up in the test's name, so it must be unique within the suite and hold only characters
    // gtest accepts there, such as letters and digits.
    const char* name;
    const char* action;
    std::function<void()> setup;
    bool result;
    std::vector<std::string> calls;  // the UI's, then the talk logic's
};

// gtest finds this by the type of its argument when it prints a parameter; without it a failure
// would show the raw bytes of the struct.
void PrintTo(const ActionCase& c, std::ostream* os) { *os << c.name; }

class MenuActionTest : public MenuFixture, public ::testing::WithParamInterface<ActionCase> {
protected:
    // MenuFixture::SetUp has no call to talktest::reset, so it is made here to keep the talk logic
    // calls of one case out of the next.
    void SetUp() override {
        MenuFixture::SetUp();
        talktest::reset();
    }
};

TEST_P(MenuActionTest, OpensThePageOfItsVerb) {
    const ActionCase& c = GetParam();
    // An empty std::function throws when it is called, and cases with nullptr hold one.
    if (c.setup) c.setup();
    EXPECT_EQ(Controller()->DoAction(c.action), c.result);
    // The UI and the talk logic record into separate lists. Joining them fixes the order within
    // each list, but not how calls to the two were interleaved.
    std::vector<std::string> calls = uitest::calls();
    for (const std::string& call : talktest::calls()) calls.push_back(call);
    EXPECT_EQ(calls, c.calls);
}

// Expected before a menu opened by OpenMenu, but not before pages, directories or call logs.
// OpenDynamic(directory) expects it twice, OpenDynamic(ledger) with BroadSoft once.
const std::string kSelectOff = "DM_SetSelectMode(0,null)";

// In the Refused cases the page is still asked, so its call is in the list, and its false comes
// back as the result of DoAction. Unknown verbs, unknown page names and malformed actions also
// give false, but with no call at all. Among the OpenMenu actions here menu_list.xml goes to
// BaseUI_CreateMenu and call_feature_list.xml to BaseUI_CreateSubMenu.
INSTANTIATE_TEST_SUITE_P(
    Verbs, MenuActionTest,
    ::testing::Values(
        ActionCase{"MainMenu",
                   "OpenMenu(menu_list.xml)",
                   nullptr,
                   true,
                   {kSelectOff, "BaseUI_CreateMenu(OpenMenu(menu_list.xml),0)"}},
        ActionCase{"SubMenu",
                   "OpenMenu(call_feature_list.xml)",
                   nullptr,
                   true,
                   {kSelectOff, "BaseUI_CreateSubMenu(OpenMenu(call_feature_list.xml),0,0,0)"}},
        ActionCase{"SubMenuRefused",
                   "OpenMenu(call_feature_list.xml)",
                   [] { uitest::setPageAnswer("BaseUI_CreateSubMenu", false); },
                   false,
                   {kSelectOff, "BaseUI_CreateSubMenu(OpenMenu(call_feature_list.xml),0,0,0)"}},
        ActionCase{"Page",
                   "OpenPage(status_list.xml)",
                   nullptr,
                   true,
                   {"BaseUI_CreateSubMenu(OpenPage(status_list.xml),0,0,0)"}},
        ActionCase{"LocalDirectory",
                   "OpenDirectoryPage(local_contact_list.xml)",
                   nullptr,
                   true,
                   {"DM_EnterLocalDir(0,0,1)"}},
        ActionCase{"Blacklist",
                   "OpenDirectoryPage(blacklist_list.xml)",
                   nullptr,
                   true,
                   {"DM_EnterLocalBlacklist(1)"}},
        ActionCase{"RemoteDirectory",
                   "OpenDirectoryPage(remote_contact_list.xml)",
                   nullptr,
                   true,
                   {"DM_EnterRemoteDir(0,0,1)"}},
        ActionCase{"BroadSoftDirectory",
                   "OpenDirectoryPage(broadsoft_contact_list.xml)",
                   nullptr,
                   true,
                   {"DM_EnterBroadSoftUI(0,0,1)"}},
        ActionCase{"LdapDirectory",
                   "OpenDirectoryPage(ldpa_contact_list.xml)",
                   nullptr,
                   true,
                   {"DM_EnterLDAPDir(0,0,1)"}},
        ActionCase{"LdapDirectoryRefused",
                   "OpenDirectoryPage(ldpa_contact_list.xml)",
                   [] { uitest::setPageAnswer("DM_EnterLDAPDir", false); },
                   false,
                   {"DM_EnterLDAPDir(0,0,1)"}},
        ActionCase{"UnknownDirectory", "OpenDirectoryPage(other.xml)", nullptr, false, {}},
        ActionCase{"BroadSoftCallLog",
                   "OpenLedgerPage(broadsoft_ledger_list.xml)",
                   nullptr,
                   true,
                   {"LedgerUI_EnterBroadSoft(0,1,1)"}},
        ActionCase{"LocalCallLog",
                   "OpenLedgerPage(local_call_log_list.xml)",
                   nullptr,
                   true,
                   {"LedgerUI_EnterLocal(0,1,1)"}},
        ActionCase{"UnknownCallLog", "OpenLedgerPage(other.xml)", nullptr, false, {}},
        ActionCase{
            "Status", "OpenSubPage(status_general)", nullptr, true, {"SettingUI_OpenStatus()"}},
        ActionCase{"StatusRefused",
                   "OpenSubPage(status_general)",
                   [] { uitest::setPageAnswer("SettingUI_OpenStatus", false); },
                   false,
                   {"SettingUI_OpenStatus()"}},
        ActionCase{"NewMessage",
                   "OpenSubPage(text_message_new_message)",
                   nullptr,
                   true,
                   {"MessageUI_GotoNewMessageDlg()"}},
        ActionCase{"MessageSubPage",
                   "OpenSubPage(text_message_outbox)",
                   nullptr,
                   true,
                   {"MessageUI_CreateSubPage(OpenSubPage(text_message_outbox),0)"}},
        ActionCase{"SettingsSubPage",
                   "OpenSubPage(intercom)",
                   nullptr,
                   true,
                   {"BaseUI_CreateSubPage(SubMenuData(OpenSubPage(intercom),0,0,0,0))"}},
        ActionCase{"SettingsSubPageRefused",
                   "OpenSubPage(intercom)",
                   [] { uitest::setPageAnswer("BaseUI_CreateSubPage", false); },
                   false,
                   {"BaseUI_CreateSubPage(SubMenuData(OpenSubPage(intercom),0,0,0,0))"}},
        ActionCase{"Dial", "EnterDial()", nullptr, true, {"talkLogic_EnterDialUI(,-1,0)"}},
        ActionCase{
            "DynamicDirectory",
            "OpenDynamic(directory)",
            nullptr,
            true,
            {kSelectOff, kSelectOff, "BaseUI_CreateSubMenu(OpenMenu(directory_list.xml),0,0,0)"}},
        // Without another call log the local one opens directly.
        ActionCase{
            "DynamicLedger", "OpenDynamic(ledger)", nullptr, true, {"LedgerUI_EnterLocal(0,1,1)"}},
        ActionCase{"DynamicLedgerWithBroadSoft",
                   "OpenDynamic(ledger)",
                   [] { ConfigureBroadSoft(); },
                   true,
                   {kSelectOff, "BaseUI_CreateSubMenu(OpenMenu(ledger_list.xml),0,0,0)"}},
        // The generator knows no such dynamic menu and answers "".
        ActionCase{"DynamicUnknown", "OpenDynamic(unknown)", nullptr, false, {}},
        ActionCase{"UnknownVerb", "OpenSomething(x.xml)", nullptr, false, {}},
        ActionCase{"NoBracket", "OpenPage", nullptr, false, {}},
        ActionCase{"CutShort", "OpenPage(", nullptr, false, {}},
        ActionCase{"Empty", "", nullptr, false, {}}),
    [](const ::testing::TestParamInfo<ActionCase>& info) { return std::string(info.param.name); });

// DoAction answers false for an unknown verb too, so the log line is what shows that the directory
// handler turned this action down.
TEST_F(MenuFixture, AnUnknownDirectoryPageIsLogged) {
    EXPECT_FALSE(Controller()->DoAction("OpenDirectoryPage(other.xml)"));
    EXPECT_TRUE(Logged(57,
                       "CMenuController::MyEnterDirectoryPageByString Wrong "
                       "ation[OpenDirectoryPage(other.xml)]\n"));
}

// The logged text carries the whole action, verb and brackets included, and not just the page
// name.
TEST_F(MenuFixture, SubPagesAreLoggedBeforeTheyOpen) {
    EXPECT_TRUE(Controller()->DoAction("OpenSubPage(intercom)"));
    EXPECT_TRUE(Logged(57, "CMenuController::MyEnterPageByString(OpenSubPage(intercom))\n"));
}

// The generator names the page it turned the dynamic action into.
TEST_F(MenuFixture, DynamicActionsAskTheGeneratorForTheConcreteOne) {
    // TearDown releases the title manager, so each test starts without titles and the one found
    // below must come from the DoAction in between.
    EXPECT_EQ(Title("OpenMenu(directory_list.xml)"), "");
    EXPECT_TRUE(Controller()->DoAction("OpenDynamic(directory)"));
    EXPECT_EQ(Title("OpenMenu(directory_list.xml)"), "Directory");
}

// The true result says nothing about a page having opened: an empty action gets it too, and the UI
// records no call for either.
TEST_F(MenuFixture, LongActionsAreNotCarriedOut) {
    EXPECT_TRUE(Controller()->DoLongAction("OpenSubPage(dnd_custom)"));
    EXPECT_TRUE(Controller()->DoLongAction(""));
    EXPECT_TRUE(uitest::calls().empty());
}

// A level name, the user mode it is held against and whether the user may pass.
struct AuthorityCase {
    const char* level;
    int mode;
    bool allowed;
};

void PrintTo(const AuthorityCase& c, std::ostream* os) { *os << c.level << " in mode " << c.mode; }

class MenuAuthorityTest : public MenuFixture,
                          public ::testing::WithParamInterface<AuthorityCase> {};

TEST_P(MenuAuthorityTest, LevelAgainstTheUserMode) {
    uitest::setUserMode(GetParam().mode);
    EXPECT_EQ(Controller()->IsAuthorityOK(GetParam().level), GetParam().allowed)
        << GetParam().level << " in mode " << GetParam().mode;
}

// The mode is a rank: admin passes at 2 only, var at 1 and 2, and user already at 0. An empty
// level asks for nothing and passes. Names are compared with their case, and an unknown name is
// refused even in mode 2, as Admin and guest show.
INSTANTIATE_TEST_SUITE_P(
    Levels, MenuAuthorityTest,
    ::testing::Values(AuthorityCase{"admin", 2, true}, AuthorityCase{"admin", 1, false},
                      AuthorityCase{"admin", 0, false}, AuthorityCase{"var", 2, true},
                      AuthorityCase{"var", 1, true}, AuthorityCase{"var", 0, false},
                      AuthorityCase{"user", 0, true}, AuthorityCase{"", 0, true},
                      AuthorityCase{"", 2, true}, AuthorityCase{"Admin", 2, false},
                      AuthorityCase{"guest", 2, false}));

// The files are copied before the controller is first used, so they are in place whenever it reads
// them.
TEST_F(MenuFixture, LevelsPositionsAndTitlesComeFromTheMenuFiles) {
    CopyMenuFolder();
    EXPECT_EQ(Controller()->GetPriviledgeByClickAction("OpenSubPage(intercom)"), "var");
    // An action found in no menu file has the empty level, which IsAuthorityOK lets through in the
    // cases above.
    EXPECT_EQ(Controller()->GetPriviledgeByClickAction("OpenSubPage(nowhere)"), "");
    // Positions count from 0 and -1 stands for none, so a caller must rule out -1 before it uses
    // the answer as an index.
    EXPECT_EQ(Controller()->GetIndexByPageEnum(116), 0);
    EXPECT_EQ(Controller()->GetIndexByPageEnum(119), 1);
    EXPECT_EQ(Controller()->GetIndexByPageEnum(121), -1);
    EXPECT_EQ(Controller()->GetTitleByClickAction("OpenSubPage(call_log_2)"), "Missed Calls");
}

// Page 116 has position 0 with the menu folder copied; here the private root has no menu files, so
// the same page answers -1.
TEST_F(MenuFixture, WithoutMenuFilesNoPageHasAPosition) {
    EXPECT_EQ(Controller()->GetIndexByPageEnum(116), -1);
}

}  // namespace
