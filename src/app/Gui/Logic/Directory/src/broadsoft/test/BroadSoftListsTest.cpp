// The page query of the UI: its result codes, the rows of one directory and
// of the merged "All Contact" list.
#include "BroadSoftTestEnv.h"
#include "XsiPages.h"
#include "device_testing.h"
#include "talkCallOut.h"

using namespace NS_DIRECTORY;
using bsfttest::BroadSoftTest;
using bsfttest::namePage;
using bsfttest::peoplePage;

namespace {

typedef std::vector<std::string> Strings;

// The digit is the entry's number in the directory table counted from 1, with the merged list
// first. The model's own table index counts from 0, so kGroup is number 2 here but index 1 in
// GetConfigDataByIndex.
const char kAll[] = "OpenSubPage(broadsoft_phonebook_1)";
const char kGroup[] = "OpenSubPage(broadsoft_phonebook_2)";
const char kEnterprise[] = "OpenSubPage(broadsoft_phonebook_3)";
const char kPersonal[] = "OpenSubPage(broadsoft_phonebook_4)";

// Each test starts with a table of four entries, a probe that has failed and no rows, so the first
// query of a directory is what starts its download.
class BroadSoftLists : public BroadSoftTest {
protected:
    void SetUp() override {
        BroadSoftTest::SetUp();
        startServer();
        switchOn({"Group", "Enterprise", "Personal"});
        // The probe fails: nothing downloads until the UI asks.
        failOnce("Personal", 503);
        // Ten Personal names P0001 to P0010, 15 Group people with numbers from 1001, and three
        // Enterprise people with numbers from 5001. The different sizes and number ranges let a
        // test tell from a total or a number which directory a row came from.
        serve("Personal", namePage("Personal", "P", 1, 50, 10));
        serve("Group", peoplePage("Group", 1, 50, 15));
        serve("Enterprise", peoplePage("Enterprise", 1, 50, 3, 5000));
        model = CContactBroadSoftModel::GetInstance();
        // Lets the probe run into its 503 before the test begins. That uses up the single failure,
        // so the next request for Personal gets the page.
        settle();
        ASSERT_FALSE(model->IsServerReady());
        // The merged list counts as an entry too: one plus the three directories switched on.
        ASSERT_EQ(model->GetTotalConfigurableItemCount(), 4);
        orl::clearNotifications();
    }
    int query(const char* clickAction, ContactBroadSoftListData* page, bool clearCache = false,
              bool search = false) {
        // The row argument is a default item, so a query with search set carries nothing to search
        // for.
        return model->GetContactListByClickAction(page, clickAction, ContactBroadSoftItemData(),
                                                  clearCache, search);
    }
    // Asks for a directory until its rows come (start download, result, rows).
    void load(const char* clickAction) {
        // Works once per directory and not for kAll: a directory already loaded, or the merged
        // list, answers BSFT_PAGE_FILLED at once and fails the first assertion. A failed assertion
        // leaves this helper but not the test that called it.
        ContactBroadSoftListData page;
        ASSERT_EQ(query(clickAction, &page), BSFT_PAGE_DOWNLOADING) << clickAction;
        settle();
        ContactBroadSoftListData again;
        ASSERT_EQ(query(clickAction, &again), BSFT_PAGE_FILLED) << clickAction;
    }
    static Strings names(const ContactBroadSoftListData& page) {
        Strings out;
        for (const ContactBroadSoftItemData& row : page.items) out.push_back(row.name);
        return out;
    }

    CContactBroadSoftModel* model = nullptr;
};

}  // namespace

TEST_F(BroadSoftLists, ResultCodesWalkFromStartDownloadToRows) {
    ContactBroadSoftListData page;
    // A null page or an empty action is a bad argument. A readable action that leads to no table
    // entry, such as number 9 in a table of four, is answered as not configured instead.
    EXPECT_EQ(query(kGroup, nullptr), BSFT_PAGE_BAD_ARGS);
    EXPECT_EQ(query("", &page), BSFT_PAGE_BAD_ARGS);
    EXPECT_EQ(query("OpenSubPage(broadsoft_phonebook_9)", &page), BSFT_PAGE_NOT_CONFIGURED);
    EXPECT_EQ(query("OpenMenu(broadsoft_phonebook.xml)", &page), BSFT_PAGE_NOT_CONFIGURED);

    EXPECT_EQ(query(kGroup, &page), BSFT_PAGE_DOWNLOADING);  // started now
    // The current URL moves as soon as the directory is asked for, before there are rows to show.
    EXPECT_EQ(model->GetCurrentUrl(), xsiUrl("Group"));
    EXPECT_EQ(query(kGroup, &page), BSFT_PAGE_DOWNLOADING);  // still on its way
    EXPECT_TRUE(page.items.empty());
    settle();
    // Two queries during one download give one result. Its index is the number in the action, and
    // lParam is 1 for success and 0 for failure.
    ASSERT_EQ(results().size(), 1u);
    EXPECT_EQ(results()[0].index, 2);
    EXPECT_EQ(results()[0].lParam, 1);

    // start counts from 0 and count limits the rows handed out, while total still tells the size
    // of the whole list: 5 rows of 15.
    page.start = 0;
    page.count = 5;
    EXPECT_EQ(query(kGroup, &page), BSFT_PAGE_FILLED);
    EXPECT_EQ(page.total, 15);
    EXPECT_EQ(names(page),
              (Strings{"First0001,Last0001", "First0002,Last0002", "First0003,Last0003",
                       "First0004,Last0004", "First0005,Last0005"}));
    EXPECT_EQ(page.items.front().number, "1001");
    EXPECT_EQ(page.items.front().emailAddress, "p1@example.com");
    // The type tells the directory of a row: 1 for Group here, 4 for Enterprise in the merged list
    // below.
    EXPECT_EQ(page.items.front().type, 1);
    // Neither the query made during the download nor the one that read the rows sent another
    // request.
    EXPECT_EQ(requestsFor("Group").size(), 1u);
}

TEST_F(BroadSoftLists, EntryWithoutUrlIsNotConfigured) {
    // This is a copy, so the emptied URL takes effect when SetConfigDataByIndex writes it back.
    // Index 1 is the Group entry.
    BroadSoftConfigItem item = *model->GetConfigDataByIndex(1);
    item.url.clear();
    model->SetConfigDataByIndex(1, item);
    ContactBroadSoftListData page;
    EXPECT_EQ(query(kGroup, &page), BSFT_PAGE_NOT_CONFIGURED);
}

TEST_F(BroadSoftLists, WithoutNetworkTheDownloadCannotStart) {
    devtest::setNetworkReady(false);
    ContactBroadSoftListData page;
    EXPECT_EQ(query(kGroup, &page), BSFT_PAGE_NO_NETWORK);
    // Gives a request that was wrongly queued the time to reach the server before the check that
    // there is none.
    settle();
    EXPECT_TRUE(requestsFor("Group").empty());
    // The list has been made and stays wanted, which is different from failed: no download was
    // tried.
    EXPECT_EQ(model->MyFindItemData(xsiUrl("Group"))->status, BSFT_LIST_WANTED);
}

TEST_F(BroadSoftLists, OneDirectoryPagesByStartAndCount) {
    load(kGroup);
    ContactBroadSoftListData page;
    // Rows 13 and 14 are the last of 15, so a window of five is cut to two rows.
    page.start = 13;
    page.count = 5;
    ASSERT_EQ(query(kGroup, &page), BSFT_PAGE_FILLED);
    EXPECT_EQ(names(page), (Strings{"First0014,Last0014", "First0015,Last0015"}));
    EXPECT_EQ(page.total, 15);
    ContactBroadSoftListData beyond;
    // A start past the end is a valid question with an empty answer and the true total; a negative
    // start is refused.
    beyond.start = 40;
    beyond.count = 5;
    ASSERT_EQ(query(kGroup, &beyond), BSFT_PAGE_FILLED);
    EXPECT_TRUE(beyond.items.empty());
    EXPECT_EQ(beyond.total, 15);
    ContactBroadSoftListData refused;
    refused.start = -1;
    EXPECT_EQ(query(kGroup, &refused), BSFT_PAGE_BAD_ARGS);
}

TEST_F(BroadSoftLists, FailedListIsAskedForAgain) {
    // Fails one request, so the second download gets the page set in SetUp.
    failOnce("Group", 500);
    ContactBroadSoftListData page;
    ASSERT_EQ(query(kGroup, &page), BSFT_PAGE_DOWNLOADING);
    settle();
    EXPECT_EQ(model->MyFindItemData(xsiUrl("Group"))->status, BSFT_LIST_FAILED);
    EXPECT_EQ(results().back().lParam, 0);
    // A failed list is treated like one that was not loaded yet: the next query starts a new
    // download, and no separate reset is needed.
    EXPECT_EQ(query(kGroup, &page), BSFT_PAGE_DOWNLOADING);
    settle();
    ASSERT_EQ(query(kGroup, &page), BSFT_PAGE_FILLED);
    EXPECT_EQ(page.total, 15);
    EXPECT_EQ(requestsFor("Group").size(), 2u);
}

TEST_F(BroadSoftLists, MergedListNeverStartsDownloads) {
    ContactBroadSoftListData empty;
    // With nothing loaded the merged list is an empty filled page, not a download in progress, so
    // a caller must not wait for a result.
    EXPECT_EQ(query(kAll, &empty), BSFT_PAGE_FILLED);
    EXPECT_TRUE(empty.items.empty());
    EXPECT_EQ(empty.total, 0);
    // The merged list has no address on the server; this name stands in the place of its URL.
    EXPECT_EQ(model->GetCurrentUrl(), "All Contact");
    load(kPersonal);
    // Group and Enterprise are still missing at this point. Comparing the number of requests after
    // settle() also catches a download started in the background for them.
    const size_t requests = m_server->requests().size();
    ContactBroadSoftListData page;
    EXPECT_EQ(query(kAll, &page), BSFT_PAGE_FILLED);
    EXPECT_EQ(page.total, 10);
    EXPECT_EQ(page.items.front().name, "P0001");
    settle();
    EXPECT_EQ(m_server->requests().size(), requests);
}

TEST_F(BroadSoftLists, MergedListFromTheStartToTheEndWhenCountIsZero) {
    load(kPersonal);
    load(kGroup);
    ContactBroadSoftListData page;
    // 15 Group and 10 Personal rows make 25. From row 10 to the end that leaves 15: five Group
    // people, then all ten Personal names.
    page.start = 10;
    page.count = 0;
    ASSERT_EQ(query(kAll, &page), BSFT_PAGE_FILLED);
    EXPECT_EQ(page.total, 25);
    ASSERT_EQ(page.items.size(), 15u);
    // Group people (keys "last...") sort before the Personal names ("p...").
    EXPECT_EQ(page.items.front().name, "First0011,Last0011");
    EXPECT_EQ(page.items.back().name, "P0010");
    ContactBroadSoftListData window;
    // The window lies across the border of the two directories: row 14 is the last Group person
    // and row 15 the first Personal name.
    window.start = 14;
    window.count = 2;
    ASSERT_EQ(query(kAll, &window), BSFT_PAGE_FILLED);
    EXPECT_EQ(names(window), (Strings{"First0015,Last0015", "P0001"}));
}

TEST_F(BroadSoftLists, GroupIsLeftOutWhileEnterpriseIsLoaded) {
    load(kGroup);
    ContactBroadSoftListData before;
    ASSERT_EQ(query(kAll, &before), BSFT_PAGE_FILLED);
    EXPECT_EQ(before.total, 15);
    load(kEnterprise);
    // Just the Group directory is covered; its common numbers stay in the merge.
    EXPECT_TRUE(model->IsGroupCoveredByEnterprise(xsiUrl("Group")));
    EXPECT_FALSE(model->IsGroupCoveredByEnterprise(xsiUrl("GroupCommon")));
    ContactBroadSoftListData after;
    ASSERT_EQ(query(kAll, &after), BSFT_PAGE_FILLED);
    // Three and not 18: the 15 Group rows give way to the Enterprise rows as soon as that list is
    // loaded.
    EXPECT_EQ(after.total, 3);
    EXPECT_EQ(after.items.front().type, 4);
    EXPECT_EQ(after.items.front().number, "5001");
}

TEST_F(BroadSoftLists, MergedListIsRebuiltOnlyWhenAListChanged) {
    load(kPersonal);
    load(kGroup);
    ContactBroadSoftListData first;
    ASSERT_EQ(query(kAll, &first), BSFT_PAGE_FILLED);
    // The pointer is read again after the rebuild below, so the test relies on the merged list
    // being refilled in place and not replaced by a new object.
    const CContactBroadSoftModel::ListItemData* merged = model->GetAllContactList();
    const unsigned long version = merged->version;
    // Copies the pointers, not the records. The later comparison is therefore one of addresses and
    // shows that the same objects stand in the same order.
    const std::list<ContactBroadSoftItemBase*> items = merged->items;
    ContactBroadSoftListData second;
    ASSERT_EQ(query(kAll, &second), BSFT_PAGE_FILLED);
    EXPECT_EQ(merged->version, version);
    EXPECT_EQ(merged->items, items);

    ContactBroadSoftPersonal added;
    added.name = "Aaron";
    // The answer is the position counted from 0, here behind the ten downloaded names.
    ASSERT_EQ(model->MyAddPersonalItem(xsiUrl("Personal"), added), 10);
    ContactBroadSoftListData third;
    ASSERT_EQ(query(kAll, &third), BSFT_PAGE_FILLED);
    EXPECT_NE(merged->version, version);
    EXPECT_EQ(third.total, 26);
    // A list keeps the order its records came in; the merge does not sort it.
    EXPECT_EQ(third.items.back().name, "Aaron");
}

TEST_F(BroadSoftLists, MergeFollowsTheTableOrderOnEqualKeys) {
    // Personal is loaded first on purpose: if the order of loading decided, its record would come
    // first at the end.
    load(kPersonal);
    load(kGroup);
    // The same sort key in both directories: the record already merged
    // (Group, earlier in the table) comes first.
    ContactBroadSoftGroup group;
    // Sort keys ignore case, so "Zed" and "ZED" are equal. Both also sort behind the keys
    // "last..." and "p...", which puts them in rows 25 and 26.
    group.lastName = "Zed";
    ContactBroadSoftPersonal personal;
    personal.name = "ZED";
    model->MyAddGroupItem(xsiUrl("Group"), group);
    model->MyAddPersonalItem(xsiUrl("Personal"), personal);
    ContactBroadSoftListData page;
    page.start = 25;
    ASSERT_EQ(query(kAll, &page), BSFT_PAGE_FILLED);
    // An empty first name still leaves its comma in the row name.
    EXPECT_EQ(names(page), (Strings{",Zed", "ZED"}));
}

TEST_F(BroadSoftLists, SearchThatCannotBePreparedGivesAnEmptyPage) {
    load(kGroup);
    ContactBroadSoftListData page;
    EXPECT_EQ(query(kGroup, &page, false, true), BSFT_PAGE_FILLED);
    EXPECT_TRUE(page.items.empty());
    ContactBroadSoftListData all;
    // A total left over from an earlier page must be overwritten, so a value other than 0 is set
    // first.
    all.total = 7;
    EXPECT_EQ(query(kAll, &all, false, true), BSFT_PAGE_FILLED);
    EXPECT_TRUE(all.items.empty());
    EXPECT_EQ(all.total, 0);
    settle();
    // The single request is that of load(); the two searches sent none.
    EXPECT_EQ(requestsFor("Group").size(), 1u);
}

TEST_F(BroadSoftLists, ClearingTheCacheKeepsTheConfiguredLists) {
    load(kGroup);
    const std::string search = xsiUrl("Group") + "?lastName=*x*/i";
    // A search result is kept as a list of its own under the directory's URL with the query
    // attached. No table entry has that URL, so clearing the cache drops it.
    model->MyMakeReadyForDownload(search);
    ContactBroadSoftListData page;
    // Filled at once and not downloading: the Group rows outlive the clearing.
    EXPECT_EQ(query(kGroup, &page, true), BSFT_PAGE_FILLED);
    EXPECT_EQ(page.total, 15);
    EXPECT_EQ(model->MyFindItemData(search), nullptr);
}

TEST_F(BroadSoftLists, CallOutPlacesTheCallOnTheDefaultAccount) {
    // Drops calls recorded earlier, so that the count below is that of this call.
    talktest::clearCallOuts();
    talktest::setCallOutResult(3);
    // The result of the call is handed back unchanged, and the name goes to the call without
    // becoming the model's display name.
    EXPECT_EQ(model->CallOut("1001", "Ann"), 3);
    const std::vector<talktest::CallOutCall> calls = talktest::callOuts();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].number, "1001");
    EXPECT_EQ(calls[0].name, "Ann");
    EXPECT_EQ(calls[0].account, -1);
    EXPECT_FALSE(calls[0].hasParam);
    EXPECT_EQ(model->GetDisplayName(), "");
}
