// The custom-directory catalogue: fetched from the server when the use list
// is not known, remembered in the configuration, and the entries it adds.
#include "BroadSoftTestEnv.h"
#include "XsiPages.h"
#include "configParser.h"

using namespace NS_DIRECTORY;
using bsfttest::BroadSoftTest;
using bsfttest::catalogue;
using bsfttest::customPage;
using bsfttest::namePage;
using bsfttest::peoplePage;

namespace {

// Runs the model against a fixture server and checks the way from the catalogue reply to the
// remembered name lists, the table entries and the downloads that follow. The fixture switches on
// Group and the custom directories; a test adds its keys and replies before it gets the model,
// since the model's start already works with them. settle() then lets the transfers and their
// handling run out before the results are read.
typedef std::vector<std::string> Strings;

class BroadSoftCatalogue : public BroadSoftTest {
protected:
    void SetUp() override {
        BroadSoftTest::SetUp();
        startServer();
        switchOn({"Group"});
        setKeys({{"BsftCustom", "1"}});
        serve("Personal", namePage("Personal", "P", 1, 50, 0));
        serve("Group", peoplePage("Group", 1, 50, 2));
    }
    // Display names in table order, with the merged "All Contact" entry at position 0.
    static Strings names(CContactBroadSoftModel* model) {
        Strings out;
        for (int i = 0; i < model->GetTotalConfigurableItemCount(); ++i) {
            out.push_back(model->GetConfiguredItemName(i));
        }
        return out;
    }
    static std::string key(const char* name) { return configParser_GetConfigString(name); }
    // The catalogue comes from a rule: its path is also the folder of the
    // custom directories' files.
    void serveBody(const std::string& word, const std::string& content) {
        phonetest::FixtureRule rule;
        rule.withBody(content);
        serveRule(word, rule);
    }
};

}  // namespace

TEST_F(BroadSoftCatalogue, UnknownUseListFetchesTheCatalogueFirst) {
    serveBody("CustomContact", catalogue("A,B,C,D,Tech Team,F"));
    // "F" gets no page: it is the sixth name, and with no use list set only the first five are
    // taken into use.
    for (const char* word : {"CustomContact/A", "CustomContact/B", "CustomContact/C",
                             "CustomContact/D", "CustomContact/Tech Team"}) {
        serve(word, customPage(1, 50, 1));
    }
    CContactBroadSoftModel* model = CContactBroadSoftModel::GetInstance();
    // After the probe only the catalogue is asked for.
    ASSERT_TRUE(orl::pumpUntil(
        [] { return configParser_GetConfigInt("BsftCustomListStatus") == 2; }, 20000));
    EXPECT_EQ(model->GetCurrentUrl(), xsiUrl("CustomContact"));
    // The transfers are finished here, yet Group has had no request. The directories are asked for
    // during settle(), once the catalogue has been handled.
    ASSERT_TRUE(TaskAction_WaitIdle(30000));
    EXPECT_TRUE(requestsFor("Group").empty());
    EXPECT_EQ(requestsFor("CustomContact").size(), 1u);
    settle();

    EXPECT_EQ(key("BsftCustomListAll"), "A,B,C,D,Tech Team,F");
    // With the merged entry and Group in front, the five names make seven entries, so "Tech Team"
    // stands at position 6. Its name keeps the blank, its URL has "%20".
    EXPECT_EQ(key("BsftCustomListUse"), "A,B,C,D,Tech Team");
    EXPECT_EQ(configParser_GetConfigInt("BsftCustomListStatus"), 3);
    EXPECT_EQ(key("BsftCustomListFailReason"), "");
    EXPECT_EQ(names(model), (Strings{"All Contact", "Group", "A", "B", "C", "D", "Tech Team"}));
    EXPECT_EQ(model->GetConfigDataByIndex(6)->url, xsiUrl("CustomContact/Tech%20Team"));
    // Every directory then downloads, the custom ones included.
    EXPECT_EQ(requestsFor("Group").size(), 1u);
    EXPECT_EQ(requestsFor("CustomContact/Tech%20Team").size(), 1u);
    const CContactBroadSoftModel::ListItemData* list =
        model->MyFindItemData(xsiUrl("CustomContact/Tech%20Team"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(bsfttest::describeList(list), Strings{"C:Cl0001,Cf0001:3001"});
    // The seventh entry's pages are broadcast with its own index.
    bool seen = false;
    // Results count entries from 1, so position 6 is index 7 here.
    for (const bsfttest::Result& r : results()) seen = seen || (r.index == 7 && r.lParam == 1);
    EXPECT_TRUE(seen);
}

TEST_F(BroadSoftCatalogue, UseListKeepsOnlyDirectoriesTheServerStillHas) {
    // "Gone" is in the use list but not in the catalogue, "B" is in both. "A" is on the server
    // only and must not slip into a use list that is already set.
    setKeys({{"BsftCustomListUse", "Gone,B"}});
    serveBody("CustomContact", catalogue("A,B"));
    serve("CustomContact/B", customPage(1, 50, 1));
    CContactBroadSoftModel* model = CContactBroadSoftModel::GetInstance();
    settle();
    EXPECT_EQ(key("BsftCustomListUse"), "B");
    EXPECT_EQ(key("BsftCustomListAll"), "A,B");
    EXPECT_EQ(names(model), (Strings{"All Contact", "Group", "B"}));
    EXPECT_TRUE(requestsFor("CustomContact/Gone").empty());
}

// One bad catalogue reply and the reason it must leave. The status is 0 where the case is not
// about an HTTP error.
struct FailureCase {
    const char* name;
    int status;
    bool otherUser;
    const char* body;
    const char* reason;
};

// Lets GoogleTest print the case by its name instead of the bytes of the struct.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class BroadSoftCatalogueFailure : public BroadSoftCatalogue,
                                  public ::testing::WithParamInterface<FailureCase> {};

TEST_P(BroadSoftCatalogueFailure, LeavesTheReasonAndTheFixedDirectories) {
    const FailureCase& c = GetParam();
    phonetest::FixtureRule rule;
    rule.status = c.status;
    // The rule now expects credentials of its own, which gives the "auth error" case.
    if (c.otherUser) {
        rule.user = "someone";
        rule.password = "else";
    }
    rule.withBody(c.body);
    serveRule("CustomContact", rule);
    CContactBroadSoftModel* model = CContactBroadSoftModel::GetInstance();
    settle();
    EXPECT_EQ(configParser_GetConfigInt("BsftCustomListStatus"), 4);
    // The reason is a stored text and is compared letter by letter, its spelling included.
    EXPECT_EQ(key("BsftCustomListFailReason"), c.reason);
    EXPECT_EQ(names(model), (Strings{"All Contact", "Group"}));
    // A failed catalogue must not hold up the fixed directories: Group still has its two rows.
    EXPECT_EQ(model->MyFindItemData(xsiUrl("Group"))->items.size(), 2u);
    // The catalogue itself is never broadcast.
    for (const bsfttest::Result& r : results()) EXPECT_NE(r.url, xsiUrl("CustomContact"));
}

// "notACatalogue" is well-formed XML with another root, while "cutShort" ends inside an element
// and does not parse at all; both must end in the same reason.
INSTANTIATE_TEST_SUITE_P(
    Replies, BroadSoftCatalogueFailure,
    ::testing::Values(FailureCase{"refused", 0, true, "", "auth error"},
                      FailureCase{"missing", 404, false, "", "Load Fail"},
                      FailureCase{"notACatalogue", 0, false, "<Directory/>", "Prase Fail"},
                      FailureCase{"cutShort", 0, false, "<CustomContact><directory><name>A",
                                  "Prase Fail"}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

TEST_F(BroadSoftCatalogue, LoadingStatusOfAnEarlierRunDoesNotBlockTheCatalogue) {
    // Status 2 stands for a catalogue on its way, as the first test sees it. Here it is only a
    // remembered value with no transfer behind it, so the catalogue must still be asked for, once,
    // and end at 3.
    setKeys({{"BsftCustomListStatus", "2"}});
    serveBody("CustomContact", catalogue("A"));
    serve("CustomContact/A", customPage(1, 50, 2));
    CContactBroadSoftModel* model = CContactBroadSoftModel::GetInstance();
    settle();
    EXPECT_EQ(requestsFor("CustomContact").size(), 1u);
    EXPECT_EQ(configParser_GetConfigInt("BsftCustomListStatus"), 3);
    EXPECT_EQ(names(model), (Strings{"All Contact", "Group", "A"}));
}

TEST_F(BroadSoftCatalogue, ReloadWhileTheCatalogueIsOnItsWayWaitsForIt) {
    serveBody("CustomContact", catalogue("A"));
    serve("CustomContact/A", customPage(1, 50, 2));
    CContactBroadSoftModel* model = CContactBroadSoftModel::GetInstance();
    // Waiting for status 2 places the reload between the request and the handling of its reply.
    ASSERT_TRUE(orl::pumpUntil(
        [] { return configParser_GetConfigInt("BsftCustomListStatus") == 2; }, 20000));
    ASSERT_EQ(model->ReloadConfigure(true), 0);
    settle();
    // A second request would mean that the reload had started the catalogue over instead of
    // waiting.
    EXPECT_EQ(requestsFor("CustomContact").size(), 1u);
    EXPECT_EQ(names(model), (Strings{"All Contact", "Group", "A"}));
    EXPECT_EQ(model->MyFindItemData(xsiUrl("CustomContact/A"))->items.size(), 2u);
    EXPECT_EQ(model->MyFindItemData(xsiUrl("Group"))->items.size(), 2u);
}
