// Remote phonebook figures: a 5000-contact page parsed into the tree, and
// the refresh of a three-level book of 50 pages from the fixture server.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <fstream>
#include <string>
#include <vector>

#include "ContactRemoteModel.h"
#include "FixtureServer.h"
#include "PhoneTempRoot.h"
#include "TaskAction.h"
#include "app_log.h"
#include "configParser.h"
#include "device_testing.h"
#include "orl_root.h"
#include "orl_testing.h"

using NS_DIRECTORY::CContactRemoteModel;

namespace {

// Times the remote phonebook model at three jobs: parsing a page from disk, finding a caller name,
// and downloading a tree of pages again. The helpers write XML pages and the list file into a
// temporary phone root. The order matters: prepare sets up the root and the GUI thread, the list
// file follows, and only then is the model instance fetched. Each measured run ends with
// ReleaseInstance, so the next one does not inherit the model's contacts.
std::string directoryPage(int n, const std::string& prefix) {
    std::string xml = "<IPPhoneDirectory>\n<Title>Bench</Title>\n";
    for (int i = 0; i < n; ++i) {
        xml += "<DirectoryEntry><Name>" + prefix + std::to_string(i) + "</Name><Telephone>" +
               std::to_string(100000 + i) + "</Telephone><Telephone>" +
               std::to_string(200000 + i) + "</Telephone></DirectoryEntry>\n";
    }
    return xml + "</IPPhoneDirectory>\n";
}

// The URLs go into the XML unescaped, so they must hold no & or <. The paths used here, such as
// /s0/d1.xml, have neither.
std::string menuPage(const std::vector<std::string>& urls) {
    std::string xml = "<IPPhoneMenu>\n";
    for (size_t i = 0; i < urls.size(); ++i) {
        xml += "<MenuItem><Name>m" + std::to_string(i) + "</Name><URL>" + urls[i] +
               "</URL></MenuItem>\n";
    }
    return xml + "</IPPhoneMenu>\n";
}

void writePhoneFile(const std::string& phonePath, const std::string& content) {
    std::ofstream out(phoneRealPath(phonePath), std::ios::binary | std::ios::trunc);
    out << content;
}

void writeList(const std::string& url) {
    writePhoneFile("/config/data/remote_phonebook_list.xml",
                   "<root_remote_phonebook display_name=\"B\"><item name=\"Book\" url=\"" + url +
                       "\"/></root_remote_phonebook>");
}

// Waits for the worker tasks, then runs what they posted to the GUI thread. The second round
// covers tasks that handlers of the first pump may have started. A wait that fails within its
// limit of 60000 returns false at once, without pumping.
bool settle() {
    for (int round = 0; round < 2; ++round) {
        if (!TaskAction_WaitIdle(60000)) return false;
        orl::pumpUntilIdle();
    }
    return true;
}

void prepare(PhoneTempRoot& root) {
    // writePhoneFile opens its file with std::ofstream, which creates no folders, so these must
    // exist before a page or list is written.
    root.makeDirs("/config/data");
    root.makeDirs("/tmp");
    app_log_set_output(APP_LOG_QUIET);
    orl::bindGuiThread();
    orl::useVirtualClock(true);
}

// The same text stands in the list file and in the ParseDownloadedFile calls, so the page is
// handed over under the URL of the configured book.
const char kOfflineTop[] = "http://127.0.0.1:1/top.xml";

// Offline, with one phonebook whose page of 5,000 contacts is on disk.
CContactRemoteModel* OfflineBookOf5000(PhoneTempRoot& root) {
    prepare(root);
    devtest::setNetworkReady(false);
    writeList(kOfflineTop);
    writePhoneFile("/tmp/page.xml", directoryPage(5000, "contact"));
    return CContactRemoteModel::GetInstance();
}

void BM_ParseAndInsert5000ContactPage(benchmark::State& state) {
    PhoneTempRoot root;
    CContactRemoteModel* model = OfflineBookOf5000(root);
    const std::string top = kOfflineTop;
    for (auto _ : state) {
        // The reload stays out of the timing. It comes before each parse so that no iteration
        // parses straight on top of the page from the one before.
        state.PauseTiming();
        model->ReloadConfigure();
        state.ResumeTiming();
        benchmark::DoNotOptimize(model->ParseDownloadedFile("/tmp/page.xml", top, ""));
    }
    state.SetItemsProcessed(state.iterations() * 5000);
    CContactRemoteModel::ReleaseInstance();
}
BENCHMARK(BM_ParseAndInsert5000ContactPage)->Unit(benchmark::kMillisecond);

// The caller name of the last contact's number over a parsed page of 5,000
// contacts (10,000 numbers; the model keeps at most 5,000 contacts), with the
// caller-name switch on.
void BM_CallerName(benchmark::State& state) {
    PhoneTempRoot root;
    CContactRemoteModel* model = OfflineBookOf5000(root);
    configParser_SetConfigInt("SearchNameFromRemoteSwitch", 1);
    model->ReloadConfigure();
    model->ParseDownloadedFile("/tmp/page.xml", kOfflineTop, "");
    // This is 204999, the second number of contact4999, the last entry that directoryPage(5000,
    // ...) writes.
    const std::string number = std::to_string(200000 + 4999);
    std::string name;
    for (auto _ : state) {
        name = model->GetContactNameByNumber(number);
        benchmark::DoNotOptimize(name);
    }
    // The label makes the result visible: contact4999 means that the lookup found the entry, so
    // the time is that of a hit.
    state.SetLabel(name);
    CContactRemoteModel::ReleaseInstance();
}
BENCHMARK(BM_CallerName)->Unit(benchmark::kMicrosecond);

void BM_RefreshThreeLevelBookOf50Pages(benchmark::State& state) {
    PhoneTempRoot root;
    prepare(root);
    devtest::setNetworkReady(true);
    phonetest::FixtureServer server;
    if (!server.isRunning()) {
        state.SkipWithError("no fixture server");
        return;
    }
    // 1 top page, 7 second-level menus, 6 third-level directory pages each.
    std::vector<std::string> second;
    for (int i = 0; i < 7; ++i) {
        std::vector<std::string> third;
        for (int j = 0; j < 6; ++j) {
            const std::string path = "/s" + std::to_string(i) + "/d" + std::to_string(j) + ".xml";
            // putFile takes the path without its leading slash, while url takes it with one. i * 6
            // + j runs from 0 to 41, so each page has its own name prefix: i = 6, j = 5 gives
            // c41_0 to c41_19.
            server.putFile(path.substr(1), directoryPage(20, "c" + std::to_string(i * 6 + j) + "_"));
            third.push_back(server.url(path));
        }
        const std::string path = "/s" + std::to_string(i) + ".xml";
        server.putFile(path.substr(1), menuPage(third));
        second.push_back(server.url(path));
    }
    server.putFile("top.xml", menuPage(second));
    writeList(server.url("/top.xml"));
    CContactRemoteModel* model = CContactRemoteModel::GetInstance();
    // Work started by creating the model ends here, so it does not fall into the first timed
    // refresh.
    settle();
    for (auto _ : state) {
        model->ReDownload(REMOTE_PHONEBOOK_ALL_URL);
        // The wait is inside the timing, so an iteration lasts until the tasks have ended and
        // their messages are handled, not just until ReDownload returns.
        if (!settle()) state.SkipWithError("downloads did not end");
    }
    // 1 top page + 7 menus + 7 x 6 directory pages = 50, so the rate counts pages, not contacts.
    state.SetItemsProcessed(state.iterations() * 50);
    CContactRemoteModel::ReleaseInstance();
}
BENCHMARK(BM_RefreshThreeLevelBookOf50Pages)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
