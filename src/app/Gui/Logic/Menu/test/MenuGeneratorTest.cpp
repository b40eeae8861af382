// The generated menus: their exact rows for the configuration of the
// moment, the dynamic actions' concrete forms and titles, and the lifetime
// of the rows handed out.
#include <string>
#include <vector>

#include "BSLedgerModel.h"
#include "ContactGeneralModel.h"
#include "MenuFixture.h"
#include "MenuGenerator.h"

namespace {

using NS_MENU::CMenuGenerator;
using Rows = std::vector<std::string>;

// The first eight actions below are the menus the generator builds itself; kLocalLedger is not one
// of them, but the page a call log menu with nothing else to offer is replaced by. Actions are
// matched as whole strings, so these must agree with the generator letter for letter.
const char kDirectory[] = "OpenMenu(directory_list.xml)";
const char kLocalGroups[] = "OpenDirectoryPage(local_contact_list.xml)";
const char kRemoteList[] = "OpenDirectoryPage(remote_contact_list.xml)";
const char kBroadSoftList[] = "OpenDirectoryPage(broadsoft_contact_list.xml)";
const char kLdapList[] = "OpenDirectoryPage(ldpa_contact_list.xml)";
const char kLedger[] = "OpenMenu(ledger_list.xml)";
const char kBSLedgerList[] = "OpenLedgerPage(broadsoft_ledger_list.xml)";
const char kCallFeature[] = "OpenMenu(call_feature_list.xml)";
const char kLocalLedger[] = "OpenLedgerPage(local_call_log_list.xml)";

class MenuGeneratorTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        // The group and phonebook files of ConfigureEverything go into this folder.
        ASSERT_TRUE(m_root.makeDirs("/config/data"));
        // Each icon type is given its own number as its name, so an expected row tells which type
        // was used: i8 can only come from type 8.
        for (int i = 0; i <= 15; ++i)
            Menu_SetDefaultIcon(static_cast<EMenuDefaultIconType>(i), "i" + std::to_string(i));
    }
    // MenuFixture::TearDown does not release the contact model, and one left alive could carry the
    // groups of this test into the next.
    void TearDown() override {
        NS_DIRECTORY::CContactGeneralModel::ReleaseInstance();
        MenuFixture::TearDown();
    }
    // Asks for the instance on each use instead of keeping a pointer, so that a test can go on
    // after ReleaseInstance and get the new one.
    static CMenuGenerator* Gen() { return CMenuGenerator::GetInstance(); }

    // "id|name|icon|action" per row, copied out of the answer before anything
    // else may generate again.
    static Rows Generate(const std::string& action) {
        MenuItemListData answer;
        Rows out;
        const bool generated = Gen()->GetMenuListByClickAction(&answer, action);
        EXPECT_EQ(answer.m_strClickAction, action);
        // A false result can come with a null list, so the rows must not be read. ADD_FAILURE is
        // used because the fatal ASSERT macros need a function that returns void.
        if (!generated) {
            ADD_FAILURE() << "nothing generated for " << action;
            return out;
        }
        for (const MenuItemData* row : *answer.m_pMenuItemList) {
            // One string per row makes a failed comparison print the rows whole, and it is a copy
            // that outlives the row itself.
            out.push_back(row->m_strIdName + "|" + row->m_strDisplayName + "|" +
                          row->m_strNormalIcon + "|" + row->m_strClickAction);
            // These three fields are not part of the joined string, so they are checked here; a
            // generated row leaves them empty.
            EXPECT_EQ(row->m_strSelectedIcon, "") << out.back();
            EXPECT_EQ(row->m_strLongClickAction, "") << out.back();
            EXPECT_EQ(row->m_strUserLevel, "") << out.back();
        }
        return out;
    }

    // Every source of rows configured: local groups, remote phonebooks (one
    // named, one with only a URL, one with only a name), the BroadSoft
    // directories and call logs (which need "BSFTActive" 1 as well), LDAP and
    // the blacklist row.
    void ConfigureEverything() {
        // The group with id 1 is the blacklist. It stands in the file like the others but gives no
        // row among the local groups; its row in the directory menu hangs on
        // HistoryBlackListShowSwitch instead.
        WriteFile("/config/data/contact_group_list.xml",
                  "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root_group>\n"
                  "<group id_name=\"0\" display_name=\"All Contacts\"/>\n"
                  "<group id_name=\"2\" display_name=\"Family\"/>\n"
                  "<group id_name=\"7\" display_name=\"Work\"/>\n"
                  "<group id_name=\"1\" display_name=\"Blacklist\"/>\n"
                  "</root_group>\n");
        // The display name of the root element names the remote row of the directory menu, while
        // the items make the rows of the remote list. The item with neither name nor URL is there
        // to show that it is left out.
        WriteFile("/config/data/remote_phonebook_list.xml",
                  "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                  "<root_remote_phonebook display_name=\"Corp Books\">\n"
                  "\t<item name=\"Sales\" url=\"http://127.0.0.1:9/sales.xml\"/>\n"
                  "\t<item name=\"\" url=\"\"/>\n"
                  "\t<item name=\"\" url=\"http://127.0.0.1:9/other.xml\"/>\n"
                  "\t<item name=\"Support\" url=\"\"/>\n"
                  "</root_remote_phonebook>\n");
        // ConfigureBroadSoft sets BSFTActive to 1. Without putting the caller's value back, the
        // cases for 0 would run as cases for 1. With 0 restored the XSI keys stay set, which shows
        // that they are not enough for the BroadSoft rows.
        const int bsft = configParser_GetConfigInt("BSFTActive");
        ConfigureBroadSoft();
        configParser_SetConfigInt("BSFTActive", bsft);
        configParser_SetConfigInt("BsftGroup", 1);
        // Gives the second BroadSoft list its name, Team; the other two, All Contact and Personal,
        // are given none here.
        configParser_SetConfigString("NetworkDirectoryGroupDisplayname", "Team");
        configParser_SetConfigInt("BsftPersonal", 1);
        configParser_SetConfigInt("LDAPSwitch", 1);
        configParser_SetConfigString("LDAPName", "Corp LDAP");
        configParser_SetConfigInt("HistoryBlackListShowSwitch", 1);
    }
    // A failed ASSERT leaves only this helper: the failure is recorded, but the calling test runs
    // on.
    void WriteFile(const std::string& path, const std::string& content) {
        ASSERT_TRUE(m_root.writeFile(path, content));
    }
};

TEST_F(MenuGeneratorTest, TheEightMenusAreDynamicAndTheStartTitlesAreSet) {
    for (const char* action : {kDirectory, kLocalGroups, kRemoteList, kBroadSoftList, kLdapList,
                               kLedger, kBSLedgerList, kCallFeature})
        EXPECT_TRUE(Gen()->MayDynamicCreate(action)) << action;
    // MayDynamicCreate compares the whole action: the last one differs from kDirectory by a
    // trailing space and is refused. OpenDynamic(directory) is refused as well, since
    // Dynamic2Concrete has to turn it into kDirectory first.
    for (const char* action :
         {"OpenMenu(menu_list.xml)", "OpenDynamic(directory)", "", "OpenMenu(directory_list.xml) "})
        EXPECT_FALSE(Gen()->MayDynamicCreate(action)) << action;
    const char* const titles[][2] = {{kLocalGroups, "Local Group"},
                                     {kRemoteList, "Remote Contacts"},
                                     {kBroadSoftList, "BroadSoft PhoneBook"},
                                     {kLdapList, "LDAP"},
                                     {kBSLedgerList, "Broadsoft Ledger"},
                                     {kLocalLedger, "Local Ledger"},
                                     {"OpenPage(status_list.xml)", "Status"},
                                     {"OpenSubPage(zero_status_list.xml)", "Status"},
                                     {"OpenPage(zero_network_list.xml)", "Network"}};
    // The titles are there although no menu has been generated yet. Title asks only the title
    // manager, so the Gen() calls above are needed to bring the generator to life first.
    for (const auto& title : titles) EXPECT_EQ(Title(title[0]), title[1]) << title[0];
}

// Existing and being enabled are separate: MyFindDynamicMenu answers the first and
// MayDynamicCreate the second. The result of MyAddDynamicMenu says whether a new entry was made,
// not whether the action can be used now.
TEST_F(MenuGeneratorTest, EntriesAreAddedOnceAndRemovingOnlyDisables) {
    EXPECT_FALSE(Gen()->MyAddDynamicMenu(kLedger));
    EXPECT_TRUE(Gen()->MyRemoveDynamicMenu(kLedger));
    EXPECT_FALSE(Gen()->MayDynamicCreate(kLedger));
    ASSERT_NE(Gen()->MyFindDynamicMenu(kLedger), nullptr);
    EXPECT_FALSE(Gen()->MyFindDynamicMenu(kLedger)->m_bEnabled);
    // Adding an existing entry enables it again and still answers false.
    EXPECT_FALSE(Gen()->MyAddDynamicMenu(kLedger));
    EXPECT_TRUE(Gen()->MayDynamicCreate(kLedger));
    // Removing an action that has no entry answers false and does not create one, as the lookup
    // after it shows.
    EXPECT_FALSE(Gen()->MyRemoveDynamicMenu("OpenMenu(other.xml)"));
    EXPECT_EQ(Gen()->MyFindDynamicMenu("OpenMenu(other.xml)"), nullptr);
    EXPECT_TRUE(Gen()->MyAddDynamicMenu("OpenMenu(other.xml)"));
    EXPECT_TRUE(Gen()->MayDynamicCreate("OpenMenu(other.xml)"));
    // An entry made by default is disabled, so adding has to switch it on, as it did for the new
    // entry just above.
    CMenuGenerator::DynamicMenuData fresh;
    EXPECT_FALSE(fresh.m_bEnabled);
}

// Each dynamic menu with everything configured and with nothing, for both
// values of "BSFTActive".
struct MenuCase {
    const char* name;
    const char* action;
    // The value BSFTActive has while the rows are generated; ConfigureEverything leaves it as it
    // finds it.
    int bsft;
    // False leaves the configuration as SetUp reset it, apart from BSFTActive, and the private
    // root without group or phonebook files.
    bool configured;
    // The rows in the form and order Generate returns them; a difference in order fails the case
    // too.
    Rows rows;
};

void PrintTo(const MenuCase& c, std::ostream* os) { *os << c.name; }

class MenuGeneratorRowsTest : public MenuGeneratorTest,
                              public ::testing::WithParamInterface<MenuCase> {};

TEST_P(MenuGeneratorRowsTest, RowsOfTheMenu) {
    const MenuCase& c = GetParam();
    // Has to come before ConfigureEverything, which reads this value and puts it back at its end.
    configParser_SetConfigInt("BSFTActive", c.bsft);
    if (c.configured) ConfigureEverything();
    EXPECT_EQ(Generate(c.action), c.rows);
    // A fixed row (one with an icon) names the page it opens; the numbered
    // and group rows leave the titles to the directory and call log.
    MenuItemListData answer;
    // Generate hands out only strings, so the menu is built once more to get at the rows. They
    // stay alive through the loop because nothing in it generates again.
    ASSERT_TRUE(Gen()->GetMenuListByClickAction(&answer, c.action));
    for (const MenuItemData* row : *answer.m_pMenuItemList) {
        if (!row->m_strNormalIcon.empty()) {
            // Generating sets these titles anew: after the configured directory menu the remote
            // list is called Corp Books and no longer Remote Contacts, the title it started with.
            EXPECT_EQ(Title(row->m_strClickAction), row->m_strDisplayName) << row->m_strIdName;
        } else {
            EXPECT_EQ(Title(row->m_strClickAction), "") << row->m_strIdName;
        }
    }
}

// With BSFTActive 1 Call Control heads the menu and the forward and DND rows are missing. An icon
// belongs to its row and not to the position, so i8 and i12 are skipped and the later rows keep
// their numbers.
const Rows kCallFeatureBsft{"callControl|Call Control|i7|OpenSubPage(callControl)",
                            "call_waiting|Call Waiting|i9|OpenSubPage(call_waiting)",
                            "auto_answer|Auto Answer|i10|OpenPage(auto_answer_list.xml)",
                            "dss_keys|DSS Keys|i11|OpenMenu(dss_key_list.xml)",
                            "intercom|Intercom|i13|OpenSubPage(intercom)",
                            "anonymous_call|Anonymous|i14|OpenPage(anonymous_call_list.xml)",
                            "advanced|Others|i15|OpenPage(advanced_call_feature_list.xml)"};
// With BSFTActive 0 the forward row stands first in place of Call Control, and DND comes fifth.
// The test of the per-line modes reads these two as rows 0 and 4, so moving a row means changing
// it as well.
const Rows kCallFeaturePhone{"call_forward|Call Forward|i8|OpenPage(call_forward_list.xml)",
                             "call_waiting|Call Waiting|i9|OpenSubPage(call_waiting)",
                             "auto_answer|Auto Answer|i10|OpenPage(auto_answer_list.xml)",
                             "dss_keys|DSS Keys|i11|OpenMenu(dss_key_list.xml)",
                             "dnd|DND|i12|OpenSubPage(dnd)",
                             "intercom|Intercom|i13|OpenSubPage(intercom)",
                             "anonymous_call|Anonymous|i14|OpenPage(anonymous_call_list.xml)",
                             "advanced|Others|i15|OpenPage(advanced_call_feature_list.xml)"};
const char kLocalRow[] = "local_contacts|Local Group|i0|OpenDirectoryPage(local_contact_list.xml)";
// Has the same icon as the local contacts row, i0.
const char kBlacklistRow[] = "blacklist|Blacklist|i0|OpenDirectoryPage(blacklist_list.xml)";
const char kRemoteRow[] =
    "remote_phonebook|Corp Books|i1|OpenDirectoryPage(remote_contact_list.xml)";
const char kBroadSoftRow[] =
    "broadsoft_phonebook|BroadSoft PhoneBook|i2|OpenDirectoryPage(broadsoft_contact_list.xml)";
const char kLdapRow[] = "ldap_phonebook|Corp LDAP|i3|OpenDirectoryPage(ldpa_contact_list.xml)";
const char kLocalLedgerRow[] =
    "local_ledger|Local Ledger|i5|OpenLedgerPage(local_call_log_list.xml)";
const char kBSLedgerRow[] =
    "broadsoft_ledger|Broadsoft Ledger|i6|OpenLedgerPage(broadsoft_ledger_list.xml)";
// The number in the id is the group id plus one and not the position: the group with id 7 is the
// third row, yet it is local_contact_8.
const Rows kGroupRows{"local_contact_1|All Contacts||OpenSubPage(local_contact_1)",
                      "local_contact_3|Family||OpenSubPage(local_contact_3)",
                      "local_contact_8|Work||OpenSubPage(local_contact_8)"};
// Here the number is the position in the phonebook file, counted from 1. The empty second item
// leaves a gap, so the rows are 1, 3 and 4. Item 3 has only a URL and gets a name made from its
// number; item 4 has only a name and still gets its row.
const Rows kRemoteRows{"remote_phonebook_1|Sales||OpenSubPage(remote_phonebook_1)",
                       "remote_phonebook_3|Remote Phonkbook 3||OpenSubPage(remote_phonebook_3)",
                       "remote_phonebook_4|Support||OpenSubPage(remote_phonebook_4)"};

// The Bsft and Phone cases of a menu share one configuration, so what differs between them is due
// to BSFTActive alone: at 0 both BroadSoft lists are empty, while the group, remote and LDAP rows
// stay the same. At 1 with nothing configured, the directory and call log menus shrink to their
// local row. An expected empty list is still a generated menu, since Generate fails the test when
// the generator answers false. The call feature rows do not depend on the configured flag.
INSTANTIATE_TEST_SUITE_P(
    Menus, MenuGeneratorRowsTest,
    ::testing::Values(
        MenuCase{"DirectoryBsft",
                 kDirectory,
                 1,
                 true,
                 {kLocalRow, kBlacklistRow, kRemoteRow, kBroadSoftRow, kLdapRow}},
        MenuCase{"DirectoryPhone",
                 kDirectory,
                 0,
                 true,
                 {kLocalRow, kBlacklistRow, kRemoteRow, kLdapRow}},
        MenuCase{"DirectoryNothingConfigured", kDirectory, 1, false, {kLocalRow}},
        MenuCase{"LocalGroupsBsft", kLocalGroups, 1, true, kGroupRows},
        MenuCase{"LocalGroupsPhone", kLocalGroups, 0, true, kGroupRows},
        // The directory's own default groups when it has no group file.
        MenuCase{"LocalGroupsDefault",
                 kLocalGroups,
                 0,
                 false,
                 {"local_contact_1|All Contacts||OpenSubPage(local_contact_1)",
                  "local_contact_3|Company||OpenSubPage(local_contact_3)",
                  "local_contact_4|Family||OpenSubPage(local_contact_4)",
                  "local_contact_5|Friend||OpenSubPage(local_contact_5)"}},
        MenuCase{"RemoteListBsft", kRemoteList, 1, true, kRemoteRows},
        MenuCase{"RemoteListPhone", kRemoteList, 0, true, kRemoteRows},
        MenuCase{"RemoteListNothingConfigured", kRemoteList, 0, false, {}},
        MenuCase{"BroadSoftListBsft",
                 kBroadSoftList,
                 1,
                 true,
                 {"broadsoft_phonebook_1|All Contact||OpenSubPage(broadsoft_phonebook_1)",
                  "broadsoft_phonebook_2|Team||OpenSubPage(broadsoft_phonebook_2)",
                  "broadsoft_phonebook_3|Personal||OpenSubPage(broadsoft_phonebook_3)"}},
        MenuCase{"BroadSoftListPhone", kBroadSoftList, 0, true, {}},
        MenuCase{"LdapListBsft", kLdapList, 1, true, {"ldap|Corp LDAP||OpenSubPage(ldap)"}},
        MenuCase{"LdapListPhone", kLdapList, 0, true, {"ldap|Corp LDAP||OpenSubPage(ldap)"}},
        // The LDAP list has its row even while LDAP is off.
        MenuCase{
            "LdapListNothingConfigured", kLdapList, 0, false, {"ldap|LDAP||OpenSubPage(ldap)"}},
        MenuCase{"LedgerBsft", kLedger, 1, true, {kLocalLedgerRow, kBSLedgerRow}},
        MenuCase{"LedgerPhone", kLedger, 0, true, {kLocalLedgerRow}},
        MenuCase{"LedgerNothingConfigured", kLedger, 1, false, {kLocalLedgerRow}},
        MenuCase{"BSLedgerListBsft",
                 kBSLedgerList,
                 1,
                 true,
                 {"broadsoft_ledger_1|All Ledger||OpenSubPage(broadsoft_ledger_1)",
                  "broadsoft_ledger_2|Placed Ledger||OpenSubPage(broadsoft_ledger_2)",
                  "broadsoft_ledger_3|Missed Ledger||OpenSubPage(broadsoft_ledger_3)",
                  "broadsoft_ledger_4|Received Ledger||OpenSubPage(broadsoft_ledger_4)"}},
        MenuCase{"BSLedgerListPhone", kBSLedgerList, 0, true, {}},
        MenuCase{"CallFeatureBsft", kCallFeature, 1, true, kCallFeatureBsft},
        MenuCase{"CallFeaturePhone", kCallFeature, 0, true, kCallFeaturePhone},
        MenuCase{"CallFeatureBsftNothingConfigured", kCallFeature, 1, false, kCallFeatureBsft},
        MenuCase{"CallFeaturePhoneNothingConfigured", kCallFeature, 0, false, kCallFeaturePhone}),
    [](const ::testing::TestParamInfo<MenuCase>& info) { return std::string(info.param.name); });

// The forward and DND rows follow the per-line modes; with "BSFTActive" on
// neither row is there whatever the modes.
TEST_F(MenuGeneratorTest, ForwardAndDndRowsFollowThePerLineModes) {
    struct ModeCase {
        int forwardMode;
        int dndMode;
        const char* forward;
        const char* dnd;
    };
    // With all four pairs a row that followed the wrong mode would show: {1, 0} changes only the
    // forward action and {0, 1} only the DND one.
    const ModeCase cases[] = {
        {0, 0, "OpenPage(call_forward_list.xml)", "OpenSubPage(dnd)"},
        {1, 0, "OpenSubPage(call_forward_for_custom)", "OpenSubPage(dnd)"},
        {0, 1, "OpenPage(call_forward_list.xml)", "OpenSubPage(dnd_custom)"},
        {1, 1, "OpenSubPage(call_forward_for_custom)", "OpenSubPage(dnd_custom)"},
    };
    for (const ModeCase& c : cases) {
        configParser_SetConfigInt("ForwardMode", c.forwardMode);
        configParser_SetConfigInt("DndMode", c.dndMode);
        // Each round ends with 1, so the next has to set 0 again before it looks for the two rows.
        configParser_SetConfigInt("BSFTActive", 0);
        const Rows rows = Generate(kCallFeature);
        // Fatal, because rows[0] and rows[4] below would read past the end of a shorter list.
        ASSERT_EQ(rows.size(), 8u) << c.forwardMode << c.dndMode;
        EXPECT_EQ(rows[0], std::string("call_forward|Call Forward|i8|") + c.forward);
        EXPECT_EQ(rows[4], std::string("dnd|DND|i12|") + c.dnd);
        configParser_SetConfigInt("BSFTActive", 1);
        // The same generator answers both halves of a round, so it must look at BSFTActive on each
        // generation and not once at its creation.
        EXPECT_EQ(Generate(kCallFeature), kCallFeatureBsft) << c.forwardMode << c.dndMode;
    }
}

// The switch is compared with 1 and not taken as a truth value: 2 and -1 hide the row just as 0
// does.
TEST_F(MenuGeneratorTest, OnlyOneShowsTheBlacklistRow) {
    for (int value : {0, 1, 2, -1}) {
        configParser_SetConfigInt("HistoryBlackListShowSwitch", value);
        Rows expected{kLocalRow};
        if (value == 1) expected.push_back(kBlacklistRow);
        EXPECT_EQ(Generate(kDirectory), expected) << value;
    }
}

// Names left empty by the configuration read as the fixed ones.
TEST_F(MenuGeneratorTest, UnnamedDirectoriesAndCallLogsGetTheFixedNames) {
    configParser_SetConfigInt("BSFTActive", 1);
    ConfigureEverything();
    // Replaces the file ConfigureEverything wrote before any menu is generated. Both the root and
    // its one item are now without a name.
    WriteFile("/config/data/remote_phonebook_list.xml",
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root_remote_phonebook>\n"
              "\t<item name=\"\" url=\"http://127.0.0.1:9/a.xml\"/>\n</root_remote_phonebook>\n");
    configParser_SetConfigString("LDAPName", "");
    EXPECT_EQ(
        Generate(kDirectory),
        (Rows{kLocalRow, kBlacklistRow,
              "remote_phonebook|Remote Contacts|i1|OpenDirectoryPage(remote_contact_list.xml)",
              kBroadSoftRow, "ldap_phonebook|LDAP|i3|OpenDirectoryPage(ldpa_contact_list.xml)"}));
    // The made-up name ends in the item's own number, 1 here, where the nameless third item of
    // kRemoteRows gets 3.
    EXPECT_EQ(Generate(kRemoteList),
              Rows{"remote_phonebook_1|Remote Phonkbook 1||OpenSubPage(remote_phonebook_1)"});
    // A call log list without a name is not configured, so it has no row.
    NS_LEDGER::CBSLedgerModel* ledger = NS_LEDGER::CBSLedgerModel::GetInstance();
    // Indexes count from 0 and row ids from 1, so index 1 is the Placed Ledger list,
    // broadsoft_ledger_2. A copy is changed and then handed back through SetConfigDataByIndex.
    BroadSoftConfigItem unnamed = *ledger->GetConfigDataByIndex(1);
    unnamed.displayName.clear();
    ledger->SetConfigDataByIndex(1, unnamed);
    ledger->SetBSLedgerDisplayName("Server Calls");
    EXPECT_EQ(Generate(kLedger),
              (Rows{kLocalLedgerRow,
                    "broadsoft_ledger|Server Calls|i6|OpenLedgerPage(broadsoft_ledger_list.xml)"}));
    // Generating the call log menu has also retitled the page its row opens, which started as
    // Broadsoft Ledger.
    EXPECT_EQ(Title(kBSLedgerList), "Server Calls");
    // The remaining lists keep their numbers: 2 is left out and the ids do not close up, so an id
    // goes on naming the same list.
    EXPECT_EQ(Generate(kBSLedgerList),
              (Rows{"broadsoft_ledger_1|All Ledger||OpenSubPage(broadsoft_ledger_1)",
                    "broadsoft_ledger_3|Missed Ledger||OpenSubPage(broadsoft_ledger_3)",
                    "broadsoft_ledger_4|Received Ledger||OpenSubPage(broadsoft_ledger_4)"}));
}

struct ConcreteCase {
    const char* action;
    bool broadSoftLedger;
    // Empty where the action has no concrete form; such a case has no title to check either.
    const char* concrete;
    const char* title;
};

TEST_F(MenuGeneratorTest, ConcreteActionsAndTheirTitles) {
    // The ledger pair shows the choice: with the local call log alone the answer is its page
    // itself, and with BroadSoft the menu that offers both. The argument is compared with its
    // case, so Directory finds nothing, and neither does an empty argument or an action with a
    // bracket missing.
    const ConcreteCase cases[] = {
        {"OpenDynamic(directory)", false, kDirectory, "Directory"},
        // Only the argument counts.
        {"OpenMenu(directory)", false, kDirectory, "Directory"},
        {"OpenDynamic(ledger)", false, kLocalLedger, "Local Ledger"},
        {"OpenDynamic(ledger)", true, kLedger, "Ledger"},
        {"OpenDynamic(other)", true, "", ""},
        {"OpenDynamic(Directory)", false, "", ""},
        {"OpenDynamic()", false, "", ""},
        {"OpenDynamic", false, "", ""},
        {"OpenDynamic(directory", false, "", ""},
        {"", false, "", ""},
    };
    for (const ConcreteCase& c : cases) {
        // The XSI keys set by an earlier case stay in the configuration, so this value is what
        // switches the BroadSoft call logs off again.
        configParser_SetConfigInt("BSFTActive", c.broadSoftLedger ? 1 : 0);
        if (c.broadSoftLedger) {
            ConfigureBroadSoft();
            // The model may exist already when the keys are set, so it is told to read the
            // configuration again.
            ASSERT_TRUE(NS_LEDGER::CBSLedgerModel::GetInstance()->ReloadBSLedgerConfig());
        }
        // Clears what the generator's start or an earlier case left. Without it kLocalLedger would
        // pass on its start title, and the second directory case on the title set by the first,
        // even if Dynamic2Concrete set none.
        if (*c.concrete != '\0') NS_MENU::CMenuTitleManager::GetInstance()->RemoveTitle(c.concrete);
        EXPECT_EQ(Gen()->Dynamic2Concrete(c.action), c.concrete) << c.action;
        if (*c.concrete != '\0') {
            EXPECT_EQ(Title(c.concrete), c.title) << c.action;
        }
    }
}

// A caller copies what it needs from an answer before it asks again: the
// next generation frees the rows of the last one.
TEST_F(MenuGeneratorTest, EachGenerationReplacesTheRowsOfTheLast) {
    MenuItemListData first;
    ASSERT_TRUE(Gen()->GetMenuListByClickAction(&first, kLedger));
    Rows copy;
    // Copied now because the second call frees these rows. The list first points to stays, but it
    // is emptied and filled with other rows.
    for (const MenuItemData* row : *first.m_pMenuItemList) copy.push_back(row->m_strIdName);
    MenuItemListData second;
    ASSERT_TRUE(Gen()->GetMenuListByClickAction(&second, kLdapList));
    EXPECT_EQ(copy, Rows{"local_ledger"});
    // Both answers name the generator's one list, which now holds the LDAP row.
    ASSERT_EQ(second.m_pMenuItemList, first.m_pMenuItemList);
    ASSERT_EQ(second.m_pMenuItemList->size(), 1u);
    EXPECT_EQ(second.m_pMenuItemList->front()->m_strIdName, "ldap");

    // An action the generator does not build still frees the last rows, and
    // leaves the answer's rows as they were.
    MenuItemList callers;
    MenuItemListData kept;
    // Starts out with the caller's own list, so that a pointer left alone can be told from null
    // and from the generator's list.
    kept.m_pMenuItemList = &callers;
    // The result tells whether the answer has a list, not whether one was built: this action gives
    // true here because the caller brought a list, and false below where the pointer is null.
    EXPECT_TRUE(Gen()->GetMenuListByClickAction(&kept, "OpenMenu(other.xml)"));
    EXPECT_EQ(kept.m_strClickAction, "OpenMenu(other.xml)");
    EXPECT_EQ(kept.m_pMenuItemList, &callers);
    EXPECT_TRUE(second.m_pMenuItemList->empty());
    MenuItemListData none;
    EXPECT_FALSE(Gen()->GetMenuListByClickAction(&none, "OpenMenu(other.xml)"));
    EXPECT_EQ(none.m_pMenuItemList, nullptr);
    // A null answer or an empty action is turned down before anything is written, so none still
    // carries the action of the call before.
    EXPECT_FALSE(Gen()->GetMenuListByClickAction(nullptr, kLedger));
    EXPECT_FALSE(Gen()->GetMenuListByClickAction(&none, ""));
    EXPECT_EQ(none.m_strClickAction, "OpenMenu(other.xml)");
}

TEST_F(MenuGeneratorTest, LocalGroupRowsAreNumberedFromOne) {
    struct GroupCase {
        int id;
        bool made;
        const char* idName;
    };
    // The number is the id plus one. For the largest int that is 2147483648, which an int cannot
    // hold, so the sum has to be made in a wider type. Negative ids give no row. The smallest int
    // is written as a subtraction because 2147483648 alone does not fit an int before the minus
    // applies.
    const GroupCase cases[] = {{0, true, "local_contact_1"},
                               {6, true, "local_contact_7"},
                               {2147483647, true, "local_contact_2147483648"},
                               {-1, false, ""},
                               {-2147483647 - 1, false, ""}};
    for (const GroupCase& c : cases) {
        ContactGroupSimpleData group;
        group.m_iGroupId = c.id;
        group.m_strDisplayName = "Friends";
        // A new row for each id, so that for a refused one the empty fields show that nothing was
        // written.
        MenuItemData row;
        EXPECT_EQ(Gen()->MyLocalGroup2Menu(&row, group), c.made) << c.id;
        EXPECT_EQ(row.m_strIdName, c.idName) << c.id;
        EXPECT_EQ(row.m_strDisplayName, c.made ? "Friends" : "") << c.id;
        EXPECT_EQ(row.m_strClickAction, c.made ? "OpenSubPage(" + std::string(c.idName) + ")" : "")
            << c.id;
    }
    EXPECT_FALSE(Gen()->MyLocalGroup2Menu(nullptr, ContactGroupSimpleData()));
}

TEST_F(MenuGeneratorTest, ReleasingFreesTheRowsAndTheNextInstanceStartsAgain) {
    MenuItemListData answer;
    ASSERT_TRUE(Gen()->GetMenuListByClickAction(&answer, kCallFeature));
    // Marks the old instance with a disabled menu, so that the check at the end can tell a new one
    // from it.
    ASSERT_TRUE(Gen()->MyRemoveDynamicMenu(kCallFeature));
    CMenuGenerator::ReleaseInstance();
    // The second release finds no instance and must do nothing. The rows in answer went with the
    // first one, so answer is not read again.
    CMenuGenerator::ReleaseInstance();
    // Gen() makes a new generator here, and its entries start enabled whatever was removed from
    // the old one.
    EXPECT_TRUE(Gen()->MayDynamicCreate(kCallFeature));
}

}  // namespace
