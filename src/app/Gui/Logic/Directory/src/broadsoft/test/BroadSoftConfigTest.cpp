// The configured-directory table from the configuration keys, its queries,
// the URL helpers and the custom-directory use list.
#include "BroadSoftCatalogue.h"
#include "BroadSoftUrl.h"
#include "BroadSoftTestEnv.h"
#include "configParser.h"
#include "device_testing.h"

using namespace NS_DIRECTORY;
using bsfttest::BroadSoftTest;

namespace {

// Checks how configuration keys become the table of directories and what the table's queries
// answer, with the network off so that no server is needed. The table tests set their keys first,
// since build() reads them when it empties and reloads the model's table. The URL, filter and
// use-list suites further down call static or free functions and need no such fixture. Positions
// in the table count from 0, while click actions and the index of a full URL count from 1.
const char kBase[] =
    "https://xsi.example.com/com.broadsoft.xsi-actions/v2.0/user/4001@example.com/directories/";

class BroadSoftConfig : public BroadSoftTest {
protected:
    void SetUp() override {
        BroadSoftTest::SetUp();
        // Offline: the table is built without a probe, no transfer starts.
        devtest::setNetworkReady(false);
    }
    // Builds the whole table as the initialisation after a probe would.
    CContactBroadSoftModel* build() {
        CContactBroadSoftModel* model = CContactBroadSoftModel::GetInstance();
        // The table is emptied first, so that what a test sees comes from this one load and not
        // from the model's own start.
        model->MyClearConfigVector();
        model->MyLoadDataFromConfig();
        return model;
    }
    // Name and URL of the entries in table order, so that one comparison covers the order, the
    // names and the addresses.
    static std::vector<std::pair<std::string, std::string>> table(CContactBroadSoftModel* model) {
        std::vector<std::pair<std::string, std::string>> out;
        for (int i = 0; i < model->GetTotalConfigurableItemCount(); ++i) {
            out.push_back(
                {model->GetConfigDataByIndex(i)->displayName, model->GetConfigDataByIndex(i)->url});
        }
        return out;
    }
};

}  // namespace

TEST_F(BroadSoftConfig, FixedDirectoriesGiveTheirUrlsAndDefaultNames) {
    setAccount("xsi.example.com", "", "https");
    switchOn({"Group", "Enterprise", "GroupCommon", "EnterpriseCommon", "Personal"});
    // Only Enterprise gets a display name of its own; the other entries show their defaults, such
    // as "G-Common" for GroupCommon.
    setKeys({{"NetworkDirectoryEnterpriseDisplayname", "Company"}});
    CContactBroadSoftModel* model = build();
    const std::string base = kBase;
    // The merged entry comes first and has no server address: the text "All Contact" is both its
    // name and its URL.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"All Contact", "All Contact"},          {"Group", base + "Group"},
        {"Company", base + "Enterprise"},        {"G-Common", base + "GroupCommon"},
        {"E-Common", base + "EnterpriseCommon"}, {"Personal", base + "Personal"},
    };
    EXPECT_EQ(table(model), expected);
    EXPECT_EQ(model->GetBaseUrl(), base);
    EXPECT_TRUE(model->m_bEnterpriseConfigured);
    EXPECT_TRUE(logged("CContactBroadSoftManager::PreLoad()\n"));
}

TEST_F(BroadSoftConfig, PortFollowsTheHostOnlyWhenSet) {
    // 443 is the default port of https and is written all the same; what counts is whether the key
    // is set. An empty port, as in the test before, leaves out the colon too.
    setAccount("xsi.example.com", "443", "https");
    switchOn({"Group"});
    CContactBroadSoftModel* model = build();
    ASSERT_EQ(model->GetTotalConfigurableItemCount(), 2);
    EXPECT_EQ(model->GetConfigDataByIndex(1)->url,
              "https://xsi.example.com:443/com.broadsoft.xsi-actions/v2.0/user/4001@example.com/"
              "directories/Group");
    EXPECT_FALSE(model->m_bEnterpriseConfigured);
}

TEST_F(BroadSoftConfig, UserIdIsOnePathSegment) {
    setAccount("h", "", "http");
    // The blank and the signs "/", "?", "#", "%" and "&" would each end or change the path
    // segment. The "%" is encoded as well, so "e%f" becomes "e%25f" and is not read as an escape.
    // The "@" of a user id such as the one in kBase stays as it is.
    setKeys({{configParser_GetAccountConfigName("AccountBroadsoftXSIUserID", 0), "a b/c?d#e%f&g"}});
    switchOn({"Personal"});
    CContactBroadSoftModel* model = build();
    ASSERT_EQ(model->GetTotalConfigurableItemCount(), 2);
    EXPECT_EQ(model->GetConfigDataByIndex(1)->url,
              "http://h/com.broadsoft.xsi-actions/v2.0/user/a%20b%2Fc%3Fd%23e%25f%26g/directories/"
              "Personal");
}

// Keys that are not enough for a table: the active switch, the host and the scheme are varied, the
// directories stay switched on.
struct IncompleteCase {
    const char* name;
    const char* active;
    const char* host;
    const char* scheme;
    bool built;  // MyLoadDataFromConfig's answer
};

void PrintTo(const IncompleteCase& c, std::ostream* os) { *os << c.name; }

class BroadSoftIncomplete : public BroadSoftConfig,
                            public ::testing::WithParamInterface<IncompleteCase> {};

TEST_P(BroadSoftIncomplete, GivesAnEmptyTable) {
    const IncompleteCase& c = GetParam();
    setAccount(c.host, "", c.scheme);
    setKeys({{"BSFTActive", c.active}});
    switchOn({"Group", "Personal"});
    CContactBroadSoftModel* model = CContactBroadSoftModel::GetInstance();
    model->MyClearConfigVector();
    // The answer does not tell whether entries were made: a missing host or scheme gives true with
    // an empty table, and only an inactive phone book gives false.
    EXPECT_EQ(model->MyLoadDataFromConfig(), c.built);
    EXPECT_EQ(model->GetTotalConfigurableItemCount(), 0);
    EXPECT_FALSE(model->IsBroadSoftPhoneBookConfigured());
    EXPECT_EQ(model->GetConfiguredItemNameInConfigured(0), "");
    // Even the merged entry is missing here, unlike in a table whose directories are merely
    // switched off.
    EXPECT_EQ(model->GetCofigIndexByFullUrl("All Contact"), -1);
}

// Only "1" counts as active, so "2" is refused like "0". The names become part of the test names
// and must be unique, made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Keys, BroadSoftIncomplete,
                         ::testing::Values(IncompleteCase{"off", "0", "h", "http", false},
                                           IncompleteCase{"two", "2", "h", "http", false},
                                           IncompleteCase{"noHost", "1", "", "http", true},
                                           IncompleteCase{"noScheme", "1", "h", "", true}),
                         [](const ::testing::TestParamInfo<IncompleteCase>& info) {
                             return info.param.name;
                         });

TEST_F(BroadSoftConfig, OnlyPersonalSwitchedOn) {
    setAccount("xsi.example.com", "", "https");
    switchOn({"Personal"});
    CContactBroadSoftModel* model = build();
    EXPECT_EQ(model->GetTotalConfigurableItemCount(), 2);
    EXPECT_TRUE(model->IsBroadSoftPhoneBookConfigured());
    EXPECT_TRUE(logged("BroadSoft, has configred!\n"));
    EXPECT_EQ(model->GetConfiguredItemNameInConfigured(0), "All Contact");
    EXPECT_EQ(model->GetConfiguredItemNameInConfigured(1), "Personal");
    EXPECT_EQ(model->GetConfiguredItemNameInConfigured(2), "");
    std::list<std::string> names, urls;
    EXPECT_TRUE(model->GetConfiguredList(&names));
    // The list of names includes the merged entry, the list of URLs leaves it out. The search of
    // the merged list hands these URLs to ReCreatAllContactList as its sources, so the merged
    // entry must not be among them.
    EXPECT_TRUE(model->GetConfigureUrlList(&urls));
    EXPECT_EQ(names, (std::list<std::string>{"All Contact", "Personal"}));
    EXPECT_EQ(urls, (std::list<std::string>{std::string(kBase) + "Personal"}));
    // A null list is answered with false.
    EXPECT_FALSE(model->GetConfiguredList(nullptr));
    EXPECT_FALSE(model->GetConfigureUrlList(nullptr));
}

TEST_F(BroadSoftConfig, EverySwitchOffLeavesOnlyTheMergedEntry) {
    setAccount("xsi.example.com", "", "https");
    // A switch set to "2" is off, just like "0".
    setKeys({{"BsftGroup", "2"}, {"BsftPersonal", "0"}});
    CContactBroadSoftModel* model = build();
    EXPECT_EQ(model->GetTotalConfigurableItemCount(), 1);
    // The merged entry alone does not make a configured phone book, though position 0 is a valid
    // entry.
    EXPECT_FALSE(model->IsBroadSoftPhoneBookConfigured());
    EXPECT_TRUE(model->IsItemConfigured(0));
    EXPECT_FALSE(model->IsItemConfigured(1));
    EXPECT_FALSE(model->IsItemConfigured(-1));
}

TEST_F(BroadSoftConfig, TableQueriesStayInsideTheTable) {
    setAccount("xsi.example.com", "", "https");
    switchOn({"Group", "Personal"});
    CContactBroadSoftModel* model = build();
    EXPECT_EQ(model->GetConfigDataByIndex(-1), nullptr);
    // The entries are the merged one, Group and Personal at positions 0 to 2, so 3 is the first
    // position outside.
    EXPECT_EQ(model->GetConfigDataByIndex(3), nullptr);
    EXPECT_EQ(model->GetConfiguredItemName(3), "");
    EXPECT_EQ(model->GetConfiguredItemName(1), "Group");
    const std::string group = std::string(kBase) + "Group";
    EXPECT_TRUE(model->IsItemConfigured(group));
    // The lookup compares the whole URL and does not cut paging parameters; GetCofigIndexByFullUrl
    // is the query that accepts them.
    EXPECT_FALSE(model->IsItemConfigured(group + "?start=1"));
    // The pointers are compared, so both lookups must give the same entry of the table and not a
    // copy.
    EXPECT_EQ(model->GetConfigDataByUrl(group), model->GetConfigDataByIndex(1));
    EXPECT_EQ(model->GetConfigDataByUrl("x"), nullptr);

    BroadSoftConfigItem item;
    item.displayName = "Team";
    item.url = "u";
    // Replaces the entry in place: the count stays at 3.
    model->SetConfigDataByIndex(1, item);
    EXPECT_EQ(model->GetConfiguredItemName(1), "Team");
    model->SetConfigDataByIndex(7, item);  // no such entry: nothing happens
    EXPECT_EQ(model->GetTotalConfigurableItemCount(), 3);
    EXPECT_TRUE(model->MyClearConfigVector());
    EXPECT_EQ(model->GetTotalConfigurableItemCount(), 0);
}

TEST_F(BroadSoftConfig, ClickActionsNameEntriesByTheirNumber) {
    setAccount("xsi.example.com", "", "https");
    setKeys({{"BsftCustom", "1"},
             {"BsftCustomListUse", "Team"},
             {"BsftCustomListAll", "Team"},
             {"BsftCustomListStatus", "3"}});
    switchOn({"Group", "Personal"});
    CContactBroadSoftModel* model = build();
    // The numbers in the actions count from 1: 1 is the merged entry, 2 Group, 3 Personal and 4
    // the custom "Team". Number 2 therefore reads position 1 of the table.
    ASSERT_EQ(model->GetTotalConfigurableItemCount(), 4);
    EXPECT_EQ(model->GetCofigUrl("OpenSubPage(broadsoft_phonebook_2)"),
              std::string(kBase) + "Group");
    // Numbers past the end and 0, which lies before the first entry, give an empty URL.
    EXPECT_EQ(model->GetCofigUrl("OpenSubPage(broadsoft_phonebook_9)"), "");
    EXPECT_EQ(model->GetCofigUrl("OpenSubPage(broadsoft_phonebook_0)"), "");
    EXPECT_TRUE(model->IsPersonalV2("OpenSubPage(broadsoft_phonebook_3)"));
    EXPECT_FALSE(model->IsPersonalV2("OpenSubPage(broadsoft_phonebook_2)"));
    EXPECT_TRUE(model->IsCustomContact("OpenSubPage(broadsoft_phonebook_4)"));
    EXPECT_FALSE(model->IsCustomContact("OpenSubPage(broadsoft_phonebook_3)"));
    // 5 is one past the last entry and must give false, not a read outside the table.
    EXPECT_FALSE(model->IsCustomContact("OpenSubPage(broadsoft_phonebook_5)"));
}

TEST_F(BroadSoftConfig, IndexOfAFullUrlCountsEveryEntry) {
    setAccount("xsi.example.com", "", "https");
    setKeys({{"BsftCustom", "1"},
             {"BsftCustomListUse", "c1,c2,c3,c4,c5"},
             {"BsftCustomListAll", "c1,c2,c3,c4,c5"},
             {"BsftCustomListStatus", "3"}});
    switchOn({"Group", "Enterprise", "Personal"});
    CContactBroadSoftModel* model = build();
    // One merged entry, three fixed and five custom ones. Counted from 1, Group is 2, Enterprise
    // 3, Personal 4 and c1 to c5 are 5 to 9.
    ASSERT_EQ(model->GetTotalConfigurableItemCount(), 9);
    const std::string base = kBase;
    // The paging parameters are ignored, so the URL of a later page still finds its directory.
    EXPECT_EQ(model->GetCofigIndexByFullUrl(base + "Group?start=51&results=50"), 2);
    EXPECT_EQ(model->GetCofigIndexByFullUrl("All Contact"), 1);
    EXPECT_EQ(model->GetCofigIndexByFullUrl(base + "CustomContact/c3"), 7);
    // The custom directories past the seventh entry have their index too.
    EXPECT_EQ(model->GetCofigIndexByFullUrl(base + "CustomContact/c4?start=51&results=50"), 8);
    EXPECT_EQ(model->GetCofigIndexByFullUrl(base + "CustomContact/c5"), 9);
    EXPECT_EQ(model->GetCofigIndexByFullUrl(base + "CustomContact/c6"), -1);
    // "Groups" begins with the whole URL of Group and must still not match it: a comparison of the
    // beginnings alone would give 2.
    EXPECT_EQ(model->GetCofigIndexByFullUrl(base + "Groups"), -1);
}

TEST_F(BroadSoftConfig, KnownUseListAddsCustomEntriesWithoutTheServer) {
    setAccount("xsi.example.com", "", "https");
    setKeys({{"BsftCustom", "1"},
             {"BsftCustomListUse", "Sales,,Tech Team/2"},
             {"BsftCustomListAll", "Sales,Tech Team/2,Other"},
             {"BsftCustomListStatus", "3"}});
    CContactBroadSoftModel* model = build();
    const std::string base = kBase;
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"All Contact", "All Contact"},
        {"Sales", base + "CustomContact/Sales"},
        {"Tech Team/2", base + "CustomContact/Tech%20Team%2F2"},
    };
    EXPECT_EQ(table(model), expected);
    // Building the entries from the remembered lists leaves the status as it was.
    EXPECT_EQ(configParser_GetConfigInt("BsftCustomListStatus"), 3);
}

TEST_F(BroadSoftConfig, LoadingStatusOfAnEarlierRunDoesNotBlockTheEntries) {
    setAccount("xsi.example.com", "", "https");
    // The status says that a catalogue is loading, but no request is under way. The remembered use
    // list must give its entry all the same, or the directory would stay away while the phone is
    // offline.
    setKeys({{"BsftCustom", "1"},
             {"BsftCustomListUse", "Sales"},
             {"BsftCustomListAll", "Sales"},
             {"BsftCustomListStatus", "2"}});
    CContactBroadSoftModel* model = build();
    ASSERT_EQ(model->GetTotalConfigurableItemCount(), 2);
    EXPECT_EQ(model->GetConfiguredItemName(1), "Sales");
}

TEST_F(BroadSoftConfig, CustomSwitchOffAddsNoCustomEntry) {
    setAccount("xsi.example.com", "", "https");
    // The switch outranks the remembered lists: they are complete and still add nothing, so only
    // the merged entry is left.
    setKeys({{"BsftCustom", "0"},
             {"BsftCustomListUse", "Sales"},
             {"BsftCustomListAll", "Sales"},
             {"BsftCustomListStatus", "3"}});
    CContactBroadSoftModel* model = build();
    EXPECT_EQ(model->GetTotalConfigurableItemCount(), 1);
}

TEST_F(BroadSoftConfig, CustomListKeysAreClearedAndReset) {
    setKeys({{"BsftCustomListUse", "a"},
             {"BsftCustomListAll", "a,b"},
             {"BsftCustomListStatus", "4"},
             {"BsftCustomListFailReason", "Load Fail"}});
    CContactBroadSoftModel* model = CContactBroadSoftModel::GetInstance();
    // With false only the list of the server's names is emptied and the use list stays; with true
    // the use list goes too.
    model->ClearCustomList(false);
    EXPECT_EQ(configParser_GetConfigString("BsftCustomListAll"), "");
    EXPECT_EQ(configParser_GetConfigString("BsftCustomListUse"), "a");
    model->ClearCustomList(true);
    EXPECT_EQ(configParser_GetConfigString("BsftCustomListUse"), "");
    // Takes the status back to 0 and drops the reason of the last failure with it, so that no old
    // reason stands beside a fresh status.
    model->ResetCustomListStatus();
    EXPECT_EQ(configParser_GetConfigInt("BsftCustomListStatus"), 0);
    EXPECT_EQ(configParser_GetConfigString("BsftCustomListFailReason"), "");
}

struct FilterCase {
    const char* url;
    const char* filtered;
};

// The cases have no name, so the URL identifies them in a failure message.
void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.url; }

class BroadSoftFilter : public ::testing::TestWithParam<FilterCase> {};

TEST_P(BroadSoftFilter, CutsBeforeThePagingParameters) {
    std::string url = GetParam().url;
    CContactBroadSoftModel::FilterParameters(url);
    EXPECT_EQ(url, GetParam().filtered);
}

INSTANTIATE_TEST_SUITE_P(
    Urls, BroadSoftFilter,
    ::testing::Values(FilterCase{"http://h/d/Group?start=51&results=50", "http://h/d/Group"},
                      FilterCase{"http://h/d/Group?lastName=*a*/i&start=51&results=50",
                                 "http://h/d/Group?lastName=*a*/i"},
                      FilterCase{"http://h/d/Group?lastName=*a*/i",
                                 "http://h/d/Group?lastName=*a*/i"},
                      FilterCase{"http://h/d/Group", "http://h/d/Group"}, FilterCase{"", ""}));

// A segment of dots alone would be taken for "this folder" or "the parent"
// on the way: its dots are escaped, every other dot stays.
TEST(BroadSoftUrl, DotSegmentsAreEscapedWhole) {
    // Only the exact segments "." and ".." are special. "..." and ".a" keep their dots, since a
    // dot is an unreserved character, and an empty text stays empty.
    const std::pair<const char*, const char*> cases[] = {
        {".", "%2E"}, {"..", "%2E%2E"}, {"...", "..."}, {"a.b", "a.b"}, {".a", ".a"}, {"", ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(BsftEncodePathSegment(c.first), c.second) << c.first;
        // The URL of a personal entry must use the same escaping, or an entry named ".." would
        // address the parent folder. An empty name leaves just the closing "/".
        EXPECT_EQ(CContactBroadSoftModel::MyPersonalEntryUrl("http://h/P", c.first),
                  std::string("http://h/P/") + c.second)
            << c.first;
    }
}

TEST(BroadSoftUrl, AddUrlParameterWritesTheQuery) {
    std::string url = "http://h/d/Group";
    // The first parameter finds no "?" in the URL and brings it; the second finds one and is
    // joined with "&".
    CContactBroadSoftModel::AddUrlParameter(url, "start", "51", false, true);
    CContactBroadSoftModel::AddUrlParameter(url, "results", "50", false, true);
    EXPECT_EQ(url, "http://h/d/Group?start=51&results=50");
    std::string search = "http://h/d/Group";
    CContactBroadSoftModel::AddUrlParameter(search, "firstName", "ann", true, false);
    EXPECT_EQ(search, "http://h/d/Group?firstName=*ann*/i");
    std::string empty;
    // An empty URL stays empty, so that no query without an address comes about.
    CContactBroadSoftModel::AddUrlParameter(empty, "start", "1", false, true);
    EXPECT_EQ(empty, "");
    // Switched off, the mode writes nothing rather than "False"; switched on, it is an exact
    // parameter and therefore has no "/i".
    CContactBroadSoftModel::SetSearchCriteriaModeOr(search, false);
    EXPECT_EQ(search, "http://h/d/Group?firstName=*ann*/i");
    CContactBroadSoftModel::SetSearchCriteriaModeOr(search, true);
    EXPECT_EQ(search, "http://h/d/Group?firstName=*ann*/i&searchCriteriaModeOr=True");
}

TEST(BroadSoftUrl, DirectoryKindsByTheirUrl) {
    EXPECT_TRUE(CContactBroadSoftModel::IsPersonal("http://h/directories/Personal"));
    // The kind is recognised whatever the case of its letters.
    EXPECT_TRUE(CContactBroadSoftModel::IsPersonal("http://h/directories/PERSONAL"));
    EXPECT_FALSE(CContactBroadSoftModel::IsPersonal("http://h/directories/Group"));
    EXPECT_TRUE(CContactBroadSoftModel::IsCommonDir("http://h/directories/GroupCommon"));
    EXPECT_TRUE(CContactBroadSoftModel::IsCommonDir("http://h/directories/EnterpriseCommon"));
    // "Enterprise" is the beginning of "EnterpriseCommon", so the test for common directories must
    // depend on the ending.
    EXPECT_FALSE(CContactBroadSoftModel::IsCommonDir("http://h/directories/Enterprise"));
    EXPECT_TRUE(CContactBroadSoftModel::IsV1_0("http://h/xsi-actions/V1.0/user/u/Personal"));
    EXPECT_FALSE(CContactBroadSoftModel::IsV1_0("http://h/xsi-actions/v2.0/user/u/Personal"));
}

// One reconciliation: the names the server lists, in its order, the remembered use list, and the
// two lists expected from them.
struct UseListCase {
    const char* name;
    std::list<std::string> server;
    const char* use;
    const char* expectedUse;
    const char* expectedAll;
};

void PrintTo(const UseListCase& c, std::ostream* os) { *os << c.name; }

class BroadSoftUseList : public ::testing::TestWithParam<UseListCase> {};

TEST_P(BroadSoftUseList, FollowsTheServersCatalogue) {
    const UseListCase& c = GetParam();
    std::string all;
    // The new use list is the return value; the server's names, joined with commas, come back
    // through the pointer.
    EXPECT_EQ(BsftReconcileUseList(c.server, c.use, &all), c.expectedUse);
    EXPECT_EQ(all, c.expectedAll);
}

// An empty use list takes the first five names, so "f" appears only in the full list. A use list
// that is set is only filtered: "b,x" gives "b" and is not filled up to five, and "c,a" keeps its
// own order. "Sal" is compared as a whole name, does not match "Sales" and leaves the list empty,
// with no return to the first five.
INSTANTIATE_TEST_SUITE_P(
    Catalogues, BroadSoftUseList,
    ::testing::Values(UseListCase{"sixWithoutUseListTakesFive",
                                  {"a", "b", "c", "d", "e", "f"},
                                  "",
                                  "a,b,c,d,e",
                                  "a,b,c,d,e,f"},
                      UseListCase{"fewerThanFiveTakesAll", {"a", "b"}, "", "a,b", "a,b"},
                      UseListCase{"goneNameDropsOut", {"a", "b", "c"}, "b,x", "b", "a,b,c"},
                      UseListCase{"keptInItsOwnOrder", {"a", "b", "c"}, "c,a", "c,a", "a,b,c"},
                      UseListCase{
                          "partOfALongerNameIsNoName", {"Sales", "Tech"}, "Sal", "", "Sales,Tech"},
                      UseListCase{"emptyNamesSkipped", {"a", "", "b"}, "", "a,b", "a,b"},
                      UseListCase{"nothingOnTheServer", {}, "a", "", ""}),
    [](const ::testing::TestParamInfo<UseListCase>& info) { return info.param.name; });
