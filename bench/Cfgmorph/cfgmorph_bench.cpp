// One "all" run over a phone root of the old firmware: 1000 contacts in 48
// groups, six accounts with passwords, and every old data file.
#include <benchmark/benchmark.h>
#include <tinyxml.h>

#include <filesystem>
#include <string>

#include "Cfgmorph.h"
#include "PhoneTempRoot.h"
#include "app_log.h"
#include "orl_testing.h"

namespace {

// The order is fixed: fillOldPhone picks each path by its index, so a new or moved entry must be
// matched there. The parse floor walks the same array.
const char* const kOldFiles[] = {"/config/data/contactData.xml",   "/config/data/dialplan.xml",
                                 "/config/data/dialnow.xml",       "/config/data/prokey.xml",
                                 "/config/data/doorphonedata.xml", "/config/data/remotebook.xml"};

void fillOldPhone(const PhoneTempRoot& root) {
    std::string contacts = "<contactData>";
    for (int g = 0; g < 48; ++g) {
        contacts += "<group sGroupName=\"Group " + std::to_string(g) + "\">";
        // The second condition stops the count at 1000: groups 0 to 46 take 21 contacts each, 987
        // in all, and group 47 gets the last 13. Numbers repeat while names do not: contact 22 (g
        // 1, c 1) has office 03012341 and mobile 01711.
        for (int c = 0; c < 21 && g * 21 + c < 1000; ++c) {
            contacts += "<contact sLocalRename=\"Contact " + std::to_string(g * 21 + c) +
                        "\" sOfficeNumber=\"0301234" + std::to_string(c) +
                        "\" sMobilNumber=\"0171" + std::to_string(g) +
                        "\" sImagePath=\"/rundata/photo/p.png\"/>";
        }
        contacts += "</group>";
    }
    root.writeFile(kOldFiles[0], contacts + "</contactData>");
    std::string rules = "<DialRule>";
    for (int i = 0; i < 20; ++i)
        rules += "<Data Prefix=\"" + std::to_string(i) + "\" Replace=\"+49\" Account=\"0\"/>";
    root.writeFile(kOldFiles[1], rules + "</DialRule>");
    root.writeFile(kOldFiles[2], "<DialNow><Data DialNowRule=\"1xx\" Account=\"0\"/></DialNow>");
    std::string keys = "<Prokey>";
    for (int i = 0; i < 18; ++i)
        keys += "<Item Type=\"Speed Dial\"><ItemData Line=\"0\" Value=\"1\"/></Item>";
    root.writeFile(kOldFiles[3], keys + "</Prokey>");
    root.writeFile(kOldFiles[4],
                   "<DoorPhone><item title=\"d\"><DeviceModel>2N</DeviceModel></item></DoorPhone>");
    root.writeFile(kOldFiles[5], "<RemotePhoneBook><item name=\"a\" url=\"\"/></RemotePhoneBook>");
    root.writeFile("/config/user/user.ini",
                   "[PhoneSetting]\nEnLock = 0\n[Backlight]\nnBacklightTime = 5\n");
    // The same key as in the user file above, with the other value.
    root.writeFile("/phone/factory/user/user.ini", "[PhoneSetting]\nEnLock = 1\n");
    for (int a = 0; a < 6; ++a) {
        root.writeFile(
            "/config/user/voip/sipAccount" + std::to_string(a) + ".cfg",
            "[account]\nAccountBroadsoftXSIPassword = secret" + std::to_string(a) + "\n");
    }
    // Each of the 50 rows moves one key, k0 to k49, from [Old] to [New]. The loop that fills
    // old.ini below must write the same key names, or rows would point at keys that do not exist.
    std::string table = "<table>";
    for (int i = 0; i < 50; ++i) {
        table += "<r srcFile=\"/config/old.ini\" srcSec=\"Old\" srcKey=\"k" + std::to_string(i) +
                 "\" dstFile=\"/config/user/user.ini\" dstSec=\"New\" dstKey=\"k" +
                 std::to_string(i) + "\"/>";
    }
    root.writeFile("/phone/resource/cfgmorph.xml", table + "</table>");
    std::string old = "[Old]\n";
    for (int i = 0; i < 50; ++i) old += "k" + std::to_string(i) + " = v\n";
    root.writeFile("/config/old.ini", old);
}

void BM_AllModeRun(benchmark::State& state) {
    app_log_set_output(APP_LOG_QUIET);
    for (auto _ : state) {
        // Building the phone root is kept out of the time. Each pass gets a new root, so a run
        // never starts from files that an earlier run has already worked on.
        state.PauseTiming();
        {
            PhoneTempRoot root;
            orl::resetForTest();
            // Set again because orl::resetForTest comes between this and the first call.
            app_log_set_output(APP_LOG_QUIET);
            fillOldPhone(root);
            // Writable arrays, since a string literal does not convert to char*. The closing
            // nullptr is not part of the count of 2.
            char name[] = "Cfgmorph";
            char mode[] = "all";
            char* argv[] = {name, mode, nullptr};
            state.ResumeTiming();
            benchmark::DoNotOptimize(CfgmorphMain(2, argv));
            // Paused before the brace, so that destroying the root is not timed. The timer is
            // started again after it, because the next pass expects it running.
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AllModeRun)->Unit(benchmark::kMillisecond);

// The floor: reading and parsing the six old files with TinyXML alone.
void BM_ParseOldFilesFloor(benchmark::State& state) {
    // One root serves all passes, as the loop only reads from it.
    PhoneTempRoot root;
    fillOldPhone(root);
    for (auto _ : state) {
        for (const char* file : kOldFiles) {
            // Made inside the loop, so building and freeing the tree count towards the floor.
            TiXmlDocument doc;
            benchmark::DoNotOptimize(doc.LoadFile(root.real(file).c_str()));
        }
    }
}
BENCHMARK(BM_ParseOldFilesFloor)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
