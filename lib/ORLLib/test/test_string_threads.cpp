// Copies of one string read on several threads at once.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "StringBlockCounts.h"
#include "_chString.h"
#include "check_counter.h"

using ORL_StringHelper::chStringA;
using ORL_StringHelper::dynamicAlloc;

TEST(StringThreads, CopiesOfOneStringAreSafeToReadOnSeveralThreads) {
    long nBlocks = phonetest::StringBlocksLive();
    {
        const chStringA shared("shared text of the test");
        // A length to be recounted, by whichever thread reads first.
        shared.getStringData()->m_nLength = -1;
        // The threads only add to this atomic counter; the main thread compares it with 0 once
        // they have finished.
        std::atomic<int> nMismatches(0);
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t) {
            // The copy is made on the starting thread, and the lambda captures its own copy of it,
            // so each worker holds a reference before it runs.
            chStringA mine(shared);
            threads.emplace_back([mine, &nMismatches]() {
                for (int i = 0; i < 20000; ++i) {
                    chStringA copy(mine);
                    if (copy.GetLength() != 23 || !(copy == "shared text of the test")) {
                        ++nMismatches;
                    }
                    chStringA changed(copy);
                    // Appending to a copy must first part it from the shared block. The result has
                    // 24 characters with '!' at index 23, while other readers still see 23.
                    changed += '!';
                    if (changed.GetLength() != 24 || changed[23] != '!') {
                        ++nMismatches;
                    }
                }
            });
        }
        for (int i = 0; i < 20000; ++i) {
            chStringA copy(shared);
            if (copy.GetLength() != 23) {
                ++nMismatches;
            }
        }
        // Joining comes first: only then have the workers' copies gone, so that the reference
        // count can be exactly 1.
        for (std::thread& t : threads) {
            t.join();
        }
        EXPECT_EQ(nMismatches.load(), 0);
        EXPECT_EQ(RefCount(shared), 1);
        EXPECT_STREQ(shared, "shared text of the test");
    }
    EXPECT_EQ(phonetest::StringBlocksLive(), nBlocks);
}

TEST(StringThreads, LastCopyOnAnotherThreadFreesTheBlock) {
    long nBlocks = phonetest::StringBlocksLive();
    // Declared outside the scope so that the threads can outlive s. Whichever holder lets go last,
    // here or on a worker, has to free the block.
    std::vector<std::thread> threads;
    {
        chStringA s("handed over");
        for (int t = 0; t < 4; ++t) {
            threads.emplace_back([s]() {
                chStringA local(s);
                (void)local.GetLength();
            });
        }
    }
    for (std::thread& t : threads) {
        t.join();
    }
    EXPECT_EQ(phonetest::StringBlocksLive(), nBlocks);
}
