// The BroadSoft call logs against an XSI server on 127.0.0.1: the lists the
// account makes, the request codes, the downloads with their broadcasts, the
// merged all-calls list, cancelling, and the times of the entries.
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>

#include "FixtureServer.h"
#include "LedgerTestBase.h"
#include "TaskAction.h"

namespace {

using NS_LEDGER::CBSLedgerModel;

const char kUser[] = "4001@example.com";
const char kPassword[] = "s3cret";
// The user's "@" is written as %40 here. Serve and Requests work with this exact path, so it has
// to stay in step with kUser.
const char kPrefix[] = "/com.broadsoft.xsi-actions/v2.0/user/4001%40example.com/directories/"
                       "CallLogs/";

// The texts go into the XML unescaped, so they must not contain markup characters. The country
// code is fixed at 49, which the detail test expects back.
std::string Entry(const std::string& name, const std::string& number, const std::string& time) {
    return "<callLogsEntry><name>" + name + "</name><phoneNumber>" + number +
           "</phoneNumber><time>" + time + "</time><countryCode>49</countryCode></callLogsEntry>";
}

// Entries of the merged list come from three groups with different offsets:
// by the instant, 300 (07:30Z) is newest, then 100 (07:00Z), 200 (06:00Z).
const std::string kAllCalls =
    "<?xml version=\"1.0\"?><CallLogs>"
    "<placed>" + Entry("Placed One", "100", "2026-07-01T09:00:00+02:00") + "</placed>"
    "<missed>" + Entry("Unavailable", "200", "2026-07-01T08:00:00+02:00") +
    Entry("Bad", "400", "yesterday") + "</missed>"
    "<received>" + Entry("Received", "300", "2026-07-01T02:30:00-05:00") + "</received>"
    "</CallLogs>";

// Runs the model against a local server that each test starts for itself. The usual order is
// StartServer, Serve for the lists needed, Open to begin a download, Settle to let it finish, then
// a look at Results, Rows or Requests. The model is a singleton, so StartServer points it at the
// new server and reloads its lists.
class BSLedgerTest : public LedgerTestBase {
protected:
    void SetUp() override {
        LedgerTestBase::SetUp();
        // Local times and times without an offset depend on the zone, so it is pinned to one with
        // daylight saving. tzset makes the C library take up the new value.
        setenv("TZ", "Europe/Berlin", 1);
        tzset();
        devtest::setNetworkReady(true);
        TaskAction_SetTransferTimeouts(10000, 60000);
        orl::clearNotifications();
    }
    void TearDown() override {
        // Transfers have to end and their completions be delivered while the server still exists;
        // only then is it destroyed below.
        EXPECT_TRUE(TaskAction_WaitIdle(30000));
        orl::pumpUntilIdle();
        // Makes each test of this fixture also check that the account's password did not reach a
        // captured log line.
        for (const applog::Line& line : applog::captured())
            EXPECT_EQ(line.text.find(kPassword), std::string::npos) << line.text;
        TaskAction_SetTransferTimeouts(0, 0);
        m_server.reset();
        LedgerTestBase::TearDown();
    }

    // The server with Basic credentials on every path, the account at it.
    void StartServer(const std::string& password = kPassword) {
        // The port is known only once the server runs, so the account is configured after it, and
        // the reload then builds the list addresses with that port. A second call in one test
        // replaces the server and moves the account along.
        m_server.reset(new phonetest::FixtureServer());
        ASSERT_TRUE(m_server->isRunning());
        phonetest::FixtureRule rule;
        // The wildcard makes paths without a rule of their own ask for credentials too. Passing
        // another password here makes the server refuse the account, which keeps using kPassword.
        rule.path = "*";
        rule.user = kUser;
        rule.password = password;
        ASSERT_TRUE(m_server->setRule(rule));
        ConfigureBroadSoft("127.0.0.1", std::to_string(m_server->port()));
        ASSERT_TRUE(Bs()->ReloadBSLedgerConfig());
    }
    // An empty word serves the all-calls list, whose path is the bare prefix. The rule expects
    // kPassword whatever StartServer was given.
    void Serve(const std::string& word, const std::string& body) {
        phonetest::FixtureRule rule;
        rule.path = kPrefix + word;
        rule.user = kUser;
        rule.password = kPassword;
        rule.contentType = "application/xml";
        ASSERT_TRUE(m_server->setRule(rule.withBody(body)));
    }
    std::string Url(const std::string& word) const { return m_server->url(kPrefix + word); }
    // Compares whole paths, so the empty word counts only the all-calls list and not "Placed" or
    // "Missed" below it.
    int Requests(const std::string& word) const {
        int n = 0;
        for (const phonetest::FixtureRequest& r : m_server->requests())
            if (r.path == kPrefix + word) ++n;
        return n;
    }
    static CBSLedgerModel* Bs() { return CBSLedgerModel::GetInstance(); }
    // Lists are numbered from 1 in the action text, while the model's index functions count from
    // 0. Without a page the rows go into a throwaway one, for tests that only look at the code
    // returned.
    static int Open(int number, bool refresh = false, LedgerSimpleListData* page = nullptr) {
        LedgerSimpleListData local;
        return Bs()->GetLogListByClickAction(page != nullptr ? page : &local,
                                             "OpenSubPage(broadsoft_ledger_" +
                                                 std::to_string(number) + ")",
                                             "", refresh);
    }
    // Delivering a completion may start more work, so waiting and pumping alternate until a pump
    // finds nothing to do. The limit of 100 rounds turns an endless exchange into a failure.
    static void Settle() {
        for (int round = 0; round < 100; ++round) {
            ASSERT_TRUE(TaskAction_WaitIdle(30000));
            if (orl::pumpUntilIdle() == 0) return;
        }
        FAIL() << "downloads never settled";
    }
    // The 2323 broadcasts as "lParam url".
    static std::vector<std::string> Results() {
        std::vector<std::string> out;
        for (const orl::AppNotification& n : orl::notifications()) {
            if (n.msg != BROADSOFT_CALL_LOG_DOWNLOAD_RESULT) continue;
            // The address must arrive with its terminating zero, which is cut off here. Without it
            // the marker text stays and the comparison in the test fails.
            std::string url = "<no zero>";
            if (!n.data.empty() && n.data.back() == 0)
                url.assign(reinterpret_cast<const char*>(n.data.data()), n.data.size() - 1);
            out.push_back(std::to_string(static_cast<long>(n.lParam)) + " " + url);
        }
        return out;
    }
    // Each row becomes "name:type:tick". A list that is not loaded yet gives no rows, and asking
    // for it has then started a download.
    static std::vector<std::string> Rows(int number) {
        LedgerSimpleListData page;
        std::vector<std::string> out;
        if (Open(number, false, &page) != CBSLedgerModel::BS_LEDGER_COPIED) return out;
        for (const LedgerSimpleData& row : page.m_listData)
            out.push_back(row.m_strName + ":" + std::to_string(row.m_iType) + ":" +
                          std::to_string(row.m_tBornTick));
        return out;
    }
    // A folder that was never created counts as empty; what matters is that no downloaded file is
    // left behind.
    bool TempFolderEmpty() const {
        const std::string folder = m_root.real("/tmp/bs_ledger");
        if (!std::filesystem::exists(folder)) return true;
        return std::filesystem::is_empty(folder);
    }

    std::unique_ptr<phonetest::FixtureServer> m_server;
};

// timegm reads the fields as UTC whatever TZ says, so expected values do not depend on the zone
// under test. July 2026 becomes tm_year 126 and tm_mon 6.
time_t Utc(int y, int mo, int d, int h, int mi, int s) {
    struct tm t = {};
    t.tm_year = y - 1900;
    t.tm_mon = mo - 1;
    t.tm_mday = d;
    t.tm_hour = h;
    t.tm_min = mi;
    t.tm_sec = s;
    return timegm(&t);
}

struct UrlCase {
    const char* port;
    const char* scheme;
    const char* base;
};

// Checks the names and addresses of the four lists for a given port, an empty one and "0". Index i
// here is list number i + 1 in an action, so the all-calls list is index 0 and number 1.
TEST_F(BSLedgerTest, ListsComeFromTheAccountsXsiKeys) {
    const UrlCase cases[] = {
        {"8080", "http", "http://xsi.example.test:8080"},
        {"", "https", "https://xsi.example.test"},
        // A port of 0 is the scheme's own port.
        {"0", "http", "http://xsi.example.test"},
    };
    for (const UrlCase& c : cases) {
        ConfigureBroadSoft("xsi.example.test", c.port, c.scheme);
        ASSERT_TRUE(Bs()->ReloadBSLedgerConfig());
        ASSERT_EQ(Bs()->GetTotalConfigurableItemCount(), 4) << c.port;
        const std::string base = std::string(c.base) + kPrefix;
        const char* names[] = {"All Ledger", "Placed Ledger", "Missed Ledger", "Received Ledger"};
        const char* words[] = {"", "Placed", "Missed", "Received"};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(Bs()->GetConfiguredItemName(i), names[i]);
            EXPECT_EQ(Bs()->GetConfigDataByIndex(i)->url, base + words[i]) << c.port;
        }
        EXPECT_TRUE(Bs()->IsBroadSoftLedgerConfigured());
    }
    // Without a password no list is made, and every request answers 6.
    configParser_SetConfigString(configParser_GetAccountConfigName("AccountBroadsoftXSIPassword", 0),
                                 "");
    // Either outcome of the reload is accepted, as long as it does not report success and leave
    // lists behind.
    EXPECT_FALSE(Bs()->ReloadBSLedgerConfig() && Bs()->GetTotalConfigurableItemCount() > 0);
    EXPECT_FALSE(Bs()->IsBroadSoftLedgerConfigured());
    EXPECT_EQ(Open(1), CBSLedgerModel::BS_LEDGER_NO_LIST);
    EXPECT_EQ(Bs()->GetConfigDataByIndex(0), nullptr);
}

TEST_F(BSLedgerTest, RequestCodes) {
    StartServer();
    Serve("", kAllCalls);
    LedgerSimpleListData page;
    // A missing page or an empty action is a bad request, while a readable action that names no
    // existing list answers that there is no list. Number 5 is one past the four lists.
    EXPECT_EQ(Bs()->GetLogListByClickAction(nullptr, "OpenSubPage(broadsoft_ledger_1)", "", false),
              CBSLedgerModel::BS_LEDGER_BAD_REQUEST);
    EXPECT_EQ(Bs()->GetLogListByClickAction(&page, "", "", false),
              CBSLedgerModel::BS_LEDGER_BAD_REQUEST);
    EXPECT_EQ(Bs()->GetLogListByClickAction(&page, "OpenSubPage(other)", "", false),
              CBSLedgerModel::BS_LEDGER_NO_LIST);
    EXPECT_EQ(Open(5), CBSLedgerModel::BS_LEDGER_NO_LIST);
    devtest::setNetworkReady(false);
    EXPECT_EQ(Open(1), CBSLedgerModel::BS_LEDGER_NETWORK_NOT_READY);
    devtest::setNetworkReady(true);
    // Twice while it downloads: one download.
    EXPECT_EQ(Open(1), CBSLedgerModel::BS_LEDGER_DOWNLOADING);
    EXPECT_EQ(Open(1), CBSLedgerModel::BS_LEDGER_DOWNLOADING);
    Settle();
    // Also shows that the refused requests above, including the one made without a network, did
    // not reach the server.
    EXPECT_EQ(Requests(""), 1);
    EXPECT_EQ(Open(1), CBSLedgerModel::BS_LEDGER_COPIED);
    // A window of the list: two rows from the second, the total of all.
    page.m_nIndexFrom = 1;
    page.m_nCountToGet = 2;
    EXPECT_EQ(Bs()->GetLogListByClickAction(&page, "OpenSubPage(broadsoft_ledger_1)", "", false),
              CBSLedgerModel::BS_LEDGER_COPIED);
    EXPECT_EQ(page.m_listData.size(), 2u);
    EXPECT_EQ(page.m_nTotalCount, 4);
    // Index 1 in the merged order is the call from 100, the second newest.
    EXPECT_EQ(page.m_listData.front().m_strName, "Placed One");
    // The server saw the credentials.
    for (const phonetest::FixtureRequest& r : m_server->requests()) {
        EXPECT_EQ(r.authUser, kUser);
        EXPECT_TRUE(r.authOk);
    }
    EXPECT_TRUE(TempFolderEmpty());
}

// Follows one merged download from the first request to the rows, the details and the log. The
// expected ticks are worked out in UTC, so the order is checked by instant and not by the clock
// time in the text.
TEST_F(BSLedgerTest, AllCallsAreMergedNewestFirstAcrossOffsets) {
    StartServer();
    Serve("", kAllCalls);
    ASSERT_EQ(Open(1), CBSLedgerModel::BS_LEDGER_DOWNLOADING);
    Settle();
    EXPECT_EQ(Results(), std::vector<std::string>{"1 " + Url("")});
    const std::string t300 = std::to_string(Utc(2026, 7, 1, 7, 30, 0));
    const std::string t100 = std::to_string(Utc(2026, 7, 1, 7, 0, 0));
    const std::string t200 = std::to_string(Utc(2026, 7, 1, 6, 0, 0));
    // "Unavailable" shows the number; the time that does not parse goes last.
    EXPECT_EQ(Rows(1), (std::vector<std::string>{"Received:2:" + t300, "Placed One:1:" + t100,
                                                 "200:3:" + t200, "Bad:3:0"}));
    LedgerDetailData detail;
    // The call names no list: it answers for list 1, which Rows has just opened. Index 0 is
    // therefore the newest entry, and its time comes back as the server wrote it.
    ASSERT_TRUE(Bs()->GetLogDetailByIndex(&detail, 0));
    EXPECT_EQ(detail.m_strNumber, "300");
    EXPECT_EQ(detail.m_strTime, "2026-07-01T02:30:00-05:00");
    EXPECT_EQ(detail.m_strCountryCode, "49");
    EXPECT_EQ(detail.m_iType, 2);
    // Four rows give the valid indexes 0 to 3, so both ends are tried just outside the range.
    EXPECT_FALSE(Bs()->GetLogDetailByIndex(&detail, 4));
    EXPECT_FALSE(Bs()->GetLogDetailByIndex(&detail, -1));
    EXPECT_TRUE(Logged("Using number 200 instead of Unavailable\n"));
    EXPECT_TRUE(TempFolderEmpty());
}

// January stands before March here, which newest-first sorting would reverse. An empty name and a
// lower-case "unavailable" are both replaced by the number.
TEST_F(BSLedgerTest, SingleListsKeepTheServersOrder) {
    StartServer();
    Serve("Placed", "<placed>" + Entry("", "1", "2026-01-01T10:00:00Z") +
                        Entry("unavailable", "2", "2026-03-01T10:00:00Z") + "</placed>");
    ASSERT_EQ(Open(2), CBSLedgerModel::BS_LEDGER_DOWNLOADING);
    Settle();
    EXPECT_EQ(Rows(2), (std::vector<std::string>{
                           "1:1:" + std::to_string(Utc(2026, 1, 1, 10, 0, 0)),
                           "2:1:" + std::to_string(Utc(2026, 3, 1, 10, 0, 0))}));
}

// A status of 0 adds no rule of its own, so the refusal comes from the password on the wildcard
// rule.
struct FailCase {
    int status;
    const char* password;
    long result;
};

TEST_F(BSLedgerTest, AFailedDownloadBroadcastsZeroOr401AndTriesAgain) {
    const FailCase cases[] = {{0, "other", 401}, {500, kPassword, 0}};
    for (const FailCase& c : cases) {
        orl::clearNotifications();
        StartServer(c.password);
        if (c.status != 0) {
            phonetest::FixtureRule rule;
            rule.path = std::string(kPrefix) + "Missed";
            rule.status = c.status;
            ASSERT_TRUE(m_server->setRule(rule));
        }
        // The refresh asks for a new download whatever the previous round left in the model.
        ASSERT_EQ(Open(3, true), CBSLedgerModel::BS_LEDGER_DOWNLOADING);
        Settle();
        EXPECT_EQ(Results(), std::vector<std::string>{std::to_string(c.result) + " " +
                                                      Url("Missed")});
        // A failed list is not kept as an empty one: a plain request downloads again. The two
        // requests counted below are one for each Open, with no hidden retry.
        EXPECT_EQ(Open(3), CBSLedgerModel::BS_LEDGER_DOWNLOADING);
        Settle();
        EXPECT_EQ(Requests("Missed"), 2);
        EXPECT_TRUE(TempFolderEmpty());
    }
}

TEST_F(BSLedgerTest, AnUnparsableReplyBroadcastsZero) {
    StartServer();
    // The transfer itself succeeds and only the unclosed XML fails, yet listeners get the same 0
    // as for a server error.
    Serve("Received", "<received><callLogsEntry>");
    ASSERT_EQ(Open(4), CBSLedgerModel::BS_LEDGER_DOWNLOADING);
    Settle();
    EXPECT_EQ(Results(), std::vector<std::string>{"0 " + Url("Received")});
    EXPECT_TRUE(Logged("MyLoadDataFromFile Fail!\n"));
}

TEST_F(BSLedgerTest, CancelSuppressesTheBroadcastAndTheNextRequestDownloadsAgain) {
    StartServer();
    Serve("", kAllCalls);
    ASSERT_EQ(Open(1), CBSLedgerModel::BS_LEDGER_DOWNLOADING);
    // Called before the pump has run, so the completion cannot have been delivered yet.
    EXPECT_TRUE(Bs()->CancelDownload());
    Settle();
    EXPECT_TRUE(Results().empty());
    EXPECT_EQ(Open(1), CBSLedgerModel::BS_LEDGER_DOWNLOADING);
    Settle();
    EXPECT_EQ(Results(), std::vector<std::string>{"1 " + Url("")});
    // The cancelled download is counted as well: cancelling withholds the result, but the request
    // still reaches the server.
    EXPECT_EQ(Requests(""), 2);
    EXPECT_TRUE(TempFolderEmpty());
}

// A refresh while a download runs starts another; only the newer one's
// completion fills the list and is broadcast.
TEST_F(BSLedgerTest, ACompletionForAListReplacedSinceIsDropped) {
    StartServer();
    Serve("", kAllCalls);
    ASSERT_EQ(Open(1), CBSLedgerModel::BS_LEDGER_DOWNLOADING);
    ASSERT_EQ(Open(1, true), CBSLedgerModel::BS_LEDGER_DOWNLOADING);
    Settle();
    // Both downloads reach the server, so the single broadcast below comes from dropping one
    // completion and not from skipping a request.
    EXPECT_EQ(Requests(""), 2);
    EXPECT_EQ(Results(), std::vector<std::string>{"1 " + Url("")});
    EXPECT_EQ(Rows(1).size(), 4u);
    EXPECT_TRUE(TempFolderEmpty());
}

TEST_F(BSLedgerTest, ARefreshFreesEveryCachedList) {
    StartServer();
    Serve("", kAllCalls);
    Serve("Placed", "<placed>" + Entry("A", "1", "2026-01-01T10:00:00Z") + "</placed>");
    ASSERT_EQ(Open(1), CBSLedgerModel::BS_LEDGER_DOWNLOADING);
    ASSERT_EQ(Open(2), CBSLedgerModel::BS_LEDGER_DOWNLOADING);
    Settle();
    // Proves that list 2 is cached before list 1 is refreshed; otherwise the download expected for
    // it below would prove nothing.
    ASSERT_EQ(Open(2), CBSLedgerModel::BS_LEDGER_COPIED);
    EXPECT_EQ(Open(1, true), CBSLedgerModel::BS_LEDGER_DOWNLOADING);
    EXPECT_EQ(Open(2), CBSLedgerModel::BS_LEDGER_DOWNLOADING);
    Settle();
}

TEST_F(BSLedgerTest, ALoadedMissedOrAllCallsListClearsTheLocalMissedCalls) {
    StartServer();
    Serve("", kAllCalls);
    Serve("Placed", "<placed>" + Entry("A", "1", "2026-01-01T10:00:00Z") + "</placed>");
    Serve("Missed", "<missed>" + Entry("A", "1", "2026-01-01T10:00:00Z") + "</missed>");
    // All three lists are loaded first, so each Open in the loop below is answered from the cache
    // and the clearing can be seen at that moment.
    for (int number : {1, 2, 3}) ASSERT_EQ(Open(number), CBSLedgerModel::BS_LEDGER_DOWNLOADING);
    Settle();
    // The placed list goes first because it must leave the missed call alone. Each round adds a
    // new missed call, so the status is raised again before the next list is opened.
    const int lists[] = {2, 1, 3};
    const bool clears[] = {false, true, true};
    for (int i = 0; i < 3; ++i) {
        add(Call(LEDGER_TYPE_MISSED, 10 + i, "555"));
        ASSERT_NE(Status(LEDGER_STATUS_MISSED), "<none>");
        ASSERT_EQ(Open(lists[i]), CBSLedgerModel::BS_LEDGER_COPIED);
        EXPECT_EQ(Status(LEDGER_STATUS_MISSED) == "<none>", clears[i]) << lists[i];
        EXPECT_EQ(Light(BACK_LIGHT_MISSCALL), !clears[i]) << lists[i];
    }
}

// Only http and https are spoken; the request fails with a log line.
TEST_F(BSLedgerTest, AnotherSchemeFailsTheRequest) {
    ConfigureBroadSoft("127.0.0.1", "80", "ftp");
    ASSERT_TRUE(Bs()->ReloadBSLedgerConfig());
    EXPECT_EQ(Open(1), CBSLedgerModel::BS_LEDGER_NOT_STARTED);
    EXPECT_TRUE(Logged("not supported"));
    // The second request gets the same answer, so the failed start did not leave the list marked
    // as downloading.
    EXPECT_EQ(Open(1), CBSLedgerModel::BS_LEDGER_NOT_STARTED);
}

// A download that cannot start leaves the list failed, not downloading for
// good: once the cause is gone the next request downloads.
TEST_F(BSLedgerTest, ADownloadThatDoesNotStartIsTriedAgain) {
    StartServer();
    Serve("", kAllCalls);
    // A plain file takes the place of the temporary folder, so the download has nowhere to write
    // and cannot start.
    ASSERT_TRUE(m_root.writeFile("/tmp/bs_ledger", "in the way"));
    EXPECT_EQ(Open(1), CBSLedgerModel::BS_LEDGER_NOT_STARTED);
    std::filesystem::remove(m_root.real("/tmp/bs_ledger"));
    EXPECT_EQ(Open(1), CBSLedgerModel::BS_LEDGER_DOWNLOADING);
    Settle();
    EXPECT_EQ(Results(), std::vector<std::string>{"1 " + Url("")});
}

TEST_F(BSLedgerTest, RepliesAndListsAreBounded) {
    StartServer();
    std::string many = "<placed>";
    // Five entries more than the 1000 that are kept.
    for (int i = 0; i < 1005; ++i) many += Entry("N", std::to_string(i), "2026-01-01T10:00:00Z");
    many += "</placed>";
    Serve("Placed", many);
    // The body is a little over 2 MiB of blanks, so it is its size that is tested and not its
    // number of entries.
    Serve("Missed", "<missed>" + std::string(2 * 1024 * 1024 + 16, ' ') + "</missed>");
    ASSERT_EQ(Open(2), CBSLedgerModel::BS_LEDGER_DOWNLOADING);
    ASSERT_EQ(Open(3), CBSLedgerModel::BS_LEDGER_DOWNLOADING);
    Settle();
    EXPECT_EQ(Rows(2).size(), 1000u);
    // The returned code is left open; the log line is what shows that the reply was refused.
    Open(3);
    EXPECT_TRUE(Logged("not read"));
}

// withSeconds goes to both conversions. With 0 the seconds are dropped from the tick as well as
// from the text, so 10:00:05.123 at -03:30 becomes 13:30:00 UTC.
struct TimeCase {
    const char* text;
    int withSeconds;
    time_t expected;
    const char* display;
};

TEST_F(BSLedgerTest, TimesApplyTheirOffsetAndTheZonesDaylightSaving) {
    // An offset is subtracted to reach UTC and Berlin's own is added for display: 10:00:05Z in
    // January shows as 11:00:05. Text that does not parse, such as month 13 or the cut-off offset
    // "+0", gives tick 0 and an empty display.
    const TimeCase cases[] = {
        {"2026-07-01T10:00:05+02:00", 1, Utc(2026, 7, 1, 8, 0, 5), "2026-07-01 10:00:05"},
        {"2026-01-01T10:00:05Z", 1, Utc(2026, 1, 1, 10, 0, 5), "2026-01-01 11:00:05"},
        {"2026-01-01T10:00:05.123-03:30", 0, Utc(2026, 1, 1, 13, 30, 0), "2026-01-01 14:30"},
        // Without an offset: Berlin's summer time applies in July.
        {"2026-07-01T10:00:00", 1, Utc(2026, 7, 1, 8, 0, 0), "2026-07-01 10:00:00"},
        {"2026-12-01T10:00:00", 1, Utc(2026, 12, 1, 9, 0, 0), "2026-12-01 10:00:00"},
        {"yesterday", 1, 0, ""},
        {"2026-13-01T10:00:00Z", 1, 0, ""},
        {"2026-01-01T10:00:00+0", 1, 0, ""},
        {"", 1, 0, ""},
    };
    for (const TimeCase& c : cases) {
        EXPECT_EQ(Bs()->TransformTime2Time_t(c.text, c.withSeconds), c.expected) << c.text;
        EXPECT_EQ(Bs()->LedgerTime2DisplayTime(c.text, c.withSeconds), c.display) << c.text;
        // The detail time is the server's text unchanged, even where it does not parse.
        EXPECT_EQ(Bs()->LedgerTime2DetailTime(c.text, 1), c.text);
    }
    EXPECT_EQ(Bs()->TransformTime2Time_t(nullptr, 1), 0);
}

TEST_F(BSLedgerTest, ConfigRecordsAndDisplayName) {
    ConfigureBroadSoft();
    ASSERT_TRUE(Bs()->ReloadBSLedgerConfig());
    BroadSoftConfigItem item;
    item.displayName = "";
    item.url = "http://127.0.0.1/x";
    // An address alone is not enough: without a display name the item counts as not configured.
    // Index 0 is untouched and stays configured, and index 7 lies beyond the lists.
    Bs()->SetConfigDataByIndex(1, item);
    EXPECT_FALSE(Bs()->IsItemConfigured(1));
    EXPECT_EQ(Bs()->GetConfiguredItemName(1), "");
    EXPECT_TRUE(Bs()->IsItemConfigured(0));
    EXPECT_FALSE(Bs()->IsItemConfigured(7));
    Bs()->SetBSLedgerDisplayName("Calls");
    EXPECT_EQ(Bs()->GetBSLedgerDisplayName(), "Calls");
    // A null name empties the stored one.
    Bs()->SetBSLedgerDisplayName(nullptr);
    EXPECT_EQ(Bs()->GetBSLedgerDisplayName(), "");
    configParser_SetConfigInt("BSLedgerAddCountryCode", 1);
    EXPECT_TRUE(Bs()->IsAddCountryCode());
    // Switching the feature off is enough to make it unconfigured, although its lists still exist
    // until they are cleared below.
    configParser_SetConfigInt("BSFTActive", 0);
    EXPECT_FALSE(Bs()->IsBroadSoftLedgerConfigured());
    EXPECT_TRUE(Bs()->MyClearConfigVector());
    EXPECT_EQ(Bs()->GetTotalConfigurableItemCount(), 0);
}

}  // namespace
