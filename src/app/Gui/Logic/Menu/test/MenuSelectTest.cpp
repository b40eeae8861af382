// The directory choice of the programmable keys and the LDAP entry's title.
#include <vector>

#include "DirectoryUI.h"
#include "MenuFixture.h"

namespace {

class PickCallback : public CMenuCallback {};

// The tests compare the whole record of UI calls, so a stray, missing or reordered call fails
// them. They rely on the fixture starting with an empty record.
class MenuSelectTest : public MenuFixture {
protected:
    // A member rather than a local, so the pointer handed to the controller stays valid through
    // the test body and TearDown.
    PickCallback m_callback;
};

// A null callback must also leave no mode behind: the page opened afterwards records its directory
// call with no DM_SetSelectMode before it.
TEST_F(MenuSelectTest, AChoiceWithoutCallbackIsRefused) {
    EXPECT_FALSE(Controller()->EnterDirFormProkey(nullptr));
    EXPECT_TRUE(uitest::calls().empty());
    EXPECT_TRUE(Controller()->DoAction("OpenDirectoryPage(local_contact_list.xml)"));
    EXPECT_EQ(uitest::calls(), std::vector<std::string>{"DM_EnterLocalDir(0,0,1)"});
}

// The mode lasts from the directory menu into a directory page, and the next
// menu ends it.
TEST_F(MenuSelectTest, TheChoiceOpensTheDirectoryMenuAndHandsTheCallbackToTheDirectoryPage) {
    EXPECT_TRUE(Controller()->EnterDirFormProkey(&m_callback));
    EXPECT_TRUE(Controller()->DoAction("OpenDirectoryPage(remote_contact_list.xml)"));
    EXPECT_TRUE(Controller()->DoAction("OpenMenu(setting_list.xml)"));
    EXPECT_TRUE(Controller()->DoAction("OpenDirectoryPage(remote_contact_list.xml)"));
    // Order matters here: select mode is on before the first remote directory opens and off before
    // the setting menu is created, so the second opening of the same page records
    // DM_EnterRemoteDir alone.
    EXPECT_EQ(
        uitest::calls(),
        (std::vector<std::string>{
            "BaseUI_CreateMenu(OpenMenu(directory_list.xml),1)", "DM_SetSelectMode(1,callback)",
            "DM_EnterRemoteDir(0,0,1)", "DM_SetSelectMode(0,null)",
            "BaseUI_CreateSubMenu(OpenMenu(setting_list.xml),0,0,0)", "DM_EnterRemoteDir(0,0,1)"}));
}

TEST_F(MenuSelectTest, TheChoiceAnswersWhatTheUiAnswered) {
    uitest::setPageAnswer("BaseUI_CreateMenu", false);
    EXPECT_FALSE(Controller()->EnterDirFormProkey(&m_callback));
}

TEST_F(MenuSelectTest, TheDirectoriesFromAMenuEndTheChoice) {
    EXPECT_TRUE(Controller()->EnterDirFormProkey(&m_callback));
    EXPECT_TRUE(Controller()->DoAction("OpenDynamic(directory)"));
    // Drops the calls made while entering the choice, so the comparison below sees just what the
    // page opening causes.
    uitest::reset();
    EXPECT_TRUE(Controller()->DoAction("OpenDirectoryPage(local_contact_list.xml)"));
    EXPECT_EQ(uitest::calls(), std::vector<std::string>{"DM_EnterLocalDir(0,0,1)"});
}

TEST_F(MenuSelectTest, LeavingTheChoiceClosesTheDirectoryAndItsMenu) {
    EXPECT_TRUE(Controller()->EnterDirFormProkey(&m_callback));
    uitest::reset();
    // The false result does not mean that nothing was done: both closing calls are recorded, the
    // directory before the menu.
    EXPECT_FALSE(Controller()->ExitDirFormProkey());
    EXPECT_EQ(uitest::calls(),
              (std::vector<std::string>{"DM_ExitDirectory()", "BaseUI_DestroyMenu()"}));
    uitest::reset();
    EXPECT_TRUE(Controller()->DoAction("OpenDirectoryPage(local_contact_list.xml)"));
    EXPECT_EQ(uitest::calls(), std::vector<std::string>{"DM_EnterLocalDir(0,0,1)"});
}

TEST_F(MenuSelectTest, ClearingTheFlagForgetsTheCallback) {
    EXPECT_TRUE(Controller()->EnterDirFormProkey(&m_callback));
    Controller()->ClearProkeyFlag();
    uitest::reset();
    EXPECT_TRUE(Controller()->DoAction("OpenDirectoryPage(blacklist_list.xml)"));
    EXPECT_EQ(uitest::calls(), std::vector<std::string>{"DM_EnterLocalBlacklist(1)"});
}

const char kLdapPage[] = "OpenDirectoryPage(ldpa_contact_list.xml)";

// Copies the broadcasts numbered 2020 in the order they were sent, so a test can check their count
// as well as their parameters.
std::vector<orl::AppNotification> LdapBroadcasts() {
    std::vector<orl::AppNotification> found;
    for (const orl::AppNotification& n : orl::notifications())
        if (n.msg == 2020) found.push_back(n);
    return found;
}

TEST_F(MenuSelectTest, TheLdapSectionNamesTheLdapPageAndBroadcasts) {
    // Called for its effect: the controller has to exist before the section changes, or nothing
    // would follow the notification.
    Controller();
    configtest::setAndNotify(35, {{"LDAPName", "Corporate"}, {"LDAPSwitch", "1"}});
    orl::pumpUntilIdle();
    EXPECT_EQ(Title(kLdapPage), "Corporate");
    const std::vector<orl::AppNotification> sent = LdapBroadcasts();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].wParam, 0u);
    EXPECT_EQ(sent[0].lParam, 1);
    // The section is logged in hexadecimal, so 35 appears as 0x[23].
    EXPECT_TRUE(Logged(57, "CMenuController::MyOnLdapMessage 0x[10007] 0x[23]\n"));
}

TEST_F(MenuSelectTest, AnUnnamedLdapIsCalledLdapAndAnUnconfiguredOneBroadcastsZero) {
    Controller();
    // The earlier title makes the fallback visible: "LDAP" has to replace "Old", not merely fill
    // an empty entry.
    NS_MENU::CMenuTitleManager::GetInstance()->SetTitle(kLdapPage, "Old");
    configtest::notifyChange(35);
    orl::pumpUntilIdle();
    EXPECT_EQ(Title(kLdapPage), "LDAP");
    const std::vector<orl::AppNotification> sent = LdapBroadcasts();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].lParam, 0);
}

TEST_F(MenuSelectTest, OtherSectionsLeaveTheLdapTitleAlone) {
    Controller();
    NS_MENU::CMenuTitleManager::GetInstance()->SetTitle(kLdapPage, "Old");
    // 34 and 36 are the direct neighbours of 35, so a range check in place of an exact match would
    // fail here.
    for (int section : {8, 34, 36, 0}) {
        configtest::setAndNotify(section, {{"LDAPName", "Corporate"}});
        orl::pumpUntilIdle();
    }
    EXPECT_EQ(Title(kLdapPage), "Old");
    EXPECT_TRUE(LdapBroadcasts().empty());
    // Shows that the handler did run for section 8 and left the title alone, rather than never
    // being called.
    EXPECT_TRUE(Logged(57, "CMenuController::MyOnLdapMessage 0x[10007] 0x[8]\n"));
}

TEST_F(MenuSelectTest, AReleasedControllerNoLongerFollowsTheLdapSection) {
    Controller();
    NS_MENU::CMenuController::ReleaseInstance();
    configtest::setAndNotify(35, {{"LDAPName", "Corporate"}});
    orl::pumpUntilIdle();
    // No title was seeded in this test, so an empty one means the configured "Corporate" never
    // arrived.
    EXPECT_EQ(Title(kLdapPage), "");
    EXPECT_TRUE(LdapBroadcasts().empty());
}

}  // namespace
