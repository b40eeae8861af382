/*
 * Checks the configuration functions under concurrent use: four threads each set 25 keys of their
 * own and one key they share, reading both back as they go. Once the threads are joined the values
 * are checked again, the last one also after a reopen.
 */
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "ConfigTestRoot.h"

namespace {

class ConfigThreads : public ConfigTestRoot {};

TEST_F(ConfigThreads, ConcurrentSetsAndGetsKeepEveryValue) {
    const int threads = 4;
    const int perThread = 25;
    std::atomic<int> failures{0};
    std::atomic<int> badReads{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([t, &failures, &badReads] {
            for (int i = 0; i < perThread; ++i) {
                const std::string key = "t" + std::to_string(t) + "." + std::to_string(i);
                // Values start at 1, so a lost key, which reads 0, cannot pass for a stored one.
                if (!configParser_SetConfigInt(key.c_str(), i + 1) ||
                    !configParser_SetConfigString("shared", key.c_str())) {
                    ++failures;
                }
                if (configParser_GetConfigInt(key.c_str()) != i + 1) {
                    ++badReads;
                }
                // Any thread may have written last, so only an empty value is wrong here.
                if (configParser_GetConfigString("shared").empty()) {
                    ++badReads;
                }
            }
        });
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    EXPECT_EQ(0, failures.load());
    EXPECT_EQ(0, badReads.load());
    for (int t = 0; t < threads; ++t) {
        for (int i = 0; i < perThread; ++i) {
            EXPECT_EQ(i + 1, configParser_GetConfigInt(
                                 ("t" + std::to_string(t) + "." + std::to_string(i)).c_str()));
        }
    }
    // Closing drops the loaded values, so t3.24 has to come from the file as 25.
    configParser_Uninit();
    ASSERT_TRUE(configParser_Init());
    EXPECT_EQ(perThread, configParser_GetConfigInt("t3." + std::to_string(perThread - 1)));
}

}  // namespace
