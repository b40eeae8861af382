// One search keystroke (the first key, and a key that grew by one character)
// and one caller-name lookup, over 20,000 downloaded BroadSoft entries: a
// Group directory of 10,000 people, a common directory of 5,000 entries and
// a Personal directory of 5,000, searched together as "All Contact".
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <random>
#include <string>

#include "CommonAPI.h"
#include "ContactBSTSearchHelper.h"
#include "ContactBroadSoftModel.h"
#include "SundryCharMap.h"
#include "app_log.h"
#include "configParser.h"
#include "device_testing.h"
#include "orl_root.h"
#include "orl_testing.h"

namespace {

using NS_DIRECTORY::CContactBroadSoftModel;
using NS_DIRECTORY::CContactBSTSearchHelper;

// Names of two or three syllables, as varied as real ones for the keypad.
std::string name(std::mt19937& random, bool capital) {
    static const char* const kSyllables[] = {"an",  "jo",   "ma",  "ri", "ke",  "lu", "sch", "mid",
                                             "the", "wolf", "ga",  "ng", "ber", "nd", "ha",  "zo",
                                             "pe",  "ter",  "kla", "us", "yv",  "on", "ne",  "ute"};
    std::string text;
    for (int n = 2 + static_cast<int>(random() % 2); n > 0; --n) text += kSyllables[random() % 24];
    if (capital) text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
}

std::string number(std::mt19937& random) {
    std::string text = random() % 3 == 0 ? "+49" : "0";
    for (int i = 0; i < 9; ++i) text += static_cast<char>('0' + random() % 10);
    return text;
}

struct Directories {
    CContactBroadSoftModel* model = nullptr;
    std::string group, common, personal, lastNumber;

    Directories() {
        char pattern[] = "/tmp/broadsoft-bench-XXXXXX";
        setenv("PHONE_ROOT", mkdtemp(pattern), 1);
        phoneMakeDirs("/config");
        app_log_set_level(6, 0);
        orl::bindGuiThread();
        orl::useVirtualClock(true);
        devtest::setNetworkReady(false);
        configParser_SetConfigString("BSFTActive", "1");
        configParser_SetConfigString(
            configParser_GetAccountConfigName("AccountBroadsoftXSIHostAddr", 0), "xsi.example.com");
        configParser_SetConfigString(
            configParser_GetAccountConfigName("AccountBroadsoftXSIUserID", 0), "4001");
        configParser_SetConfigString(
            configParser_GetAccountConfigName("AccountBroadsoftXSIServerType", 0), "http");
        for (const char* key : {"BsftGroup", "BsftGroupCommon", "BsftPersonal"}) {
            configParser_SetConfigString(key, "1");
        }
        model = CContactBroadSoftModel::GetInstance();
        model->MyClearConfigVector();
        model->MyInit();
        group = model->GetBaseUrl() + "Group";
        common = model->GetBaseUrl() + "GroupCommon";
        personal = model->GetBaseUrl() + "Personal";
        std::mt19937 random(11);
        for (const std::string& url : {group, common, personal}) {
            model->MyMakeReadyForDownload(url);
            model->MyFindItemData(url)->status = NS_DIRECTORY::BSFT_LIST_LOADED;
        }
        for (int i = 0; i < 10000; ++i) {
            NS_DIRECTORY::ContactBroadSoftGroup person;
            person.firstName = name(random, true);
            person.lastName = name(random, true) + std::to_string(i);
            person.number = number(random);
            person.extension = std::to_string(1000 + i);
            person.mobile = random() % 2 == 0 ? number(random) : std::string();
            model->MyAddGroupItem(group, person);
        }
        for (int i = 0; i < 5000; ++i) {
            NS_DIRECTORY::ContactBroadSoftCommon entry;
            entry.name = "Desk " + name(random, true) + std::to_string(i);
            entry.number = number(random);
            model->MyAddCommonItem(common, entry);
            NS_DIRECTORY::ContactBroadSoftPersonal mine;
            mine.name = name(random, true) + " " + std::to_string(i);
            mine.number = number(random);
            model->MyAddPersonalItem(personal, mine);
            lastNumber = mine.number;
        }
    }
};

Directories& Lists() {
    static Directories* lists = new Directories();
    return *lists;
}

void search(CContactBSTSearchHelper& helper, const std::string& url, const std::string& key) {
    ContactBroadSoftListData page;
    page.count = 10;
    helper.Search(&page, url, key);
    benchmark::DoNotOptimize(page.total);
}

// The first key of a search: every entry is looked at. "changed": a list
// changed since the last search (a page arrived), so the merged list is made
// again and the keypad digits of every name are worked out afresh.
void BM_FirstKey(benchmark::State& state, std::string key, bool changed) {
    Directories& lists = Lists();
    CContactBroadSoftModel::ListItemData* group = lists.model->MyFindItemData(lists.group);
    CContactBSTSearchHelper helper(lists.model);
    for (auto _ : state) {
        if (changed) group->Touch();
        helper.ResetKey();
        search(helper, BSFT_ALL_CONTACT, key);
    }
    state.counters["kept"] = static_cast<double>(helper.GetKeptCount());
}
BENCHMARK_CAPTURE(BM_FirstKey, keypad_5, std::string("5"), false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirstKey, keypad_5_changed, std::string("5"), true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirstKey, text_a, std::string("a"), false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirstKey, text_a_changed, std::string("a"), true)
    ->Unit(benchmark::kMillisecond);

// A key grown by one character: only the kept rows of the shorter key.
void BM_NarrowKey(benchmark::State& state, std::string first, std::string second) {
    Directories& lists = Lists();
    CContactBSTSearchHelper helper(lists.model);
    for (auto _ : state) {
        state.PauseTiming();
        helper.ResetKey();
        search(helper, BSFT_ALL_CONTACT, first);
        state.ResumeTiming();
        search(helper, BSFT_ALL_CONTACT, second);
    }
    state.counters["kept"] = static_cast<double>(helper.GetKeptCount());
}
BENCHMARK_CAPTURE(BM_NarrowKey, keypad_5_53, std::string("5"), std::string("53"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_NarrowKey, keypad_53_532, std::string("53"), std::string("532"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_NarrowKey, text_a_an, std::string("a"), std::string("an"))
    ->Unit(benchmark::kMillisecond);
// The same key again only copies a page of the kept rows: the part of a
// narrowing key that fills the page.
BENCHMARK_CAPTURE(BM_NarrowKey, keypad_53_again, std::string("53"), std::string("53"))
    ->Unit(benchmark::kMillisecond);

// The floor of a first key: one plain pass over the same 20,000 merged
// records with the same matcher, the keypad digits of the names worked out
// beforehand (as a kept list keeps them).
void BM_ScanFloor(benchmark::State& state, std::string key, bool keypad) {
    Directories& lists = Lists();
    CContactBSTSearchHelper helper(lists.model);
    search(helper, BSFT_ALL_CONTACT, key);  // the merged list is made
    const std::list<NS_DIRECTORY::ContactBroadSoftItemBase*>& merged =
        lists.model->GetAllContactList()->items;
    std::vector<ContactBroadSoftItemData> rows;
    std::vector<std::string> nameKeys;
    for (const NS_DIRECTORY::ContactBroadSoftItemBase* item : merged) {
        ContactBroadSoftItemData row;
        if (!CContactBroadSoftModel::MyItemToRow(item, row)) continue;
        nameKeys.push_back(Sundry_ToKeyString(row.name));
        rows.push_back(row);
    }
    size_t found = 0;
    for (auto _ : state) {
        found = 0;
        for (size_t i = 0; i < rows.size(); ++i) {
            const ContactBroadSoftItemData& row = rows[i];
            const bool hit = keypad ? (CommonAPI_StringMatch(row.number, key, false, 1) ||
                                       CommonAPI_StringMatch(row.mobile, key, false, 1) ||
                                       CommonAPI_StringMatch(row.extension, key, false, 1) ||
                                       CommonAPI_StringMatch(nameKeys[i], key, false, 1))
                                    : CommonAPI_StringMatch(row.name, key, false, 1);
            if (hit) ++found;
        }
        benchmark::DoNotOptimize(found);
    }
    state.counters["kept"] = static_cast<double>(found);
}
BENCHMARK_CAPTURE(BM_ScanFloor, keypad_5, std::string("5"), true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScanFloor, text_a, std::string("a"), false)->Unit(benchmark::kMillisecond);

// The floor of a caller-name lookup: the linear walk over the merged list.
void BM_CallerNameWalk(benchmark::State& state) {
    Directories& lists = Lists();
    lists.model->GetContactNameByNumber(lists.lastNumber);  // the merged list is made
    const std::list<NS_DIRECTORY::ContactBroadSoftItemBase*>& merged =
        lists.model->GetAllContactList()->items;
    for (auto _ : state) {
        std::string name;
        for (const NS_DIRECTORY::ContactBroadSoftItemBase* item : merged) {
            const NS_DIRECTORY::ContactBroadSoftPersonal* personal =
                NS_DIRECTORY::Base2Personal(item);
            if (personal != nullptr && personal->number == lists.lastNumber) {
                name = personal->name;
                break;
            }
        }
        benchmark::DoNotOptimize(name);
    }
}
BENCHMARK(BM_CallerNameWalk)->Unit(benchmark::kMicrosecond);

// The caller name of a number held by the last Personal entry (the walk goes
// to the end). "rebuilt": a list changed since the last lookup, so the merged
// list is made again first.
void BM_CallerName(benchmark::State& state, bool rebuilt, bool found) {
    Directories& lists = Lists();
    CContactBroadSoftModel::ListItemData* group = lists.model->MyFindItemData(lists.group);
    for (auto _ : state) {
        if (rebuilt) group->Touch();
        benchmark::DoNotOptimize(
            lists.model->GetContactNameByNumber(found ? lists.lastNumber : "12"));
    }
    state.counters["merged"] = static_cast<double>(lists.model->GetAllContactList()->items.size());
}
BENCHMARK_CAPTURE(BM_CallerName, merged_kept, false, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CallerName, merged_rebuilt, true, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CallerName, no_match, false, false)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
