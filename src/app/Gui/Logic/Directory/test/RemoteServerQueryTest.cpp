// Queries over pages fetched from the fixture server: the server search, the
// caller-name lookup, the page loader, the asynchronous search and the
// search caches across a refresh.
#include <algorithm>
#include <new>

#include "ContactRemoteSearchAction.h"
#include "FixtureServer.h"
#include "RemoteQueryEnv.h"
#include "TaskAction.h"
#include "configParser.h"
#include "device_testing.h"
#include "orl_testing.h"

using namespace NS_DIRECTORY;
using remotetest::RemoteBuiltTree;

namespace {

// The tests configure the phonebook under test as the first slot, which this action names.
const char kSlot1[] = "OpenSubPage(remote_phonebook_1)";

// Receives the completions of asynchronous searches.
class SearchReceiver : public NS_TA::CTaskActionCallbackBase {
public:
    void OnTaskActionCallback(NS_TA::CTaskAction* action) override {
        // A fatal check returns from the function, so an action of another type never reaches the
        // cast below.
        ASSERT_EQ(NS_TA::TA_REQUEST_REMOTE_CONTACT_SEARCH, action->GetRequestType());
        const CContactRemoteSearchAction* search = static_cast<CContactRemoteSearchAction*>(action);
        // The result is copied, so it can be read after the action has ended. The number of
        // entries is also the number of answers received.
        results.push_back(search->GetResultListData());
    }
    std::vector<RemoteSearchListData> results;
};

class RemoteServerQuery : public RemoteBuiltTree {
protected:
    void SetUp() override {
        RemoteBuiltTree::SetUp();
        ASSERT_TRUE(m_server.isRunning());
    }
    std::string url(const std::string& path) { return m_server.url(path); }
    // Paths are written with a leading slash, as in the address, while the file name goes without
    // it: "/dir/search.php" is stored as "dir/search.php".
    void put(const std::string& path, const std::string& content) {
        ASSERT_TRUE(m_server.putFile(path.substr(1), content));
    }
    // Only the path is compared, not the query, so searches for different keys are all found under
    // the same path.
    std::vector<phonetest::FixtureRequest> requestsOf(const std::string& path) {
        std::vector<phonetest::FixtureRequest> found;
        for (const phonetest::FixtureRequest& r : m_server.requests()) {
            if (r.path == path) found.push_back(r);
        }
        return found;
    }
    // Runs an asynchronous search of key in the first slot's phonebook.
    RemoteSearchListData searchAsync(const std::string& key) {
        std::string action = kSlot1;
        // The receiver lives on the stack, so settle() must deliver the answer before this
        // function returns.
        SearchReceiver receiver;
        EXPECT_TRUE(model()->SearchAsync(key, 0, 50, &receiver, action, false));
        EXPECT_TRUE(settle());
        EXPECT_EQ(1u, receiver.results.size());
        // The check above does not stop the function, so an empty vector is handled here instead
        // of calling front() on it.
        return receiver.results.empty() ? RemoteSearchListData() : receiver.results.front();
    }

    phonetest::FixtureServer m_server;
};

TEST_F(RemoteServerQuery, ServerSearchSendsTheEncodedKeyAndListsTheReply) {
    put("/dir/search.php", directoryPage(3, "Smith "));
    writeConfig({{"Search", url("/dir/search.php?name=#SEARCH&mac=#MAC")}});
    // The network is off while the model is created, so nothing is fetched for the slot at the
    // start. The first request the server sees is then the search itself.
    devtest::setNetworkReady(false);
    ASSERT_NE(nullptr, model());
    devtest::setNetworkReady(true);
    // The node of a search page is keyed by its address without the query, so it stays the same
    // whatever is searched for.
    const std::string key = url("/dir/search.php");
    EXPECT_TRUE(model()->IsSearchType(kSlot1));

    ContactRemoteListData list;
    // The last argument is false, so no search is sent. Nothing has been fetched yet, hence
    // NO_URL, but the page becomes the current one all the same.
    EXPECT_EQ(REMOTE_LIST_NO_URL, model()->GetSearchListByClickAction(&list, kSlot1, "x", false));
    EXPECT_EQ(key, model()->GetCurrentUrl());
    EXPECT_EQ(REMOTE_LIST_DOWNLOADING,
              model()->GetSearchListByClickAction(&list, kSlot1, "smith & co/\xC3\xA9?#", true));
    ASSERT_TRUE(settle());
    const std::vector<phonetest::FixtureRequest> sent = requestsOf("/dir/search.php");
    ASSERT_EQ(1u, sent.size());
    // All reserved characters are escaped: space becomes %20, & %26, / %2F, ? %3F and # %23, and
    // the two bytes of the accented letter become %C3%A9. The colons of the MAC are escaped as
    // well.
    EXPECT_EQ("name=smith%20%26%20co%2F%C3%A9%3F%23&mac=00%3A15%3A65%3A00%3A00%3A01",
              sent.front().query);

    // Calling again with false lists the reply that has arrived, without a new request; the key is
    // not needed for that.
    EXPECT_EQ(REMOTE_LIST_OK, model()->GetSearchListByClickAction(&list, kSlot1, "", false));
    EXPECT_EQ((std::vector<std::string>{"Smith 0", "Smith 1", "Smith 2"}), rowNames(list));
    EXPECT_EQ(3, list.m_nTotal);

    // A new search frees the last results first.
    put("/dir/search.php", directoryPage(1, "Jones "));
    EXPECT_EQ(REMOTE_LIST_DOWNLOADING,
              model()->GetSearchListByClickAction(&list, kSlot1, "jones", true));
    ASSERT_TRUE(settle());
    // A new list is used because rows are appended, and the first one still holds the Smith
    // contacts.
    ContactRemoteListData second;
    EXPECT_EQ(REMOTE_LIST_OK, model()->GetSearchListByClickAction(&second, kSlot1, "", false));
    EXPECT_EQ((std::vector<std::string>{"Jones 0"}), rowNames(second));
    EXPECT_EQ("", access().checkInvariants());
}

// The first search's page is parsed in the worker, but its completion has
// not reached the GUI thread when the second search starts: the second
// search lists its own hits only.
TEST_F(RemoteServerQuery, SearchStartedBeforeTheLastOnesCompletionShowsOnlyItsOwnHits) {
    put("/dir/search.php", directoryPage(3, "Smith "));
    writeConfig({{"Search", url("/dir/search.php?name=#SEARCH")}});
    ASSERT_NE(nullptr, model());
    // Whatever the creation of the model started is finished first, so that the tasks below belong
    // to the two searches.
    ASSERT_TRUE(settle());
    ContactRemoteListData list;
    ASSERT_EQ(REMOTE_LIST_DOWNLOADING,
              model()->GetSearchListByClickAction(&list, kSlot1, "smith", true));
    // This waits for the worker but does not run the GUI thread's queue as settle() does, which
    // leaves the first completion pending.
    ASSERT_TRUE(TaskAction_WaitIdle());
    put("/dir/search.php", directoryPage(1, "Jones "));
    ASSERT_EQ(REMOTE_LIST_DOWNLOADING,
              model()->GetSearchListByClickAction(&list, kSlot1, "jones", true));
    ASSERT_TRUE(settle());
    ContactRemoteListData second;
    EXPECT_EQ(REMOTE_LIST_OK, model()->GetSearchListByClickAction(&second, kSlot1, "", false));
    EXPECT_EQ((std::vector<std::string>{"Jones 0"}), rowNames(second));
    // A total of 4 would mean that the three contacts of the first search had stayed in the page.
    EXPECT_EQ(1, second.m_nTotal);
    EXPECT_EQ("", access().checkInvariants());
}

// Each search fetches the search phonebook's page anew; searching more often
// than a phonebook's page allowance, failures included, still reaches the
// server every time.
TEST_F(RemoteServerQuery, ServerSearchesDoNotUseUpThePageAllowance) {
    writeConfig({{"Search", url("/dir/search.php?name=#SEARCH")}});
    ASSERT_NE(nullptr, model());
    ContactRemoteListData list;
    // Four searches more than the allowance: if each search were charged to it, the last ones
    // would be refused and would not answer DOWNLOADING.
    const int searches = CContactRemoteModel::kMaxBookPages + 4;
    for (int i = 0; i < searches; ++i) {
        // The page is missing at first (every search fails), then served.
        if (i == searches - 1) put("/dir/search.php", directoryPage(1, "Last "));
        ASSERT_EQ(REMOTE_LIST_DOWNLOADING,
                  model()->GetSearchListByClickAction(&list, kSlot1, "k" + std::to_string(i), true))
            << "search " << i;
        // Each search is finished before the next one starts, so every round makes a request of
        // its own.
        ASSERT_TRUE(settle());
    }
    EXPECT_EQ(static_cast<size_t>(searches), requestsOf("/dir/search.php").size());
    ContactRemoteListData last;
    EXPECT_EQ(REMOTE_LIST_OK, model()->GetSearchListByClickAction(&last, kSlot1, "", false));
    EXPECT_EQ((std::vector<std::string>{"Last 0"}), rowNames(last));
}

TEST_F(RemoteServerQuery, ServerSearchRefusesOtherSlots) {
    put("/book.xml", directoryPage(1, "a"));
    writeConfig({{"Book", url("/book.xml")}, {"Empty", ""}});
    ASSERT_TRUE(settle());
    ContactRemoteListData list;
    // Slot 1 has an address but is an ordinary phonebook, which is an ERROR for a server search.
    // Slot 2 has no address and slot 9 is not configured, so each has its own code.
    EXPECT_EQ(REMOTE_LIST_ERROR, model()->GetSearchListByClickAction(&list, kSlot1, "a", true));
    EXPECT_EQ(REMOTE_LIST_NO_PAGE, model()->GetSearchListByClickAction(
                                       &list, "OpenSubPage(remote_phonebook_2)", "a", true));
    EXPECT_EQ(REMOTE_LIST_NO_ITEM, model()->GetSearchListByClickAction(
                                       &list, "OpenSubPage(remote_phonebook_9)", "a", true));
    EXPECT_EQ(REMOTE_LIST_ERROR, model()->GetSearchListByClickAction(nullptr, kSlot1, "a", true));
}

TEST_F(RemoteServerQuery, CallerNameIsFoundThreeLevelsDeep) {
    put("/top.xml", menuPage({url("/l2.xml")}));
    put("/l2.xml", menuPage({url("/l3.xml")}));
    put("/l3.xml",
        "<IPPhoneDirectory><DirectoryEntry><Name>Carol</Name><Telephone>555</Telephone>"
        "<Telephone>0100</Telephone></DirectoryEntry></IPPhoneDirectory>");
    writeConfig({{"Deep", url("/top.xml")}});
    ASSERT_NE(nullptr, model());
    ASSERT_TRUE(settle());
    // The level is checked first, so that the name found below really comes from the third level:
    // top.xml is 1, l2.xml is 2 and l3.xml is 3.
    ASSERT_EQ(3, access().level(url("/l3.xml")));
    EXPECT_EQ("", model()->GetContactNameByNumber("0100"));  // switched off
    ASSERT_TRUE(configParser_SetConfigInt("SearchNameFromRemoteSwitch", 1));
    EXPECT_TRUE(model()->IsSearchOn());
    EXPECT_EQ("Carol", model()->GetContactNameByNumber("0100"));
    // Each number of a contact leads to its name, not just the first one.
    EXPECT_EQ("Carol", model()->GetContactNameByNumber("555"));
    // The whole number has to match: 100 is part of 0100 but finds nobody.
    EXPECT_EQ("", model()->GetContactNameByNumber("100"));
    EXPECT_EQ("", model()->GetContactNameByNumber(""));
    // The lookup tests for the value 1; another nonzero value such as 2 does not switch it on.
    ASSERT_TRUE(configParser_SetConfigInt("SearchNameFromRemoteSwitch", 2));
    EXPECT_EQ("", model()->GetContactNameByNumber("0100"));
}

TEST_F(RemoteServerQuery, PageLoaderReadsContactsAndLinksAndRemovesItsFile) {
    ContactRemoteListData before;
    EXPECT_FALSE(model()->GetPageListData(&before));
    // The page mixes the cases the loader must sort out: a number with spaces around it, a blank
    // number, an entry without a name, one without a number, the two page links and a menu without
    // an address.
    put("/paged.xml",
        "<IPPhoneDirectory>"
        "<DirectoryEntry><Name> Ann </Name><Telephone> 1 </Telephone><Telephone> </Telephone>"
        "</DirectoryEntry>"
        "<DirectoryEntry><Telephone>9</Telephone></DirectoryEntry>"
        "<MenuItem><Item>previous-page</Item><URL>" +
            url("/p0.xml") +
            "</URL></MenuItem>"
            "<DirectoryEntry><Name>Bob</Name></DirectoryEntry>"
            "<MenuItem><Item>next-page</Item><URL>" +
            url("/p2.xml") +
            "</URL></MenuItem>"
            "<MenuItem><Item>no url</Item></MenuItem>"
            "</IPPhoneDirectory>");
    ASSERT_TRUE(settle());
    // Earlier broadcasts are dropped, so the list checked below holds those of this load alone.
    orl::clearNotifications();
    EXPECT_FALSE(model()->ReqPagingList(true));
    // An empty address fails at once, without a load being started.
    EXPECT_EQ(FILE_DOWNLOAD_FAILED, model()->MyExecLoadPaging("", false));
    EXPECT_EQ(FILE_DOWNLOAD_RUNNING, model()->MyExecLoadPaging(url("/paged.xml"), false));
    EXPECT_EQ(FILE_DOWNLOAD_RUNNING, access().pageStatus());
    ASSERT_TRUE(settle());
    EXPECT_EQ(std::vector<long>{0}, broadcasts(REMOTE_PHONEBOOK_PAGE_LOADED));
    EXPECT_EQ(url("/paged.xml"), model()->GetCurrentUrl());
    ContactRemoteListData list;
    list.m_nCount = 10;
    ASSERT_TRUE(model()->GetPageListData(&list));
    // Ann and Bob count. The entry without a name is left out, and the page links show up as the
    // two flags instead of as rows.
    EXPECT_EQ(2, list.m_nTotal);
    EXPECT_TRUE(list.m_bHasNext);
    EXPECT_TRUE(list.m_bHasPrev);
    // The name keeps its spaces while the number is trimmed, and the blank number is gone. Bob
    // stays although he has no number.
    EXPECT_EQ((std::vector<std::string>{" Ann :1", "Bob:"}), rowNames(list, true));
    ContactRemoteListData second;
    second.m_nFrom = 1;
    second.m_nCount = 1;
    ASSERT_TRUE(model()->GetPageListData(&second));
    EXPECT_EQ((std::vector<std::string>{"Bob"}), rowNames(second));
    EXPECT_TRUE(tempFiles().empty());

    // A failed load: status 4, broadcast with lParam 1, no file left; the
    // next load replaces the page.
    orl::clearNotifications();
    EXPECT_EQ(FILE_DOWNLOAD_RUNNING, model()->MyExecLoadPaging(url("/missing.xml"), false));
    ASSERT_TRUE(settle());
    EXPECT_EQ(std::vector<long>{1}, broadcasts(REMOTE_PHONEBOOK_PAGE_LOADED));
    EXPECT_EQ(FILE_DOWNLOAD_FAILED, access().pageStatus());
    // After the failure the earlier page is not served either, so the caller cannot take old rows
    // for the new page.
    EXPECT_FALSE(model()->GetPageListData(&list));
    EXPECT_TRUE(tempFiles().empty());
    put("/one.xml", directoryPage(1, "only"));
    EXPECT_EQ(FILE_DOWNLOAD_RUNNING, model()->MyExecLoadPaging(url("/one.xml"), false));
    ASSERT_TRUE(settle());
    ContactRemoteListData third;
    third.m_nCount = 10;
    ASSERT_TRUE(model()->GetPageListData(&third));
    EXPECT_EQ((std::vector<std::string>{"only0"}), rowNames(third));
    // The new page has no link to a next one, and the flag of the first page must not survive the
    // load.
    EXPECT_FALSE(third.m_bHasNext);
    EXPECT_EQ(1, third.m_nTotal);
}

TEST_F(RemoteServerQuery, AsynchronousSearchAnswersTheReceiverWithACopy) {
    put("/book.xml", directoryPage(12, "Al"));
    writeConfig({{"Book", url("/book.xml")}});
    ASSERT_NE(nullptr, model());
    ASSERT_TRUE(settle());
    std::string action = kSlot1;
    SearchReceiver receiver;
    // Among Al0 to Al11 the key "al1" matches Al1, Al10 and Al11. The window starts at 1 and so
    // skips Al1, while the total stays 3.
    ASSERT_TRUE(model()->SearchAsync("al1", 1, 2, &receiver, action, false));
    ASSERT_TRUE(settle());
    ASSERT_EQ(1u, receiver.results.size());
    const RemoteSearchListData& got = receiver.results.front();
    // The answer carries the key and window of its request, so a receiver can tell which search it
    // belongs to.
    EXPECT_EQ("al1", got.m_strKey);
    EXPECT_EQ(1, got.m_nFrom);
    EXPECT_EQ(2, got.m_nCount);
    EXPECT_EQ(3, got.m_nTotal);  // Al1, Al10, Al11
    EXPECT_EQ((std::vector<std::string>{"Al10", "Al11"}), hitNames(got));

    // A receiver that went away is not called; the action still ends.
    SearchReceiver gone;
    std::string all;
    ASSERT_TRUE(model()->SearchAsync("al", 0, 5, &gone, all, true));
    // The cancel comes before settle(), which is where the answer would be delivered.
    model()->CancelSearchAsync(&gone);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(gone.results.empty());
}

// A search screen closed while its search runs: its storage stays mapped so
// that a call to it ends in the pure-virtual trap, not in freed memory.
TEST_F(RemoteServerQuery, ScreenClosedWhileItsSearchRunsIsNeverCalled) {
    put("/book.xml", directoryPage(12, "Al"));
    writeConfig({{"Book", url("/book.xml")}});
    ASSERT_NE(nullptr, model());
    ASSERT_TRUE(settle());
    alignas(SearchReceiver) unsigned char storage[sizeof(SearchReceiver)];
    // Placement new separates the object's life from its memory: the destructor can be run by hand
    // while the storage stays on the stack.
    SearchReceiver* screen = new (storage) SearchReceiver();
    SearchReceiver stays;
    std::string all;
    ASSERT_TRUE(model()->SearchAsync("al", 0, 5, screen, all, true));
    // The second search is queued behind the first and has a living receiver. Its answer shows
    // that the worker goes on after the first receiver is gone.
    ASSERT_TRUE(model()->SearchAsync("al1", 0, 5, &stays, all, true));
    // CancelSearchAsync is not called; destroying the receiver alone must be enough to keep the
    // answer away from it.
    screen->~SearchReceiver();
    ASSERT_TRUE(settle());
    ASSERT_EQ(1u, stays.results.size());
    EXPECT_EQ(3, stays.results.front().m_nTotal);
}

TEST_F(RemoteServerQuery, SearchCachesAreResetWhenTheTreeIsRefreshed) {
    put("/book.xml", directoryPage(2, "Al"));
    writeConfig({{"Book", url("/book.xml")}});
    ASSERT_NE(nullptr, model());
    ASSERT_TRUE(settle());
    // The asynchronous and the synchronous search both run before the refresh, so both have found
    // Al0 and Al1 and could return them again by mistake.
    EXPECT_EQ((std::vector<std::string>{"Al0", "Al1"}), hitNames(searchAsync("al")));
    RemoteSearchListData sync = request("al");
    ASSERT_TRUE(model()->Search(&sync, 0, false));
    EXPECT_EQ(2, sync.m_nTotal);

    put("/book.xml", directoryPage(1, "Alfred"));
    ASSERT_EQ(FILE_DOWNLOAD_RUNNING, model()->ReDownload(REMOTE_PHONEBOOK_ALL_URL));
    ASSERT_TRUE(settle());
    // Same key, same URL: served from the new tree, not from the old hits.
    EXPECT_EQ((std::vector<std::string>{"Alfred0"}), hitNames(searchAsync("al")));
    // "alf" extends the key just searched, so a narrowing must also start from hits of the new
    // tree.
    EXPECT_EQ((std::vector<std::string>{"Alfred0"}), hitNames(searchAsync("alf")));
    RemoteSearchListData again = request("al");
    ASSERT_TRUE(model()->Search(&again, 0, false));
    EXPECT_EQ((std::vector<std::string>{"Alfred0"}), hitNames(again));
    EXPECT_EQ(1, again.m_nTotal);
}

TEST_F(RemoteServerQuery, SearchActionRefusesToWriteAndNeedsTheLocalFlag) {
    CContactRemoteSearchAction* action = TaskAction_CreateRemoteContactSearchAction();
    ASSERT_NE(nullptr, action);
    EXPECT_TRUE(action->IsRead());
    EXPECT_EQ(NS_TA::TA_REQUEST_REMOTE_CONTACT_SEARCH, action->GetRequestType());
    action->SetKey("a");
    action->SetUrl(REMOTE_PHONEBOOK_ALL_URL);
    // Key and address are set, but the action was not marked as a local search. It does nothing
    // and reports no error code, unlike the refused write below.
    EXPECT_FALSE(action->Exec());  // not a local search
    EXPECT_EQ(0, action->GetTaskActionErrorType());
    action->SetRead(false);
    EXPECT_FALSE(action->Exec());
    EXPECT_EQ(REMOTE_SEARCH_NO_WRITE, action->GetTaskActionErrorType());
    TaskAction_DestroyRemoteContactSearchAction(action);
    // The destroy function accepts null, so callers need not test the pointer first.
    TaskAction_DestroyRemoteContactSearchAction(nullptr);

    RemoteSearchItemData hit;
    ContactRemoteMenu menu;
    menu.name = "Sales";
    // The conversion sets the type from the kind of source, here a menu. It returns false when
    // either the target or the source is null.
    EXPECT_TRUE(CRM2RSID(&hit, &menu));
    EXPECT_EQ(REMOTE_ITEM_MENU, hit.m_nType);
    EXPECT_FALSE(CRM2RSID(nullptr, &menu));
    EXPECT_FALSE(CRU2RSID(&hit, nullptr));
}

}  // namespace
