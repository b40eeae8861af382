// The BroadSoft directories: parsing one 50-entry XSI page into its list,
// rebuilding the merged list of five directories holding 20,000 entries, and
// a page of the merged list when no directory changed (no rebuild).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <list>
#include <string>

#include "ContactBroadSoftModel.h"
#include "app_log.h"
#include "device_testing.h"
#include "orl_testing.h"

using namespace NS_DIRECTORY;

namespace {

// The benches append a directory word to this, and the resulting URL is the key under which the
// model finds a list. The entries themselves are made in memory.
const char kBase[] = "http://127.0.0.1:9/com.broadsoft.xsi-actions/v2.0/user/u/directories/";

// The format must take exactly one int. Text beyond 31 characters would be cut off; the formats
// used here give four or five digits.
std::string number(const char* format, int n) {
    char text[32];
    std::snprintf(text, sizeof text, format, n);
    return text;
}

// A Group page of 50 people with every field the server usually sends.
std::string groupPage() {
    std::string page =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Group xmlns=\"http://schema.broadsoft.com/"
        "xsi\"><startIndex>1</startIndex><numberOfRecords>50</numberOfRecords>"
        "<totalAvailableRecords>50</totalAvailableRecords>";
    for (int i = 0; i < 50; ++i) {
        const std::string n = number("%04d", i);
        page +=
            "<entry><userId>user" + n + "@example.com</userId><firstName>First" + n +
            "</firstName><lastName>Last" + n + "</lastName><groupId>sales</groupId><number>+1555" +
            n + "</number><extension>" + n + "</extension><additionalDetails><mobile>+1666" + n +
            "</mobile><emailAddress>user" + n + "@example.com</emailAddress><title>Engineer" +
            "</title><location>HQ</location><department>R&amp;D</department></additionalDetails>"
            "</entry>";
    }
    return page + "</Group>\n";
}

// Sets up the process for the model and owns the temporary phone root. It does not own the model,
// which is the singleton from GetInstance.
class Model {
public:
    Model() {
        // mkdtemp writes the real name over the X characters, so this has to be a writable array.
        char pattern[] = "/tmp/broadsoft-bench-XXXXXX";
        if (mkdtemp(pattern) == nullptr) abort();
        m_root = pattern;
        // Set before GetInstance is first called here, so the model starts with the temporary root
        // in place. setenv copies the text, so the local array may go.
        setenv("PHONE_ROOT", pattern, 1);
        app_log_set_level(6, 0);
        devtest::setNetworkReady(false);
        orl::bindGuiThread();
        model = CContactBroadSoftModel::GetInstance();
    }
    ~Model() {
        // With an error_code, a failed removal is ignored instead of throwing out of the
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
    }
    CContactBroadSoftModel* model;

private:
    std::string m_root;
};

// The set-up runs once, on the first call. All benches therefore share one model, and lists left
// by one are seen by the next.
CContactBroadSoftModel* model() {
    static Model instance;
    return instance.model;
}

void BM_ParsePage50(benchmark::State& state) {
    CContactBroadSoftModel* m = model();
    const std::string url = std::string(kBase) + "Group";
    const std::string page = groupPage();
    for (auto _ : state) {
        state.PauseTiming();
        // The list is dropped and made anew outside the timing, so each parse fills an empty list
        // instead of adding to the last one.
        m->MyRemoveListByUrl(url);
        m->MyMakeReadyForDownload(url);
        state.ResumeTiming();
        if (!m->MyLoadDataFromBuffer(url, page.data(), page.size())) state.SkipWithError("parse");
    }
    // fiveDirectories uses this same URL and skips a list that exists. Left here, the 50 parsed
    // entries would stand in for its 4,000, and the merged list would come to 16,050 instead of
    // 20,000.
    m->MyRemoveListByUrl(url);
    state.SetItemsProcessed(state.iterations() * 50);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(page.size()));
}
BENCHMARK(BM_ParsePage50);

// Five directories of 4,000 each; the server delivers each sorted.
std::list<std::string> fiveDirectories(CContactBroadSoftModel* m) {
    const char* words[] = {"Group", "Enterprise", "GroupCommon", "EnterpriseCommon", "Personal"};
    std::list<std::string> urls;
    for (int d = 0; d < 5; ++d) {
        const std::string url = std::string(kBase) + words[d];
        urls.push_back(url);
        // A bench function can be run several times, so a filled directory is kept. The URL was
        // added before this check, so the result names all five either way.
        if (m->MyFindItemData(url) != nullptr) continue;
        m->MyMakeReadyForDownload(url);
        // With i = 2 the five directories get 00010 to 00014, so neighbours in the merged order
        // come from different lists. Within one directory the numbers rise by five, which keeps it
        // sorted.
        for (int i = 0; i < 4000; ++i) {
            // Interleaved names so that every merge step compares all the way.
            const std::string key = number("%05d", i * 5 + d);
            // Read last name first and ignoring case, the spellings differ only in their digits:
            // Surname00010 with Given, surname00012given, SURNAME00014GIVEN.
            if (d == 0 || d == 1) {
                ContactBroadSoftGroup person;
                person.lastName = "Surname" + key;
                person.firstName = "Given";
                if (d == 0) {
                    m->MyAddGroupItem(url, person);
                } else {
                    ContactBroadSoftEnterprise other;
                    other.lastName = person.lastName;
                    other.firstName = person.firstName;
                    m->MyAddEnterpriseItem(url, other);
                }
            } else if (d < 4) {
                ContactBroadSoftCommon common;
                common.name = "surname" + key + "given";
                m->MyAddCommonItem(url, common);
            } else {
                ContactBroadSoftPersonal personal;
                personal.name = "SURNAME" + key + "GIVEN";
                m->MyAddPersonalItem(url, personal);
            }
        }
        // No download finishes here to set the status, so it is set by hand once the entries are
        // in.
        m->MyFindItemData(url)->status = BSFT_LIST_LOADED;
    }
    return urls;
}

void BM_RebuildMergedList20000(benchmark::State& state) {
    CContactBroadSoftModel* m = model();
    const std::list<std::string> urls = fiveDirectories(m);
    // The last URL is the Personal directory. One touched list is enough to make the whole merge
    // run again.
    CContactBroadSoftModel::ListItemData* changed = m->MyFindItemData(urls.back());
    for (auto _ : state) {
        changed->Touch();  // one directory changed: the merge is made again
        m->ReCreatAllContactList(urls);
    }
    // Checks that the timed merges really covered 5 times 4,000 entries; otherwise the rate below
    // would be wrong.
    if (m->GetAllContactList()->items.size() != 20000) state.SkipWithError("size");
    state.SetItemsProcessed(state.iterations() * 20000);
}
BENCHMARK(BM_RebuildMergedList20000)->Unit(benchmark::kMillisecond);

void BM_MergedPageUnchanged(benchmark::State& state) {
    CContactBroadSoftModel* m = model();
    const std::list<std::string> urls = fiveDirectories(m);
    for (auto _ : state) {
        // A new page for each pass, so rows do not pile up. Making and freeing it is part of the
        // time.
        ContactBroadSoftListData page;
        page.start = 100;
        page.count = 20;
        m->MyCopyList(&page, urls);
        benchmark::DoNotOptimize(page.items);
    }
}
BENCHMARK(BM_MergedPageUnchanged);

}  // namespace

BENCHMARK_MAIN();
