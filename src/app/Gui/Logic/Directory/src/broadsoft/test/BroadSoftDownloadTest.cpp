// The start-up probe, the page-by-page downloads over HTTP and their
// broadcasts, against the fixture server on 127.0.0.1.
#include <sys/stat.h>

#include <filesystem>

#include "BroadSoftTestEnv.h"
#include "XsiPages.h"
#include "configParser.h"
#include "device_testing.h"
#include "talkLogic.h"

using namespace NS_DIRECTORY;
using bsfttest::BroadSoftTest;
using bsfttest::describeList;
using bsfttest::namePage;
using bsfttest::peoplePage;
using bsfttest::Result;

namespace {

typedef std::vector<std::string> Strings;

// The server is started in SetUp because the first GetInstance() probes at once when the network
// is ready. Pages and settings must therefore be in place before a test asks for the model.
class BroadSoftDownload : public BroadSoftTest {
protected:
    void SetUp() override {
        BroadSoftTest::SetUp();
        startServer();
    }
    // Waits for the probe to end and runs its completion only.
    bool probeDone(CContactBroadSoftModel* model) {
        // Before the probe ends the map holds just the merged list, so a second entry means a good
        // probe has created the directory lists. A failed probe creates none but broadcasts, which
        // the second condition catches. Stopping here lets a test look at the lists before their
        // own pages are handled.
        return orl::pumpUntil([&] { return model->m_mapUrlList.size() > 1 || !results().empty(); },
                              20000);
    }
    // Index 2 is the Group directory, while a failed probe broadcasts 777. The order of arrival is
    // kept, so pages can be checked in sequence.
    std::vector<Result> resultsFor(long index) {
        std::vector<Result> out;
        for (const Result& r : results()) {
            if (r.index == index) out.push_back(r);
        }
        return out;
    }
};

}  // namespace

TEST_F(BroadSoftDownload, FirstInstanceProbesPersonalEvenWhenPersonalIsOff) {
    switchOn({"Group"});
    serve("Personal", namePage("Personal", "P", 1, 50, 0));
    serve("Group", peoplePage("Group", 1, 50, 2));
    CContactBroadSoftModel* model = CContactBroadSoftModel::GetInstance();
    EXPECT_EQ(model->GetBaseUrl(), xsiUrl(""));
    ASSERT_TRUE(probeDone(model));
    // Taken before settle(), so that it shows the probe alone. The probe asks for Personal without
    // a query, just as the first page of a directory does.
    const std::vector<phonetest::FixtureRequest> probe = requestsFor("Personal");
    ASSERT_EQ(probe.size(), 1u);
    EXPECT_EQ(probe[0].method, "GET");
    EXPECT_EQ(probe[0].query, "");
    EXPECT_EQ(probe[0].authUser, bsfttest::kUser);
    EXPECT_TRUE(probe[0].authOk);
    EXPECT_TRUE(model->IsServerReady());
    // The probe leaves the base URL as it was, and broadcasts nothing.
    EXPECT_EQ(model->GetBaseUrl(), xsiUrl(""));
    EXPECT_TRUE(results().empty());
    settle();
    // Still one after everything has run: Personal is switched off, so the probe is not followed
    // by a download of that directory.
    EXPECT_EQ(requestsFor("Personal").size(), 1u);
    EXPECT_EQ(requestsFor("Group").size(), 1u);
}

TEST_F(BroadSoftDownload, GoodProbeDownloadsEveryDirectoryPageByPage) {
    switchOn({"Group", "GroupCommon", "Personal"});
    setKeys({{"BstDirUpdateInterVal", "30"}});
    // 120 records in pages of 50 make three pages: 1 to 50, 51 to 100 and 101 to 120.
    servePages("Group", {peoplePage("Group", 1, 50, 120), peoplePage("Group", 51, 50, 120),
                         peoplePage("Group", 101, 50, 120)});
    serve("GroupCommon", namePage("GroupCommon", "C", 1, 50, 0));
    serve("Personal", namePage("Personal", "P", 1, 50, 30));
    CContactBroadSoftModel* model = CContactBroadSoftModel::GetInstance();
    ASSERT_TRUE(probeDone(model));

    // Every directory but the merged one has a list and is downloading.
    const std::string group = xsiUrl("Group");
    // This must come before settle(), which would finish the downloads and move the lists on from
    // BSFT_LIST_DOWNLOADING.
    for (const char* word : {"Group", "GroupCommon", "Personal"}) {
        const CContactBroadSoftModel::ListItemData* list = model->MyFindItemData(xsiUrl(word));
        ASSERT_NE(list, nullptr) << word;
        EXPECT_EQ(list->status, BSFT_LIST_DOWNLOADING) << word;
    }
    EXPECT_TRUE(model->IsUpdateTimerRunning());
    settle();

    // The first page is asked for without a query. Each later start is the previous start plus the
    // records received: 1 + 50 = 51, then 51 + 50 = 101. The last page brings 20, which reaches
    // 120 and ends the chain. The extra parentheses keep the macro from splitting its arguments at
    // the commas inside the braces.
    EXPECT_EQ(queriesFor("Group"), (Strings{"", "start=51&results=50", "start=101&results=50"}));
    EXPECT_EQ(queriesFor("GroupCommon"), Strings{""});
    EXPECT_EQ(queriesFor("Personal"), (Strings{"", ""}));  // the probe, then the directory
    const CContactBroadSoftModel::ListItemData* list = model->MyFindItemData(group);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->status, BSFT_LIST_LOADED);
    ASSERT_EQ(list->items.size(), 120u);
    EXPECT_EQ(describeList(list).front(), "G:Last0001,First0001:1001");
    EXPECT_EQ(describeList(list).back(), "G:Last0120,First0120:1120");
    EXPECT_EQ(list->totalAvailableRecords, 120);
    // The list keeps the count of the last page, 120 - 100 = 20, and not the sum over the pages.
    EXPECT_EQ(list->numberOfRecords, 20);

    // One broadcast per page, each with the requested URL.
    const std::vector<Result> pages = resultsFor(2);
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[0].url, group);
    EXPECT_EQ(pages[1].url, group + "?start=51&results=50");
    EXPECT_EQ(pages[2].url, group + "?start=101&results=50");
    // An lParam of 1 reports a page that was taken in; failures carry 0, or 401 when the
    // credentials are refused.
    for (const Result& r : pages) EXPECT_EQ(r.lParam, 1);
    EXPECT_EQ(resultsFor(3).size(), 1u);
    EXPECT_EQ(resultsFor(4).size(), 1u);
    // Three Group pages and one page each for the other two directories. The good probe adds none.
    EXPECT_EQ(results().size(), 5u);
    EXPECT_EQ(model->MyFindItemData(xsiUrl("Personal"))->items.size(), 30u);
    EXPECT_TRUE(logged("FILE_DOWNLOADED_OK[" + group + "?start=101&results=50]\n"));
}

TEST_F(BroadSoftDownload, RefusedProbeBroadcastsItsUrlWith401) {
    switchOn({"Group"});
    // The wrong password replaces the one the server expects, so the probe itself is refused. The
    // interval is set so that the refresh timer has something to run on.
    setKeys({{"BstDirUpdateInterVal", "5"},
             {configParser_GetAccountConfigName("AccountBroadsoftXSIPassword", 0), "wrong"}});
    CContactBroadSoftModel* model = CContactBroadSoftModel::GetInstance();
    settle();
    const std::vector<Result> all = results();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].index, 777);
    EXPECT_EQ(all[0].lParam, 401);
    EXPECT_EQ(all[0].url, xsiUrl("Personal"));
    EXPECT_FALSE(model->IsServerReady());
    EXPECT_EQ(m_server->requests().size(), 1u);  // no directory download
    // The fixed table stays, and the refresh timer keeps trying.
    EXPECT_EQ(model->GetTotalConfigurableItemCount(), 2);
    EXPECT_TRUE(model->IsUpdateTimerRunning());
}

TEST_F(BroadSoftDownload, FailedProbeIsRetriedByTheRefreshTimer) {
    switchOn({"Group"});
    setKeys({{"BstDirUpdateInterVal", "2"}});
    // The single failure answers the first Personal request, and the page served next answers the
    // retry.
    failOnce("Personal", 503);
    serve("Personal", namePage("Personal", "P", 1, 50, 0));
    serve("Group", peoplePage("Group", 1, 50, 3));
    CContactBroadSoftModel* model = CContactBroadSoftModel::GetInstance();
    settle();
    ASSERT_EQ(results().size(), 1u);
    EXPECT_EQ(results()[0].index, 777);
    // A server error is reported as 0, unlike refused credentials, which pass on their 401.
    EXPECT_EQ(results()[0].lParam, 0);
    EXPECT_TRUE(requestsFor("Group").empty());

    // The interval setting counts minutes and the test clock milliseconds, so the value 2 falls
    // due after 2 * 60000.
    orl::advanceClock(2 * 60000);
    settle();
    EXPECT_TRUE(logged("CContactBroadSoftManager::OnTimeoutMessage not to Update!\n"));
    // The failed probe and its retry. Only after the retry succeeds is Group asked for and its
    // list filled.
    EXPECT_EQ(requestsFor("Personal").size(), 2u);
    EXPECT_TRUE(model->IsServerReady());
    EXPECT_EQ(model->MyFindItemData(xsiUrl("Group"))->items.size(), 3u);
}

TEST_F(BroadSoftDownload, RefreshTimerReloadsButNotDuringACall) {
    switchOn({"Personal"});
    setKeys({{"BstDirUpdateInterVal", "1"}});
    serve("Personal", namePage("Personal", "P", 1, 50, 2));
    CContactBroadSoftModel* model = CContactBroadSoftModel::GetInstance();
    settle();
    // Personal is both the probe target and the directory switched on, so one complete load makes
    // two requests to the same URL.
    ASSERT_EQ(requestsFor("Personal").size(), 2u);

    // The timer falls due while a session exists, and this turn is skipped without a request. It
    // must keep running, or the next minute would not bring the reload expected below.
    talktest::setSessionExist(true);
    orl::advanceClock(60000);
    settle();
    EXPECT_EQ(requestsFor("Personal").size(), 2u);

    talktest::setSessionExist(false);
    orl::advanceClock(60000);
    settle();
    // A reload: the probe again, then the directory again.
    EXPECT_EQ(requestsFor("Personal").size(), 4u);
    // Still two and not four: the reload replaces the records instead of adding to them.
    EXPECT_EQ(model->MyFindItemData(xsiUrl("Personal"))->items.size(), 2u);
    EXPECT_TRUE(model->IsUpdateTimerRunning());
}

// Both ways to reload must give up before touching the lists, or going offline would empty a
// directory the user can still read. ReloadConfigure returns the error -14 itself, whereas Update
// returns false and leaves -14 as the last error.
TEST_F(BroadSoftDownload, OfflineReloadChangesNothing) {
    switchOn({"Group"});
    serve("Personal", namePage("Personal", "P", 1, 50, 0));
    serve("Group", peoplePage("Group", 1, 50, 1));
    CContactBroadSoftModel* model = CContactBroadSoftModel::GetInstance();
    settle();
    // Counted after the first load has settled, so that any later request would show as a
    // difference.
    const size_t requests = m_server->requests().size();
    devtest::setNetworkReady(false);
    EXPECT_EQ(model->ReloadConfigure(true), -14);
    EXPECT_EQ(model->GetTotalConfigurableItemCount(), 2);
    EXPECT_EQ(model->MyFindItemData(xsiUrl("Group"))->items.size(), 1u);
    EXPECT_FALSE(model->Update());
    EXPECT_EQ(takeLastError(), -14);
    EXPECT_EQ(model->MyFindItemData(xsiUrl("Group"))->items.size(), 1u);
    settle();
    EXPECT_EQ(m_server->requests().size(), requests);
}

// With no network the model is still created with its fixed table of two items, but it sends
// nothing and the server does not count as ready.
TEST_F(BroadSoftDownload, NoProbeWithoutNetwork) {
    switchOn({"Group"});
    devtest::setNetworkReady(false);
    CContactBroadSoftModel* model = CContactBroadSoftModel::GetInstance();
    settle();
    EXPECT_TRUE(m_server->requests().empty());
    EXPECT_EQ(model->GetTotalConfigurableItemCount(), 2);
    EXPECT_FALSE(model->IsServerReady());
}

// The first page claims 500 records and brings 50, so a second is asked for. That one is built to
// start at 501 of 500 and so holds no record. The chain must stop there, although 50 of 500 have
// arrived, or it would ask for the same page forever. The list still ends as loaded.
TEST_F(BroadSoftDownload, PageChainEndsWhenAPageBringsNothing) {
    switchOn({"Group"});
    std::string first = peoplePage("Group", 1, 50, 500);
    // The size of the next page is the number read, not the text.
    const std::string count = "<numberOfRecords>50</numberOfRecords>";
    // The text "50abc" is read as 50, so the next query must say results=50 and must not carry the
    // letters into the URL.
    first.replace(first.find(count), count.size(), "<numberOfRecords>50abc</numberOfRecords>");
    servePages("Group", {first, peoplePage("Group", 501, 50, 500)});
    serve("Personal", namePage("Personal", "P", 1, 50, 0));
    CContactBroadSoftModel* model = CContactBroadSoftModel::GetInstance();
    settle();
    EXPECT_EQ(queriesFor("Group"), (Strings{"", "start=51&results=50"}));
    const CContactBroadSoftModel::ListItemData* list = model->MyFindItemData(xsiUrl("Group"));
    EXPECT_EQ(list->items.size(), 50u);
    EXPECT_EQ(list->status, BSFT_LIST_LOADED);
}

// The page holds two records but gives 9 for both the total and its own count. As the two are
// equal the list counts as complete, and no page is asked for to fetch the other seven. The two
// empty queries are the probe and the directory itself.
TEST_F(BroadSoftDownload, EqualCountTextsAskForNoFurtherPage) {
    switchOn({"Personal"});
    std::string page = namePage("Personal", "P", 1, 50, 2);
    const std::string total = "<totalAvailableRecords>2</totalAvailableRecords>";
    page.replace(page.find(total), total.size(),
                 "<totalAvailableRecords>9</totalAvailableRecords>");
    const std::string number = "<numberOfRecords>2</numberOfRecords>";
    page.replace(page.find(number), number.size(), "<numberOfRecords>9</numberOfRecords>");
    serve("Personal", page);
    CContactBroadSoftModel* model = CContactBroadSoftModel::GetInstance();
    settle();
    EXPECT_EQ(queriesFor("Personal"), (Strings{"", ""}));
    EXPECT_EQ(model->MyFindItemData(xsiUrl("Personal"))->items.size(), 2u);
}

struct BrokenCase {
    const char* name;
    int status;      // 0: 200
    bool truncate;   // the transfer breaks off
    bool badXml;     // complete transfer of a page cut short
    bool otherUser;  // the page asks for other credentials
    // The value expected in the broadcast: 401 when the credentials are refused, 0 for the other
    // failures.
    long lParam;
};

// GoogleTest finds this overload by the argument's type and prints the case name in messages,
// where it would otherwise dump the bytes of the struct.
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

class BroadSoftBrokenPage : public BroadSoftDownload,
                            public ::testing::WithParamInterface<BrokenCase> {};

// Personal is served normally, so the probe succeeds and the Group list exists. Only the Group
// page is broken, in the way the parameter says, and the failure has to show up both in the status
// of the list and in a single broadcast.
TEST_P(BroadSoftBrokenPage, FailsTheListAndSaysSo) {
    const BrokenCase& c = GetParam();
    switchOn({"Group"});
    serve("Personal", namePage("Personal", "P", 1, 50, 0));
    phonetest::FixtureRule rule;
    rule.status = c.status;
    rule.truncate = c.truncate;
    // The server now wants credentials for Group that the model does not have. The probe's URL
    // keeps the usual ones, so the refusal hits the directory page and not the probe.
    if (c.otherUser) {
        rule.user = "someone";
        rule.password = "else";
    }
    // badXml delivers its whole body, so the transfer succeeds and the parser is what fails. With
    // truncate the page itself is good but the transfer breaks off.
    rule.withBody(c.badXml ? bsfttest::readData("truncated.xml") : peoplePage("Group", 1, 50, 2));
    serveRule("Group", rule);
    CContactBroadSoftModel* model = CContactBroadSoftModel::GetInstance();
    settle();
    const CContactBroadSoftModel::ListItemData* list = model->MyFindItemData(xsiUrl("Group"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->status, BSFT_LIST_FAILED);
    EXPECT_TRUE(list->items.empty());
    const std::vector<Result> all = results();
    // Index 2 and not 777: the failure is reported for the directory, and the good probe before it
    // stays silent.
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].index, 2);
    EXPECT_EQ(all[0].lParam, c.lParam);
    EXPECT_EQ(all[0].url, xsiUrl("Group"));
}

INSTANTIATE_TEST_SUITE_P(Pages, BroadSoftBrokenPage,
                         ::testing::Values(BrokenCase{"serverError", 500, false, false, false, 0},
                                           BrokenCase{"brokenOff", 0, true, false, false, 0},
                                           BrokenCase{"cutShortXml", 0, false, true, false, 0},
                                           BrokenCase{"refused", 0, false, false, true, 401}),
                         [](const ::testing::TestParamInfo<BrokenCase>& info) {
                             // The name becomes part of the test name, so it must be unique and
                             // made of letters, digits or underscores.
                             return info.param.name;
                         });

TEST_F(BroadSoftDownload, Latin1PageOverHttp) {
    switchOn({"Personal"});
    serve("Personal", bsfttest::readData("latin1.xml"));
    CContactBroadSoftModel* model = CContactBroadSoftModel::GetInstance();
    settle();
    // The accented letter is expected as the two UTF-8 bytes C3 A9, so the page has been converted
    // from Latin-1. The literal is split because the "e" after \xA9 is itself a hex digit and
    // would be read as part of the escape.
    EXPECT_EQ(describeList(model->MyFindItemData(xsiUrl("Personal"))), Strings{"P:Ren\xC3\xA9"
                                                                               "e:77"});
}

// Every file under the root whose name holds "BroadSoftDirectory", as a
// phone path.
std::vector<std::string> DownloadFiles(const std::string& root) {
    std::vector<std::string> found;
    std::error_code error;
    // The error_code forms make an unreadable or vanished folder end the walk instead of throwing.
    // Cutting root.size() characters off a match leaves the leading slash, so <root>/tmp/x becomes
    // /tmp/x.
    for (std::filesystem::recursive_directory_iterator it(root, error), end; !error && it != end;
         it.increment(error)) {
        if (it->path().filename().string().find("BroadSoftDirectory") != std::string::npos)
            found.push_back(it->path().string().substr(root.size()));
    }
    return found;
}

// Download files are made afresh in a folder only this user may enter (no
// fixed name in /tmp to plant a link on) and removed once parsed.
TEST_F(BroadSoftDownload, DownloadFilesAreMadeSafelyAndRemovedAfterParsing) {
    // The model is created offline so that it sends no probe. The network is then switched on, and
    // the requests that follow come from this test alone.
    devtest::setNetworkReady(false);
    CContactBroadSoftModel* model = CContactBroadSoftModel::GetInstance();
    devtest::setNetworkReady(true);
    for (int i = 0; i < 6; ++i) {
        const std::string word = "Custom" + std::to_string(i);
        serve(word, namePage("Personal", "N", 1, 50, 1));
        // This must precede MyExecDownload, which starts a download only for a list that is
        // waiting for one.
        model->MyMakeReadyForDownload(xsiUrl(word));
        ASSERT_EQ(model->MyExecDownload(xsiUrl(word), true, false), BSFT_LIST_DOWNLOADING);
    }
    // Waits for the transfers but does not run their completions. The files are therefore complete
    // and not yet parsed, which is the one moment all six can be seen on disk.
    ASSERT_TRUE(TaskAction_WaitIdle(30000));
    const std::vector<std::string> inFlight = DownloadFiles(m_root->path());
    ASSERT_EQ(inFlight.size(), 6u);
    // rfind with position 0 can match only at the start, so this tests for a prefix.
    for (const std::string& path : inFlight)
        EXPECT_EQ(path.rfind("/tmp/remote_directory/", 0), 0u) << path;
    struct stat st;
    // lstat does not follow links, so a link in place of the folder would fail the directory check
    // below.
    ASSERT_EQ(::lstat(m_root->real("/tmp/remote_directory").c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    // The mask 077 covers the rights of group and others, none of which may be set.
    EXPECT_EQ(st.st_mode & 077, 0u);
    // Runs the completions, which parse the files; after that no download file may be left.
    settle();
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(model->MyFindItemData(xsiUrl("Custom" + std::to_string(i)))->status,
                  BSFT_LIST_LOADED);
    }
    EXPECT_TRUE(DownloadFiles(m_root->path()).empty());
}

// Eight downloads run at once, and the names on each page carry the word of their own list. If two
// shared a file, a list would show another's entry: Dir3 must hold exactly "P:Dir3-0001:2001".
TEST_F(BroadSoftDownload, DownloadsInFlightNeverShareAFile) {
    devtest::setNetworkReady(false);
    CContactBroadSoftModel* model = CContactBroadSoftModel::GetInstance();
    devtest::setNetworkReady(true);
    const int kLists = 8;
    for (int i = 0; i < kLists; ++i) {
        const std::string word = "Dir" + std::to_string(i);
        serve(word, namePage("Personal", word + "-", 1, 50, 1));
        model->MyMakeReadyForDownload(xsiUrl(word));
        ASSERT_EQ(model->MyExecDownload(xsiUrl(word), true, false), BSFT_LIST_DOWNLOADING);
    }
    // Every transfer ends before any completion runs.
    settle();
    for (int i = 0; i < kLists; ++i) {
        const std::string word = "Dir" + std::to_string(i);
        EXPECT_EQ(describeList(model->MyFindItemData(xsiUrl(word))),
                  Strings{"P:" + word + "-0001:2001"});
    }
}

TEST_F(BroadSoftDownload, PagesOfReplacedListsAreDropped) {
    switchOn({"Group"});
    serve("Personal", namePage("Personal", "P", 1, 50, 0));
    serve("Group", peoplePage("Group", 1, 50, 2));
    CContactBroadSoftModel* model = CContactBroadSoftModel::GetInstance();
    ASSERT_TRUE(probeDone(model));
    // The first Group page is on its way; a refresh replaces the list.
    ASSERT_TRUE(model->Update());
    settle();
    EXPECT_EQ(requestsFor("Group").size(), 2u);
    const CContactBroadSoftModel::ListItemData* list = model->MyFindItemData(xsiUrl("Group"));
    EXPECT_EQ(list->items.size(), 2u);  // not four
    EXPECT_EQ(list->status, BSFT_LIST_LOADED);
    // Only the page of the new list is broadcast; the dropped one leaves just a line in the log.
    EXPECT_EQ(results().size(), 1u);
    EXPECT_TRUE(logged("BroadSoft: page of [" + xsiUrl("Group") +
                       "] for a list replaced or cancelled since, dropped\n"));
}

TEST_F(BroadSoftDownload, CancelledListStaysCancelled) {
    switchOn({"Group"});
    serve("Personal", namePage("Personal", "P", 1, 50, 0));
    servePages("Group", {peoplePage("Group", 1, 50, 120), peoplePage("Group", 51, 50, 120),
                         peoplePage("Group", 101, 50, 120)});
    CContactBroadSoftModel* model = CContactBroadSoftModel::GetInstance();
    // The first page is in; the second is on its way when the UI cancels.
    ASSERT_TRUE(orl::pumpUntil([] { return !results().empty(); }, 20000));
    // The pointer is used to the end of the test, so cancelling and asking again must keep the
    // same list object.
    CContactBroadSoftModel::ListItemData* list = model->MyFindItemData(xsiUrl("Group"));
    ASSERT_EQ(list->items.size(), 50u);
    // CancelDownload takes no URL and acts on the current one, so it has to be set first.
    model->SetCurrentUrl(xsiUrl("Group"));
    ASSERT_TRUE(model->CancelDownload());
    settle();
    EXPECT_EQ(list->status, BSFT_LIST_CANCELLED);
    EXPECT_EQ(list->items.size(), 50u);
    EXPECT_EQ(results().size(), 1u);
    // The second page had been requested before the cancel. It is dropped on arrival, so the list
    // stays at 50 records and the third page is not asked for.
    EXPECT_EQ(requestsFor("Group").size(), 2u);

    // Asked for again, it downloads afresh, without the records twice.
    EXPECT_EQ(model->MyMakeReadyForDownload(xsiUrl("Group")), BSFT_LIST_WANTED);
    EXPECT_EQ(model->MyExecDownload(xsiUrl("Group"), true, false), BSFT_LIST_DOWNLOADING);
    settle();
    // The 50 records kept by the cancel are discarded before the new download; otherwise there
    // would be 170.
    EXPECT_EQ(list->items.size(), 120u);
    EXPECT_EQ(list->status, BSFT_LIST_LOADED);
    EXPECT_EQ(describeList(list).front(), "G:Last0001,First0001:1001");
}

// No current URL has been set, so there is no list to cancel and the call returns false.
TEST_F(BroadSoftDownload, CancelWithoutACurrentListFails) {
    devtest::setNetworkReady(false);
    CContactBroadSoftModel* model = CContactBroadSoftModel::GetInstance();
    EXPECT_FALSE(model->CancelDownload());
}

TEST_F(BroadSoftDownload, LatePageForACompleteListIsDroppedSilently) {
    devtest::setNetworkReady(false);
    CContactBroadSoftModel* model = CContactBroadSoftModel::GetInstance();
    devtest::setNetworkReady(true);
    serve("Group", peoplePage("Group", 1, 50, 2));
    model->MyMakeReadyForDownload(xsiUrl("Group"));
    ASSERT_EQ(model->MyExecDownload(xsiUrl("Group"), true, false), BSFT_LIST_DOWNLOADING);
    CContactBroadSoftModel::ListItemData* list = model->MyFindItemData(xsiUrl("Group"));
    // The status is changed by hand while the page is under way. A page arriving for a list that
    // is no longer downloading must neither add records nor broadcast.
    list->status = BSFT_LIST_LOADED;  // complete (0 of 0) before the page ends
    settle();
    EXPECT_TRUE(list->items.empty());
    EXPECT_TRUE(results().empty());
}

// Walks through the states a list can be in. Without a list the start fails. A loaded list stays
// loaded and is not fetched again, while a failed one can be made to want a download. The merged
// list has no URL to fetch and is refused. The network is on, so the empty request log shows that
// no refused start reached the server.
TEST_F(BroadSoftDownload, StartsOnlyForListsThatWantADownload) {
    devtest::setNetworkReady(false);
    CContactBroadSoftModel* model = CContactBroadSoftModel::GetInstance();
    devtest::setNetworkReady(true);
    EXPECT_EQ(model->MyExecDownload(xsiUrl("Group"), true, false), BSFT_LIST_FAILED);  // no list
    model->MyMakeReadyForDownload(xsiUrl("Group"));
    model->MyFindItemData(xsiUrl("Group"))->status = BSFT_LIST_LOADED;
    EXPECT_EQ(model->MyMakeReadyForDownload(xsiUrl("Group")), BSFT_LIST_LOADED);
    EXPECT_EQ(model->MyExecDownload(xsiUrl("Group"), true, false), BSFT_LIST_FAILED);
    model->MyFindItemData(xsiUrl("Group"))->status = BSFT_LIST_FAILED;
    EXPECT_EQ(model->MyMakeReadyForDownload(xsiUrl("Group")), BSFT_LIST_WANTED);
    EXPECT_EQ(model->MyExecDownload("All Contact", true, false), BSFT_LIST_FAILED);
    settle();
    EXPECT_TRUE(m_server->requests().empty());
    EXPECT_TRUE(logged(
        "CContactBroadSoftModel::MyMakeReadyForDownload,strUrl = " + xsiUrl("Group") + "\n"));
}

TEST_F(BroadSoftDownload, ClearMapKeepsConfiguredListsOnRequest) {
    switchOn({"Group"});
    devtest::setNetworkReady(false);
    CContactBroadSoftModel* model = CContactBroadSoftModel::GetInstance();
    const std::string group = xsiUrl("Group");
    // The query makes this URL differ from the configured Group directory, so its list counts as a
    // search result and is not kept by MyClearMap(true).
    const std::string search = group + "?lastName=*a*/i";
    model->MyMakeReadyForDownload(group);
    model->MyMakeReadyForDownload(search);
    model->MyAddGroupItem(search, ContactBroadSoftGroup());
    // Puts the search's record into the merged list as well, so that removing the search would
    // leave it behind there unless the merged list is cleaned too.
    model->GetAllContactList()->items.push_back(model->MyFindItemData(search)->items.front());
    EXPECT_TRUE(model->MyClearMap(true));
    EXPECT_NE(model->MyFindItemData(group), nullptr);
    EXPECT_EQ(model->MyFindItemData(search), nullptr);
    // The merged list never keeps a record that has gone.
    EXPECT_TRUE(model->GetAllContactList()->items.empty());
    // With false the configured lists go as well, and only the merged list is left in the map.
    EXPECT_TRUE(model->MyClearMap(false));
    EXPECT_EQ(model->MyFindItemData(group), nullptr);
    EXPECT_EQ(model->MyFindItemData("All Contact"), model->GetAllContactList());
    EXPECT_EQ(model->m_mapUrlList.size(), 1u);
    // Removal reports false for a list that does not exist, and also for the merged list, which
    // must stay in the map.
    EXPECT_FALSE(model->MyRemoveListByUrl(group));
    EXPECT_FALSE(model->MyRemoveListByUrl("All Contact"));
    model->MyMakeReadyForDownload(group);
    EXPECT_TRUE(model->MyRemoveListByUrl(group));
    EXPECT_EQ(model->MyFindItemData(group), nullptr);
}
