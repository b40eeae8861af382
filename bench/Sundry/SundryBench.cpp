// Ring folders of N files in a private root: a reload of the ring list
// (clear, list every readable folder, sort into the list) against the
// folder listing alone, and adding the same files one call at a time.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <list>
#include <string>

#include "CommonAPI.h"
#include "src/RingFileManager.h"

namespace {

// Builds ring folders under a temporary root and times the ring manager on them. main sets the
// root before a benchmark runs, layOut replaces the folders at the start of each one, and the
// manager is fetched after that and released at the end, so no ring list carries over. A reload is
// made by handing a config-change message straight to OnConfigChange, without a message queue in
// the timing. The floor lists the folders with no manager at all.
const char kList[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<RootRing>\n"
    "\t<Folder filter=\".wav|.mp3\">\n"
    "\t\t<Item path=\"Resource:\" can_read=\"1\" can_write=\"0\"/>\n"
    "\t\t<Item path=\"Booked:\" can_read=\"1\" can_write=\"0\"/>\n"
    "\t\t<Item path=\"Config:\" can_read=\"1\" can_write=\"1\"/>\n"
    "\t</Folder>\n"
    "</RootRing>\n";

std::string g_root;

void writeFile(const std::string& phonePath, const std::string& content) {
    const std::filesystem::path real = g_root + phonePath;
    std::filesystem::create_directories(real.parent_path());
    std::ofstream(real, std::ios::binary) << content;
}

// A fresh root holding the list, ten system rings and n user rings, named so
// that the listing order is not already the list's order.
void layOut(int n) {
    // g_root must be set before this runs: with an empty one these would be the machine's own
    // /data and /phone. On the first call the folders do not exist yet, which remove_all accepts.
    std::filesystem::remove_all(g_root + "/data");
    std::filesystem::remove_all(g_root + "/phone");
    writeFile("/phone/resource/mediafile/ring_file_list.xml", kList);
    for (int i = 0; i < 10; ++i) {
        writeFile("/phone/resource/sysdata/sound/Ring" + std::to_string(i) + ".wav", "x");
    }
    for (int i = 0; i < n; ++i) {
        // 7919 is prime and does not divide n, so each number from 0 to n - 1 comes up once and n
        // files result. With n = 2000, i = 1 gives 1919 and i = 2 gives 1838. The product fits an
        // int for the sizes used here, but would overflow from about n = 271,000.
        const int scrambled = (i * 7919) % n;
        writeFile("/data/userdata/sound/user_" + std::to_string(scrambled) + ".wav", "x");
    }
}

void BM_RingReload(benchmark::State& state) {
    layOut(static_cast<int>(state.range(0)));
    NS_SUNDRY::CRingFileManager* rings = NS_SUNDRY::CRingFileManager::GetInstance();
    ORL_MsgQueueHelper::msgObject msg(BROAD_MSG_CONFIG_CHANGE, 53, 0);
    for (auto _ : state) {
        benchmark::DoNotOptimize(rings->OnConfigChange(msg));
    }
    RingFileListData data;
    rings->GetRingList(&data);
    // Read after the timing as a check on the setup: ten system rings and n user rings make 2010
    // for n = 2000.
    state.counters["rings"] = static_cast<double>(data.listRing.size());
    NS_SUNDRY::CRingFileManager::ReleaseInstance();
}
BENCHMARK(BM_RingReload)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_FolderListingFloor(benchmark::State& state) {
    layOut(static_cast<int>(state.range(0)));
    std::list<std::string> files;
    for (auto _ : state) {
        CommonAPI_FindFilesInDirectory(files, "/phone/resource/sysdata/sound/", ".wav|.mp3", true,
                                       false);
        // layOut creates no vardata folder, so this call is given a path that does not exist.
        CommonAPI_FindFilesInDirectory(files, "/phone/resource/vardata/sound/", ".wav|.mp3", true,
                                       false);
        CommonAPI_FindFilesInDirectory(files, "/data/userdata/sound/", ".wav|.mp3", true, false);
        benchmark::DoNotOptimize(files.size());
    }
}
BENCHMARK(BM_FolderListingFloor)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_RingAddEach(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    // With 0 the user loop does not run, so its % n is not reached. The user paths below are
    // passed as text only, with no files on disk behind them.
    layOut(0);
    std::list<std::string> files;
    for (int i = 0; i < n; ++i) {
        files.push_back("/data/userdata/sound/user_" + std::to_string((i * 7919) % n) + ".wav");
    }
    NS_SUNDRY::CRingFileManager* rings = NS_SUNDRY::CRingFileManager::GetInstance();
    ORL_MsgQueueHelper::msgObject msg(BROAD_MSG_CONFIG_CHANGE, 53, 0);
    for (auto _ : state) {
        // This reload is part of the measured time. Without it, iterations after the first would
        // add paths that the list already holds.
        rings->OnConfigChange(msg);  // back to the ten system rings
        for (const std::string& file : files) {
            benchmark::DoNotOptimize(rings->AddRingFile(file));
        }
    }
    NS_SUNDRY::CRingFileManager::ReleaseInstance();
}
BENCHMARK(BM_RingAddEach)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // mkdtemp writes the final name into this array, so it cannot be a string literal.
    char tmpl[] = "/tmp/sundry_bench_XXXXXX";
    const char* dir = mkdtemp(tmpl);
    if (dir == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    g_root = dir;
    // The benchmarks run inside this process, so the variable has to be set before they start.
    setenv("PHONE_ROOT", dir, 1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(g_root);
    return 0;
}
