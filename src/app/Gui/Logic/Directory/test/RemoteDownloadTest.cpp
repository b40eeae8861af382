// Downloads over HTTP from the fixture server: depth, links, limits,
// failures, cancel, refresh and the temporary files.
#include <algorithm>

#include "ContactRemoteAction.h"
#include "FixtureServer.h"
#include "RemoteTestEnv.h"
#include "app_log.h"
#include "configParser.h"
#include "device_testing.h"
#include "orl_testing.h"
#include "talkLogic.h"

using namespace NS_DIRECTORY;
using remotetest::RemoteTest;

namespace {

// Adds a local HTTP server to the base fixture. The first model() call already starts the
// downloads, so a test puts its pages, delay rules and configuration in place before it, and
// settle() then lets the transfers finish before results are checked.
class RemoteDownload : public RemoteTest {
protected:
    void SetUp() override {
        RemoteTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on against a
        // server that did not start.
        ASSERT_TRUE(m_server.isRunning());
    }
    std::string url(const std::string& path) { return m_server.url(path); }
    void put(const std::string& path, const std::string& content) {
        // The server takes file names without the leading slash: "/l1.xml" is stored as "l1.xml".
        // The path must therefore start with a slash, and an empty one would make substr throw. A
        // failed assertion leaves only this helper, not the test that called it.
        ASSERT_TRUE(m_server.putFile(path.substr(1), content));
    }
    // Keeps the server's order and any repeats. Tests compare the whole vector, so a page fetched
    // twice or in another order fails them.
    std::vector<std::string> requested() {
        std::vector<std::string> paths;
        for (const auto& r : m_server.requests()) paths.push_back(r.path);
        return paths;
    }
    // Counts exact path matches. The cast is there because std::count returns a signed type while
    // the tests compare with unsigned literals.
    size_t requestsOf(const std::string& path) {
        const std::vector<std::string> all = requested();
        return static_cast<size_t>(std::count(all.begin(), all.end(), path));
    }
    // Holds back the server's answer for one path, which gives a test time to cancel or refresh
    // while that download is still running.
    void delay(const std::string& path, int ms) {
        phonetest::FixtureRule rule;
        rule.path = path;
        rule.delayMs = ms;
        ASSERT_TRUE(m_server.setRule(rule));
    }

    phonetest::FixtureServer m_server;
};

// A chain of five pages, each linking to the next, with the configured page as level 1. The node
// for level 5 is still created and keeps its level, but it ends as too deep and its page is never
// asked for.
TEST_F(RemoteDownload, BookIsFetchedDownToLevelFourAndLevelFiveIsTooDeep) {
    put("/l1.xml", menuPage({url("/l2.xml")}));
    put("/l2.xml", menuPage({url("/l3.xml")}));
    put("/l3.xml", menuPage({url("/l4.xml")}));
    put("/l4.xml", menuPage({url("/l5.xml")}));
    // The fifth page does exist on the server, so its absence from the requests can only come from
    // the depth limit and not from a missing file.
    put("/l5.xml", directoryPage(3, "deep"));
    writeConfig({{"Deep", url("/l1.xml")}});
    ASSERT_NE(nullptr, model());
    ASSERT_TRUE(settle());
    for (int level = 1; level <= 4; ++level) {
        const std::string key = url("/l" + std::to_string(level) + ".xml");
        EXPECT_EQ(FILE_DOWNLOAD_DONE, access().status(key)) << key;
        EXPECT_EQ(level, access().level(key)) << key;
    }
    EXPECT_EQ(FILE_DOWNLOAD_TOO_DEEP, access().status(url("/l5.xml")));
    EXPECT_EQ(5, access().level(url("/l5.xml")));
    EXPECT_EQ((std::vector<std::string>{"/l1.xml", "/l2.xml", "/l3.xml", "/l4.xml"}), requested());
    EXPECT_EQ("", access().checkInvariants());
    EXPECT_TRUE(tempFiles().empty());
}

// Page a links to itself and to b; b links to its ancestor a, to itself and to c. Of these five
// links only a to b and b to c become nodes, which leaves three requests and a walk that ends.
TEST_F(RemoteDownload, LinksToItselfOrAnAncestorAreRefused) {
    put("/a.xml", menuPage({url("/a.xml"), url("/b.xml")}));
    put("/b.xml", menuPage({url("/a.xml"), url("/b.xml"), url("/c.xml")}));
    put("/c.xml", directoryPage(1, "c"));
    writeConfig({{"Loop", url("/a.xml")}});
    ASSERT_NE(nullptr, model());
    ASSERT_TRUE(settle());
    EXPECT_EQ((std::vector<std::string>{"/a.xml", "/b.xml", "/c.xml"}), requested());
    EXPECT_EQ((std::vector<std::string>{url("/b.xml")}), access().childKeys(url("/a.xml")));
    EXPECT_EQ((std::vector<std::string>{url("/c.xml")}), access().childKeys(url("/b.xml")));
    EXPECT_EQ("", access().checkInvariants());
}

// The two pages hold 3000 + 2001 = 5001 contacts. The first keeps all 3000, the second gets the
// remaining 2000 places and loses one entry.
TEST_F(RemoteDownload, ContactLimitRefusesThe5001stUntilARefreshReleasesTheTree) {
    put("/top.xml", menuPage({url("/a.xml"), url("/b.xml")}));
    put("/a.xml", directoryPage(3000, "a"));
    put("/b.xml", directoryPage(2001, "b"));
    writeConfig({{"Big", url("/top.xml")}});
    ASSERT_NE(nullptr, model());
    ASSERT_TRUE(settle());
    EXPECT_EQ(CContactRemoteModel::kMaxUnitCount, access().unitCount());
    // Two separate counts of the contacts have to agree here, and again after the refresh.
    EXPECT_EQ(CContactRemoteModel::kMaxUnitCount, access().countUnitNodes());
    EXPECT_EQ(3000u, access().childKeys(url("/a.xml")).size());
    EXPECT_EQ(2000u, access().childKeys(url("/b.xml")).size());
    // Both pages count as parsed although one lost an entry.
    EXPECT_EQ(FILE_DOWNLOAD_DONE, access().status(url("/b.xml")));

    // The old tree's contacts must leave the count before the pages are read again. If the 5000
    // stayed counted, the new pages would find no room and the tree would end up short.
    EXPECT_EQ(FILE_DOWNLOAD_RUNNING, model()->ReDownload(REMOTE_PHONEBOOK_ALL_URL));
    ASSERT_TRUE(settle());
    EXPECT_EQ(CContactRemoteModel::kMaxUnitCount, access().countUnitNodes());
    EXPECT_EQ(CContactRemoteModel::kMaxUnitCount, access().unitCount());
    EXPECT_EQ("", access().checkInvariants());
}

TEST_F(RemoteDownload, OfflineRefreshAnswersMinus14AndChangesNothing) {
    put("/top.xml", directoryPage(2, "p"));
    writeConfig({{"Book", url("/top.xml")}});
    ASSERT_NE(nullptr, model());
    ASSERT_TRUE(settle());
    ASSERT_EQ(FILE_DOWNLOAD_DONE, access().status(url("/top.xml")));
    // Drops what the first download left behind, so the empty lists checked below speak only for
    // the refused refresh.
    m_server.clearRequests();
    orl::clearNotifications();
    devtest::setNetworkReady(false);
    EXPECT_EQ(-14, model()->ReDownload(REMOTE_PHONEBOOK_ALL_URL));
    EXPECT_EQ(-14, model()->Update(true));
    // Gives a download that was started in spite of the answer the chance to reach the server,
    // where the next check would see it.
    ASSERT_TRUE(settle());
    EXPECT_TRUE(requested().empty());
    EXPECT_TRUE(orl::notifications().empty());
    EXPECT_EQ(FILE_DOWNLOAD_DONE, access().status(url("/top.xml")));
    EXPECT_EQ(2u, access().childKeys(url("/top.xml")).size());
}

// Cancels while the linked page is waiting for its delayed answer. The status must change at once
// and must survive the end of the transfer.
TEST_F(RemoteDownload, CancelledDownloadStaysCancelledAndFeedsNothing) {
    put("/top.xml", menuPage({url("/slow.xml")}));
    put("/slow.xml", directoryPage(5, "slow"));
    delay("/slow.xml", 1500);
    writeConfig({{"Book", url("/top.xml")}});
    ASSERT_NE(nullptr, model());
    // The slow page becomes known only after the top page has been fetched and parsed, so the
    // event loop has to run until its download has begun. Cancelling earlier would test another
    // state.
    ASSERT_TRUE(orl::pumpUntil(
        [&] { return access().status(url("/slow.xml")) == FILE_DOWNLOAD_RUNNING; }, 10000));
    // The empty URL names no page, yet the running download is cancelled. Both statuses are read
    // before the event loop runs again, so the change cannot depend on the transfer ending.
    EXPECT_TRUE(model()->CancelDownload(""));
    EXPECT_EQ(FILE_DOWNLOAD_CANCELLED, access().pageStatus());
    EXPECT_EQ(FILE_DOWNLOAD_CANCELLED, access().status(url("/slow.xml")));
    // Whatever is left of the transfer ends here. It must neither overwrite the cancelled status
    // nor add any of the page's five contacts.
    ASSERT_TRUE(settle());
    EXPECT_EQ(1u, requestsOf("/slow.xml"));
    EXPECT_EQ(FILE_DOWNLOAD_CANCELLED, access().status(url("/slow.xml")));
    EXPECT_TRUE(access().childKeys(url("/slow.xml")).empty());
    EXPECT_EQ(0, access().unitCount());
    // The top node carries no item: its status is not the cancel's.
    EXPECT_EQ(FILE_DOWNLOAD_DONE, access().status(url("/top.xml")));
    EXPECT_TRUE(tempFiles().empty());
    // A URL that belongs to no node is answered with false.
    EXPECT_FALSE(model()->CancelDownload("http://unknown/"));
}

// Two kinds of failure side by side: a server that answers 401 because the URL carries no
// credentials, and an address where no connection is made. Both nodes end as failed, but only one
// of them is the page shown.
TEST_F(RemoteDownload, RefusedCredentialsAndNoServerFailTheNodeAndTellTheUi) {
    phonetest::FixtureRule rule;
    rule.path = "/secret.xml";
    rule.user = "alice";
    rule.password = "right";
    ASSERT_TRUE(m_server.setRule(rule));
    put("/secret.xml", directoryPage(1, "s"));
    const std::string refused = url("/secret.xml");
    const std::string closed = "http://127.0.0.1:1/none.xml";
    writeConfig({{"Auth", refused}, {"Closed", closed}});
    ASSERT_NE(nullptr, model());
    // The start is broadcast from within model(), before any transfer has finished.
    EXPECT_EQ((std::vector<long>{0}), broadcasts(REMOTE_PHONEBOOK_DOWNLOAD_STARTED));
    // The shown page has to be set before settle(), because the result is broadcast only for the
    // page that is current when its download ends.
    access().setCurrentUrl(refused);
    ASSERT_TRUE(settle());
    EXPECT_EQ(FILE_DOWNLOAD_FAILED, access().status(refused));
    EXPECT_EQ(FILE_DOWNLOAD_FAILED, access().status(closed));
    EXPECT_EQ(FILE_DOWNLOAD_FAILED, access().pageStatus());
    // Only the page shown is reported, with lParam 1 for its failure.
    EXPECT_EQ((std::vector<long>{1}), broadcasts(REMOTE_PHONEBOOK_DOWNLOAD_RESULT));
    // The closed address never reaches the fixture server, so the single request is the refused
    // one.
    ASSERT_EQ(1u, m_server.requests().size());
    EXPECT_EQ(401, m_server.requests()[0].status);
    EXPECT_TRUE(tempFiles().empty());
}

// The unreachable address failed silently in the test before, where another page was shown. As the
// current page, the same failure is broadcast with lParam 1, although no HTTP status was ever
// received.
TEST_F(RemoteDownload, ConnectionFailureOfTheShownPageIsBroadcast) {
    const std::string closed = "http://127.0.0.1:1/none.xml";
    writeConfig({{"Closed", closed}});
    ASSERT_NE(nullptr, model());
    access().setCurrentUrl(closed);
    ASSERT_TRUE(settle());
    EXPECT_EQ(FILE_DOWNLOAD_FAILED, access().status(closed));
    EXPECT_EQ((std::vector<long>{1}), broadcasts(REMOTE_PHONEBOOK_DOWNLOAD_RESULT));
    EXPECT_TRUE(tempFiles().empty());
}

TEST_F(RemoteDownload, CredentialsInTheUrlAreSentButNeverLogged) {
    phonetest::FixtureRule rule;
    rule.path = "/secret.xml";
    rule.user = "alice";
    rule.password = "s3cretpw";
    ASSERT_TRUE(m_server.setRule(rule));
    put("/secret.xml", directoryPage(2, "s"));
    std::string withUser = url("/secret.xml");
    withUser.replace(0, 7, "http://alice:s3cretpw@");
    writeConfig({{"Auth", withUser}});
    // Capturing has to begin before model(), which already starts the download and may log the
    // URL.
    applog::startCapture();
    ASSERT_NE(nullptr, model());
    ASSERT_TRUE(settle());
    EXPECT_EQ(FILE_DOWNLOAD_DONE, access().status(withUser));
    EXPECT_EQ(2u, access().childKeys(withUser).size());
    // Guards the check below: with an empty log no line could contain the password, and the test
    // would pass without proving anything.
    bool sawUrl = false;
    for (const applog::Line& line : applog::captured()) {
        EXPECT_EQ(std::string::npos, line.text.find("s3cretpw")) << line.text;
        if (line.text.find("/secret.xml") != std::string::npos) sawUrl = true;
    }
    EXPECT_TRUE(sawUrl);
}

// Links with another scheme still become nodes, but they end as failed without a request. The link
// after them is fetched as usual, so one refused link does not stop the page.
TEST_F(RemoteDownload, OnlyHttpAndHttpsLinksAreFollowed) {
    // Mixes menu items with a soft key, so the scheme rule is checked for both kinds of link.
    put("/top.xml",
        "<IPPhoneMenu><MenuItem><Name>Local</Name><URL>file:///etc/passwd</URL></MenuItem>"
        "<MenuItem><Name>Ftp</Name><URL>ftp://127.0.0.1/x.xml</URL></MenuItem>"
        "<SoftKeyItem><Name>Key</Name><URL>gopher://127.0.0.1/k</URL></SoftKeyItem>"
        "<MenuItem><Name>Ok</Name><URL>" + url("/ok.xml") + "</URL></MenuItem></IPPhoneMenu>");
    put("/ok.xml", directoryPage(1, "ok"));
    writeConfig({{"Book", url("/top.xml")}});
    ASSERT_NE(nullptr, model());
    ASSERT_TRUE(settle());
    EXPECT_EQ((std::vector<std::string>{"/top.xml", "/ok.xml"}), requested());
    EXPECT_EQ(FILE_DOWNLOAD_FAILED, access().status("file:///etc/passwd"));
    EXPECT_EQ(FILE_DOWNLOAD_FAILED, access().status("ftp://127.0.0.1/x.xml"));
    EXPECT_EQ(FILE_DOWNLOAD_FAILED, access().status("gopher://127.0.0.1/k"));
    EXPECT_EQ(FILE_DOWNLOAD_DONE, access().status(url("/ok.xml")));
    EXPECT_TRUE(tempFiles().empty());
}

// The limit counts requests for one phonebook, its top page included. None of the linked pages
// exists, so those that are asked for count against the limit although they fail.
TEST_F(RemoteDownload, APhonebookCannotMakeThePhoneFetchUnboundedPages) {
    std::vector<std::string> links;
    for (int i = 0; i < CContactRemoteModel::kMaxBookPages + 20; ++i) {
        links.push_back(url("/p" + std::to_string(i) + ".xml"));
    }
    put("/top.xml", menuPage(links));
    writeConfig({{"Wide", url("/top.xml")}});
    ASSERT_NE(nullptr, model());
    ASSERT_TRUE(settle());
    EXPECT_EQ(static_cast<size_t>(CContactRemoteModel::kMaxBookPages), m_server.requests().size());
    // The top page uses one request, so kMaxBookPages - 1 links are fetched and fail for want of a
    // file. The other 21 links are refused unfetched and fail too: (kMaxBookPages - 1) + 21 =
    // kMaxBookPages + 20.
    EXPECT_EQ(static_cast<size_t>(CContactRemoteModel::kMaxBookPages + 20),
              access().keysWithStatus(FILE_DOWNLOAD_FAILED).size());
    // A refresh gives the phonebook its allowance again.
    m_server.clearRequests();
    EXPECT_EQ(FILE_DOWNLOAD_RUNNING, model()->ReDownload(url("/top.xml")));
    ASSERT_TRUE(settle());
    EXPECT_EQ(static_cast<size_t>(CContactRemoteModel::kMaxBookPages), m_server.requests().size());
}

// The delayed answer keeps the first download running while a refresh starts a second one for the
// same URL. Both reach the server, but only one may fill the tree: if both did, there would be
// more than 40 contacts or a wrong count.
TEST_F(RemoteDownload, SupersededDownloadCannotFeedTheNewTree) {
    put("/top.xml", directoryPage(40, "t"));
    delay("/top.xml", 800);
    writeConfig({{"Book", url("/top.xml")}});
    ASSERT_NE(nullptr, model());
    // Must hold before the refresh, or the two downloads would not overlap.
    ASSERT_EQ(FILE_DOWNLOAD_RUNNING, access().status(url("/top.xml")));
    // A refresh while the first download still runs starts a second one.
    EXPECT_EQ(FILE_DOWNLOAD_RUNNING, model()->ReDownload(REMOTE_PHONEBOOK_ALL_URL));
    ASSERT_TRUE(settle());
    EXPECT_EQ(2u, requestsOf("/top.xml"));
    EXPECT_EQ(FILE_DOWNLOAD_DONE, access().status(url("/top.xml")));
    EXPECT_EQ(40u, access().childKeys(url("/top.xml")).size());
    EXPECT_EQ(40, access().unitCount());
    EXPECT_EQ("", access().checkInvariants());
    EXPECT_TRUE(tempFiles().empty());
}

// The page is missing at first, so the phonebook's top node fails. After that, refreshing by URL
// starts nothing, and only the refresh of all phonebooks tries again.
TEST_F(RemoteDownload, ReDownloadBelowAFailedTopStartsNothingUntilAFullRefresh) {
    writeConfig({{"Book", url("/later.xml")}});
    ASSERT_NE(nullptr, model());
    ASSERT_TRUE(settle());
    ASSERT_EQ(FILE_DOWNLOAD_FAILED, access().status(url("/later.xml")));
    orl::clearNotifications();
    m_server.clearRequests();
    EXPECT_EQ(FILE_DOWNLOAD_FAILED, model()->ReDownload(url("/later.xml")));
    EXPECT_EQ(FILE_DOWNLOAD_FAILED, model()->ReDownload(url("/below/later.xml")));
    // One broadcast for each of the two calls, with lParam 0 and not the 1 of a failed transfer.
    // The second URL belongs to no node and is answered in the same way.
    EXPECT_EQ((std::vector<long>{0, 0}), broadcasts(REMOTE_PHONEBOOK_DOWNLOAD_RESULT));
    EXPECT_EQ(FILE_DOWNLOAD_FAILED, model()->Update(false));  // no current page
    // An empty URL fails without a broadcast, as Update does with no current page, so the count
    // checked next is still two.
    EXPECT_EQ(FILE_DOWNLOAD_FAILED, model()->ReDownload(""));
    EXPECT_EQ(2u, broadcasts(REMOTE_PHONEBOOK_DOWNLOAD_RESULT).size());
    ASSERT_TRUE(settle());
    EXPECT_TRUE(requested().empty());

    // Only now does the page exist, so the full refresh can succeed where the first download
    // failed.
    put("/later.xml", directoryPage(3, "l"));
    EXPECT_EQ(FILE_DOWNLOAD_RUNNING, model()->ReDownload(REMOTE_PHONEBOOK_ALL_URL));
    EXPECT_EQ((std::vector<long>{0}), broadcasts(REMOTE_PHONEBOOK_DOWNLOAD_STARTED));
    ASSERT_TRUE(settle());
    EXPECT_EQ(FILE_DOWNLOAD_DONE, access().status(url("/later.xml")));
    EXPECT_EQ(3u, access().childKeys(url("/later.xml")).size());
}

// Naming the lower page fetches its phonebook again from the top, while the other phonebook is
// left alone. The count stays at 2 + 1 = 3, so the old contacts are released and those of the
// other phonebook are kept.
TEST_F(RemoteDownload, ReDownloadOfADeepPageRefreshesItsWholePhonebook) {
    put("/top.xml", menuPage({url("/sub.xml")}));
    put("/sub.xml", directoryPage(2, "s"));
    put("/other.xml", directoryPage(1, "o"));
    writeConfig({{"Book", url("/top.xml")}, {"Other", url("/other.xml")}});
    ASSERT_NE(nullptr, model());
    ASSERT_TRUE(settle());
    m_server.clearRequests();
    EXPECT_EQ(FILE_DOWNLOAD_RUNNING, model()->ReDownload(url("/sub.xml")));
    ASSERT_TRUE(settle());
    EXPECT_EQ((std::vector<std::string>{"/top.xml", "/sub.xml"}), requested());
    EXPECT_EQ(3, access().unitCount());
    EXPECT_EQ("", access().checkInvariants());
}

TEST_F(RemoteDownload, SearchPhonebookSendsItsMacrosEncoded) {
    const std::string search = url("/dir/search.php");
    // The node is later found under the URL without its query, which is why the checks below use
    // the bare search address.
    writeConfig({{"Search", search + "?name=#SEARCH&mac=#MAC&ip=#IP"}});
    devtest::setWanIP("10.0.0.5");
    const unsigned char mac[6] = {0x00, 0x15, 0x65, 0xAB, 0xCD, 0xEF};
    devtest::setMAC(mac);
    put("/dir/search.php", directoryPage(2, "hit"));
    ASSERT_NE(nullptr, model());
    ASSERT_TRUE(settle());
    // After the refresh the search phonebook is done, without a download.
    EXPECT_EQ(FILE_DOWNLOAD_DONE, access().status(search));
    EXPECT_TRUE(requested().empty());
    // Nothing else to fetch: the start reports that nothing was started.
    EXPECT_EQ((std::vector<long>{0}), broadcasts(REMOTE_PHONEBOOK_DOWNLOAD_RESULT));
    orl::clearNotifications();

    access().setSearchKey("a b&c=d");
    // The start left the node as done, so it is set back to ready by hand before the search is
    // run.
    ASSERT_TRUE(model()->MySetStatusByUrl(search, FILE_DOWNLOAD_READY));
    access().setCurrentUrl(search);
    EXPECT_EQ(FILE_DOWNLOAD_RUNNING, model()->MyExecDownload(search, false));
    ASSERT_TRUE(settle());
    ASSERT_EQ(1u, m_server.requests().size());
    // The key "a b&c=d" becomes a%20b%26c%3Dd. Left as they are, its "&" and "=" would split the
    // query into further parameters. The colons of the MAC are encoded as %3A, while the dots of
    // the IP stay.
    EXPECT_EQ("name=a%20b%26c%3Dd&mac=00%3A15%3A65%3AAB%3ACD%3AEF&ip=10.0.0.5",
              m_server.requests()[0].query);
    // The results land under the search phonebook's node, in page order.
    EXPECT_EQ(FILE_DOWNLOAD_DONE, access().status(search));
    EXPECT_EQ((std::vector<std::string>{"unit:hit0", "unit:hit1"}), access().childItems(search));
    EXPECT_EQ((std::vector<long>{0}), broadcasts(REMOTE_PHONEBOOK_DOWNLOAD_RESULT));
}

TEST_F(RemoteDownload, TheFirstDownloadsAreNumberedFromZero) {
    put("/top.xml", directoryPage(1, "x"));
    writeConfig({{"Book", url("/top.xml")}});
    ASSERT_NE(nullptr, model());
    // The transfer may be writing its own file beside ours meanwhile.
    bool found = false;
    // Looked up before settle(), because the temporary files are gone once the downloads have
    // finished.
    for (const std::string& name : tempFiles()) {
        // rfind with position 0 is a prefix test. The prefix has 27 characters, so a name that
        // passes it is long enough for the substr of its last four. The part between prefix and
        // extension is left open.
        if (name.rfind("RemoteDirectory.0000000000.", 0) == 0 &&
            name.substr(name.size() - 4) == ".xml") {
            found = true;
        }
    }
    EXPECT_TRUE(found);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(tempFiles().empty());
}

// A value of the setting and the refresh period, in milliseconds, that it must lead to.
struct RefreshCase {
    int setting;
    int periodMs;
};

// Reuses the server and helpers of RemoteDownload and adds the parameter. The tests of
// RemoteDownload are not run again for it.
class RemoteRefresh : public RemoteDownload,
                      public ::testing::WithParamInterface<RefreshCase> {};

// Checks the period to the millisecond: with 120000, nothing is fetched after 119999, and one more
// millisecond brings the second request.
TEST_P(RemoteRefresh, TimerRefreshesEveryPhonebookAtTheConfiguredPeriod) {
    ASSERT_TRUE(configParser_SetConfigInt("SRemoteNameFlashTime", GetParam().setting));
    put("/top.xml", directoryPage(2, "r"));
    writeConfig({{"Book", url("/top.xml")}});
    ASSERT_NE(nullptr, model());
    ASSERT_TRUE(settle());
    ASSERT_EQ(1u, requestsOf("/top.xml"));
    orl::advanceClock(GetParam().periodMs - 1);
    ASSERT_TRUE(settle());
    EXPECT_EQ(1u, requestsOf("/top.xml"));
    orl::advanceClock(1);
    ASSERT_TRUE(settle());
    EXPECT_EQ(2u, requestsOf("/top.xml"));
    // Still two contacts and not four: the refresh replaces the old entries.
    EXPECT_EQ(2, access().unitCount());
    // During a call the expiry is dropped.
    talktest::setSessionExist(true);
    orl::advanceClock(GetParam().periodMs);
    ASSERT_TRUE(settle());
    EXPECT_EQ(2u, requestsOf("/top.xml"));
}

// The settings 0 and 60 both give 120000 ms, while 600 gives 600000, which is the setting in
// seconds.
INSTANTIATE_TEST_SUITE_P(Settings, RemoteRefresh,
                         ::testing::Values(RefreshCase{0, 120000}, RefreshCase{60, 120000},
                                           RefreshCase{600, 600000}));

}  // namespace
