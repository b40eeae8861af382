// The exported functions of the BroadSoft directory, on a table built from
// the configuration: online, with an XSI account whose server never answers
// (nothing listens on its port), so the table exists and nothing downloads.
#include "ContactBroadSoftModel.h"
#include "DirectoryApi.h"
#include "DirectoryApiFixture.h"
#include "DirectoryMessage.h"
#include "MenuTitleManager.h"
#include "configParser.h"
#include "device_testing.h"

namespace {

// Builds the configuration name of a key for account index 0, the account these tests set up.
std::string AccountKey(const char* key) { return configParser_GetAccountConfigName(key, 0); }

class DirectoryBroadSoftApiTest : public DirectoryApiTest {
protected:
    // The XSI settings with Group (named "Team") and Personal switched on, as
    // the configuration services set them, then their section's change.
    int configure(int section) {
        // The network has to be up before the change is sent: the same section replies -14 while
        // offline, as DisplayNameTitlesThePage shows. It stays up for later notify calls in the
        // same test.
        devtest::setNetworkReady(true);
        // The keys are stored before the message goes out, so the handler already sees the new
        // values when it rebuilds the table. The section is a parameter because several sections
        // lead to this rebuild.
        return notify(section, 0,
                      {{"BSFTActive", "1"},
                       {AccountKey("AccountBroadsoftXSIHostAddr"), "127.0.0.1"},
                       {AccountKey("AccountBroadsoftXSIPort"), "1"},
                       {AccountKey("AccountBroadsoftXSIUserID"), "alice"},
                       {AccountKey("AccountBroadsoftXSIServerType"), "http"},
                       {"BsftGroup", "1"},
                       {"NetworkDirectoryGroupDisplayname", "Team"},
                       {"BsftPersonal", "1"}});
    }
    // Reads the title registered for the BroadSoft page's click action, which the reload is
    // expected to set.
    static std::string title() {
        return NS_MENU::CMenuTitleManager::GetInstance()->GetTitleByClickAction(
            DIRECTORY_BROADSOFT_PAGE_ACTION);
    }
};

// Getters must answer with false or an empty string when no table was built, even for index 0.
TEST_F(DirectoryBroadSoftApiTest, OfflineAtStartNothingIsConfigured) {
    EXPECT_FALSE(Directory_IsBroadSoftContactConfigured());
    EXPECT_EQ(Directory_GetBroadSoftGroupName(0), "");
    EXPECT_EQ(Directory_GetBroadSoftConfiguredItemNameInConfigured(0), "");
    EXPECT_EQ(Directory_GetBroadSoftDisplayName(), "");
}

TEST_F(DirectoryBroadSoftApiTest, ReloadOnlineBuildsTheTable) {
    EXPECT_EQ(configure(ST_BS_DIRECTORY), 0);
    EXPECT_EQ(countBroadcasts(BROADSOFT_DIRECTORY_CONFIG_RELOADED), 1);
    EXPECT_EQ(title(), "BroadSoft PhoneBook");
    EXPECT_TRUE(Directory_IsBroadSoftContactConfigured());
    // Index 0 is the entry covering all contacts, so the switched-on directories begin at 1: Team
    // is 1 and Personal is 2. Indexes 3 and -1 lie outside the table and give an empty name.
    EXPECT_EQ(Directory_GetBroadSoftGroupName(0), "All Contact");
    EXPECT_EQ(Directory_GetBroadSoftGroupName(1), "Team");
    EXPECT_EQ(Directory_GetBroadSoftGroupName(2), "Personal");
    EXPECT_EQ(Directory_GetBroadSoftGroupName(3), "");
    EXPECT_EQ(Directory_GetBroadSoftGroupName(-1), "");
    EXPECT_EQ(Directory_GetBroadSoftConfiguredItemNameInConfigured(2), "Personal");
    EXPECT_EQ(Directory_GetBroadSoftConfiguredItemNameInConfigured(3), "");
    // A configured BroadSoft directory also counts for this more general query.
    EXPECT_TRUE(Directory_IsOtherLocalContactConfigured());
}

TEST_F(DirectoryBroadSoftApiTest, PersonalDirectoryByClickAction) {
    ASSERT_EQ(configure(ST_SECTION_55), 0);
    // The number in the click action is one higher than the index used by the name getters:
    // Personal has index 2 but opens page 3. Page 2 is therefore Team, and page 9 has no directory
    // behind it.
    EXPECT_TRUE(Directory_IsBroadSoftPersonal("OpenSubPage(broadsoft_phonebook_3)"));
    EXPECT_FALSE(Directory_IsBroadSoftPersonal("OpenSubPage(broadsoft_phonebook_2)"));
    EXPECT_FALSE(Directory_IsBroadSoftPersonal("OpenSubPage(broadsoft_phonebook_9)"));
}

TEST_F(DirectoryBroadSoftApiTest, XsiChangeOnlineClearsTheCustomListFirst) {
    // Put in place before the change so that the empty value checked afterwards proves the handler
    // cleared it.
    ASSERT_TRUE(configParser_SetConfigString("BsftCustomListUse", "Team,Sales"));
    EXPECT_EQ(configure(ST_BS_XSI), 0);
    EXPECT_EQ(configParser_GetConfigString("BsftCustomListUse"), "");
    EXPECT_TRUE(logged("Begin to reload broadsoft config file!"));
    // Clearing the custom list does not remove Team, which comes from the BsftGroup switch.
    EXPECT_EQ(Directory_GetBroadSoftGroupName(1), "Team");
}

TEST_F(DirectoryBroadSoftApiTest, DisplayNameTitlesThePage) {
    NS_DIRECTORY::CContactBroadSoftModel::GetInstance()->m_strDisplayName = "Company Book";
    EXPECT_EQ(Directory_GetBroadSoftDisplayName(), "Company Book");
    // No configure call was made, so the network is still down and the reload replies -14. The
    // page title is set regardless, here from the display name instead of the default.
    EXPECT_EQ(notify(ST_BS_DIRECTORY, 0), -14);
    EXPECT_EQ(title(), "Company Book");
}

TEST_F(DirectoryBroadSoftApiTest, CallerNameFromTheDownloadedDirectories) {
    ASSERT_EQ(configure(ST_BS_DIRECTORY), 0);
    NS_DIRECTORY::CContactBroadSoftModel* model =
        NS_DIRECTORY::CContactBroadSoftModel::GetInstance();
    // The same address is used to prepare the download and to load the buffer, so the page is
    // filed under the Personal directory without any network traffic.
    const std::string url = model->GetBaseUrl() + "Personal";
    model->MyMakeReadyForDownload(url);
    // The counts agree with the single entry, so the page describes a complete directory of one
    // record and no further page is needed.
    const std::string page =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<Personal xmlns=\"http://schema.broadsoft.com/xsi\"><startIndex>1</startIndex>"
        "<numberOfRecords>1</numberOfRecords><totalAvailableRecords>1</totalAvailableRecords>"
        "<entry><name>Annie</name><number>1234</number></entry></Personal>\n";
    ASSERT_TRUE(model->MyLoadDataFromBuffer(url, page.data(), page.size()));
    EXPECT_EQ(Directory_GetBstContactNameByNumber("1234"), "Annie");
    // 123 is a prefix of 1234 and must not match: the lookup compares whole numbers. An empty
    // number finds nobody either.
    EXPECT_EQ(Directory_GetBstContactNameByNumber("123"), "");
    EXPECT_EQ(Directory_GetBstContactNameByNumber(""), "");
    // The local lookup stays with the local contacts.
    EXPECT_EQ(Directory_GetContactNameByNumber("1234"), "");
}

TEST_F(DirectoryBroadSoftApiTest, SwitchedOffMeansNotConfigured) {
    // Builds the table first, so the later false result comes from switching off and not from
    // never having been configured.
    ASSERT_EQ(configure(ST_BS_DIRECTORY), 0);
    ASSERT_TRUE(Directory_IsBroadSoftContactConfigured());
    // Only the main switch changes; the account and the Group and Personal keys keep their values.
    // The reply is 0 because the network is still up, yet Team disappears from index 1.
    EXPECT_EQ(notify(ST_BS_DIRECTORY, 0, {{"BSFTActive", "0"}}), 0);
    EXPECT_FALSE(Directory_IsBroadSoftContactConfigured());
    EXPECT_EQ(Directory_GetBroadSoftGroupName(1), "");
}

}  // namespace
