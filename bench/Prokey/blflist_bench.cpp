// One BLF-list notification of 18, 60 and 200 members over every key place
// of a phone with six expansion modules (30 line keys + 6 x 40 = 270 places),
// beside its floor timed in the same run:
// - Parse: the notification body (list document and one dialog document per
//   member) into members, on the worker in the phone;
// - Update: the key manager's update of the BLF-list keys the user set up
//   (every place a BLF-list key of line 0) and the key-status post;
// - Automatic: the same members with other states through the automatic
//   BLF-list keys: every BLF-list key reset, the members placed again, the
//   key files of the modules they fill rewritten and mirrored (files under a
//   private root in /tmp); AutomaticUnchanged: the same list again, which
//   rewrites nothing;
// - Floor: a plain pass over the members and the key places, comparing each
//   key's value and label with a member.
// The aim is a cost linear in members plus key places: the time per
// (members + places) should stay about flat from 18 to 200 members.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "AutoBLFList.h"
#include "BLFListParse.h"
#include "Prokey.h"
#include "ProkeyApi.h"
#include "ProkeyManager.h"
#include "ProkeyModule.h"
#include "app_log.h"
#include "configParser.h"
#include "orl_misc.h"
#include "orl_recording.h"
#include "orl_registry.h"
#include "orl_root.h"
#include "orl_testing.h"
#include "talkLogic.h"

namespace {

const int kExpModules = 6;
const int kPlaces = 30 + 40 * kExpModules;

std::string keyFile(int keys) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<prokey>\n";
    for (int i = 0; i < keys; ++i)
        xml += "\t<item type=\"39\"><itemdata line=\"0\" value=\"\" label=\"\"/></item>\n";
    return xml + "</prokey>\n";
}

std::string number(int i) { return std::to_string(3000 + i); }

// A complete list of n members, each with a dialog document (talking,
// ringing or idle in turn).
std::string body(int n, int shift) {
    std::string out =
        "--b\r\nContent-Type: application/rlmi+xml\r\n\r\n<?xml version=\"1.0\"?>"
        "<list xmlns=\"urn:ietf:params:xml:ns:rlmi\" uri=\"sip:blf@pbx\" fullState=\"true\">";
    for (int i = 0; i < n; ++i)
        out += "<resource uri=\"sip:" + number(i) + "@pbx\"><name>Member " + std::to_string(i) +
               "</name></resource>";
    out += "</list>\r\n";
    const char* states[] = {"confirmed", "early", "terminated"};
    for (int i = 0; i < n; ++i)
        out +=
            "--b\r\nContent-Type: application/dialog-info+xml\r\n\r\n<?xml version=\"1.0\"?>"
            "<dialog-info xmlns=\"urn:ietf:params:xml:ns:dialog-info\" entity=\"sip:" +
            number(i) + "@pbx\"><dialog id=\"1\" direction=\"recipient\"><state>" +
            states[(i + shift) % 3] + "</state><local><identity>sip:" + number(i) +
            "@pbx</identity></local><remote><identity display=\"Caller\">sip:9000@pbx"
            "</identity></remote></dialog></dialog-info>\r\n";
    return out + "--b--\r\n";
}

// A private phone root with a line-key file of 30 and six expansion files of
// 40 BLF-list keys, loaded by the manager.
struct Phone {
    std::string root;
    Phone() {
        char pattern[] = "/tmp/prokey-bench-XXXXXX";
        root = mkdtemp(pattern);
        setenv("PHONE_ROOT", root.c_str(), 1);
        orl::setRecording(false);
        orl::bindGuiThread();
        orl::useVirtualClock(true);
        app_log_set_default_level(getenv("BENCH_LOG") ? 6 : 0);
        phoneMakeDirs("/config/data");
        phoneMakeDirs("/config/user");
        phoneMakeDirs("/tmp");
        Write();
        CEXPHelper::m_eCurrentEXPType = PMT_EXP_38;
        GetEXPHelperInstance()->SetEXPModuleNum(kExpModules);
    }
    ~Phone() {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    static void Write() {
        const std::string line = keyFile(30);
        const std::string exp = keyFile(40);
        ORL_FileHelper::orlWriteBinFile("/config/data/linekey.xml", line.data(), line.size());
        for (int e = 0; e < kExpModules; ++e) {
            const std::string path = "/config/data/expkey" + std::to_string(e) + ".xml";
            ORL_FileHelper::orlWriteBinFile(path.c_str(), exp.data(), exp.size());
        }
    }
    // Keys back to the user's BLF-list keys of line 0.
    static void Load(bool automatic) {
        configParser_SetConfigInt("AutoBlfListEnable", automatic ? 1 : 0);
        Write();
        GetProkeyManagerInstance()->InitModuleKeys();
    }
};

Phone& phone() {
    static Phone p;
    return p;
}

void BM_Parse(benchmark::State& state) {
    phone();
    const std::string text = body(static_cast<int>(state.range(0)), 0);
    for (auto _ : state) {
        CBLFListParse parse;
        benchmark::DoNotOptimize(parse.Parse(text.c_str()));
    }
    state.counters["members"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_Parse)->Arg(18)->Arg(60)->Arg(200)->Unit(benchmark::kMicrosecond);

// The manager's completion of one parsed notification of line 0, with the
// user's BLF-list keys or the automatic ones. With changing, every other
// notification carries other states (talking, ringing and idle rotated), so
// each one changes the keys; otherwise the same list comes again.
void RunUpdate(benchmark::State& state, bool automatic, bool changing) {
    phone();
    Phone::Load(automatic);
    const int n = static_cast<int>(state.range(0));
    CBLFListParse parse[2];
    parse[0].Parse(body(n, 0).c_str());
    parse[1].Parse(body(n, changing ? 1 : 0).c_str());
    CProkeyManager* manager = GetProkeyManagerInstance();
    int turn = 0;
    for (auto _ : state) manager->UpDateBlfListRemoteStatus(0, &parse[turn++ & 1]);
    state.counters["members"] = n;
    state.counters["places"] = kPlaces;
    configParser_SetConfigInt("AutoBlfListEnable", 0);
}

void BM_Update(benchmark::State& state) { RunUpdate(state, false, true); }
BENCHMARK(BM_Update)->Arg(18)->Arg(60)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_Automatic(benchmark::State& state) { RunUpdate(state, true, true); }
BENCHMARK(BM_Automatic)->Arg(18)->Arg(60)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_AutomaticUnchanged(benchmark::State& state) { RunUpdate(state, true, false); }
BENCHMARK(BM_AutomaticUnchanged)->Arg(18)->Arg(60)->Arg(200)->Unit(benchmark::kMicrosecond);

// The floor: every member read once, every key place's value and label
// compared with one member.
void BM_Floor(benchmark::State& state) {
    phone();
    Phone::Load(false);
    const int n = static_cast<int>(state.range(0));
    CBLFListParse parse;
    parse.Parse(body(n, 0).c_str());
    std::vector<BLF_DATE*> members;
    for (int i = 0; BLF_DATE* m = parse.GetInfo(i); ++i) members.push_back(m);
    CProkeyManager* manager = GetProkeyManagerInstance();
    for (auto _ : state) {
        int matches = 0;
        for (BLF_DATE* m : members) matches += m->status;
        for (int k = 0; k < manager->GetAllProkeyNum(); ++k) {
            CProkey* key = manager->GetProkeyInfoByKeyIndex(k);
            if (key == nullptr) continue;
            const BLF_DATE* m = members[static_cast<size_t>(k) % members.size()];
            if (key->GetValue() == m->number && key->GetLabel() == m->name) ++matches;
        }
        benchmark::DoNotOptimize(matches);
    }
    state.counters["members"] = n;
    state.counters["places"] = kPlaces;
}
BENCHMARK(BM_Floor)->Arg(18)->Arg(60)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
