// The call log over a full history of 400 entries (100 of each type):
// - one search keystroke, by digits and by text, beside its floor: a plain
//   scan of the same entries with the same match;
// - the renaming after a reload of the local contacts (one pair per
//   number), for 250 to 2000 contacts, to show it grows with contacts plus
//   entries and not with their product.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <list>
#include <random>
#include <string>
#include <vector>

#include "CommonAPI.h"
#include "LedgerApi.h"
#include "LedgerModel.h"
#include "LedgerSearchHelper.h"
#include "app_log.h"
#include "configParser.h"
#include "orl_root.h"
#include "orl_testing.h"

namespace {

using NS_LEDGER::CLedgerModel;
using NS_LEDGER::CLedgerSearchHelper;

const char* const kFirst[] = {"John", "Joanna",   "Jochen", "Maria", "Marek",  "Peter",  "Paula",
                              "Anna", "Andreas",  "Klaus",  "Karin", "Stefan", "Sabine", "Thomas",
                              "Ute",  "Wolfgang", "Yvonne", "Zoe",   "Bernd",  "Heike"};
const char* const kLast[] = {"Schmidt", "Meyer", "Johnson", "Jones",  "Mueller",
                             "Fischer", "Weber", "Wagner",  "Becker", "Hoffmann"};

std::string g_root;

void RemoveRoot() {
    std::error_code ignored;
    std::filesystem::remove_all(g_root, ignored);
}

std::string Number(int i) { return std::to_string(30000000 + i * 7919 % 1000000); }

// A root of its own and a history of 400 calls from 300 numbers.
CLedgerModel* History() {
    static CLedgerModel* model = nullptr;
    if (model) return model;
    char pattern[] = "/tmp/ledger-bench-XXXXXX";
    g_root = mkdtemp(pattern);
    atexit(RemoveRoot);
    setenv("PHONE_ROOT", g_root.c_str(), 1);
    phoneMakeDirs("/config/data");
    app_log_set_level(6, 0);
    app_log_set_level(7, 0);
    app_log_set_level(22, 0);
    app_log_set_level(52, 0);
    orl::bindGuiThread();
    configParser_SetConfigInt("SaveLedgerSwitch", 1);
    model = CLedgerModel::GetInstance();
    std::mt19937 random(7);
    for (int type = 1; type <= 4; ++type) {
        for (int i = 0; i < 100; ++i) {
            const int who = static_cast<int>(random() % 300);
            LedgerAddItemData call;
            call.m_iType = type;
            call.m_tBornTick = 1700000000 + static_cast<int64_t>(random() % 1000000);
            call.m_strRemoteSipName = Number(who);
            call.m_strRemoteDisplayName =
                std::string(kFirst[who % 20]) + " " + kLast[(who / 20) % 10];
            model->AddLog(call);
        }
    }
    return model;
}

// The floor: each entry tested once with the same match as a search.
int PlainScan(const CLedgerModel::ItemList& items, const std::string& key, bool digits) {
    int found = 0;
    for (const auto& item : items) {
        bool match = digits ? CommonAPI_StringMatch(item->m_strRemoteSipName, key, false, 1) ||
                                  CommonAPI_StringMatch(item->m_strSearchKey, key, false, 1)
                            : CommonAPI_StringMatch(item->m_strRemoteDisplayName, key, false, 1);
        if (match) ++found;
    }
    return found;
}

// A word typed key by key: each iteration is one word, its keystrokes
// counted as items.
const std::vector<std::string> kDigitWord = {"5", "56", "564", "5646"};  // "John" ...
const std::vector<std::string> kTextWord = {"j", "jo", "joh", "john"};

void Type(benchmark::State& state, const std::vector<std::string>& word) {
    CLedgerModel* model = History();
    CLedgerSearchHelper helper(model->GetItemList());
    for (auto _ : state) {
        for (const std::string& key : word) {
            LedgerSearchListData page;
            page.m_nCountToGet = 10;
            benchmark::DoNotOptimize(helper.Search(&page, key));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(word.size()));
}

void Scan(benchmark::State& state, const std::vector<std::string>& word, bool digits) {
    const CLedgerModel::ItemList& items = History()->GetItemList();
    for (auto _ : state)
        for (const std::string& key : word) benchmark::DoNotOptimize(PlainScan(items, key, digits));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(word.size()));
}

void BM_KeystrokeDigits(benchmark::State& state) { Type(state, kDigitWord); }
void BM_KeystrokeDigitsFloor(benchmark::State& state) { Scan(state, kDigitWord, true); }
void BM_KeystrokeText(benchmark::State& state) { Type(state, kTextWord); }
void BM_KeystrokeTextFloor(benchmark::State& state) { Scan(state, kTextWord, false); }

// The first keystroke after the history changed, and what the change costs
// the helper (done when the change is made, before anyone types).
void BM_FirstKeystrokeAfterAChange(benchmark::State& state) {
    CLedgerModel* model = History();
    CLedgerSearchHelper helper(model->GetItemList());
    for (auto _ : state) {
        state.PauseTiming();
        helper.ResetKey();
        helper.PrepareIndex();
        state.ResumeTiming();
        LedgerSearchListData page;
        page.m_nCountToGet = 10;
        benchmark::DoNotOptimize(helper.Search(&page, "5"));
    }
}
void BM_FirstKeystrokeFloor(benchmark::State& state) {
    const CLedgerModel::ItemList& items = History()->GetItemList();
    for (auto _ : state) benchmark::DoNotOptimize(PlainScan(items, "5", true));
}
void BM_ChangeOfTheHistory(benchmark::State& state) {
    CLedgerModel* model = History();
    CLedgerSearchHelper helper(model->GetItemList());
    for (auto _ : state) {
        helper.ResetKey();
        helper.PrepareIndex();
    }
}

// The pairs a reload of n contacts hands over: each contact's numbers (one
// to three), the numbers of the history among them.
std::list<SuperSearchItemData> Pairs(int contacts, int round) {
    std::list<SuperSearchItemData> pairs;
    for (int i = 0; i < contacts; ++i) {
        const std::string name = std::string(kFirst[i % 20]) + " " + std::to_string(round);
        pairs.emplace_back(name, Number(i));
        if (i % 2 == 0) pairs.emplace_back(name, "4" + std::to_string(i));
        if (i % 5 == 0) pairs.emplace_back(name, "5" + std::to_string(i));
    }
    return pairs;
}

void BM_RenameAfterReload(benchmark::State& state) {
    CLedgerModel* model = History();
    const std::list<SuperSearchItemData> pairs[2] = {Pairs(static_cast<int>(state.range(0)), 0),
                                                     Pairs(static_cast<int>(state.range(0)), 1)};
    int round = 0;
    for (auto _ : state) {
        model->UpdateDispName(pairs[round]);
        round ^= 1;
    }
    state.counters["contacts"] = static_cast<double>(state.range(0));
    state.counters["entries"] = static_cast<double>(model->GetItemList().size());
}

BENCHMARK(BM_KeystrokeDigits);
BENCHMARK(BM_KeystrokeDigitsFloor);
BENCHMARK(BM_KeystrokeText);
BENCHMARK(BM_KeystrokeTextFloor);
BENCHMARK(BM_FirstKeystrokeAfterAChange);
BENCHMARK(BM_FirstKeystrokeFloor);
BENCHMARK(BM_ChangeOfTheHistory);
BENCHMARK(BM_RenameAfterReload)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
