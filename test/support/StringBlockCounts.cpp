/*
 * Wraps the C allocator for string blocks and keeps two process-wide counters that tests read
 * through the functions at the end. The counters are atomic because strings may be handled on
 * several threads; relaxed order suffices as they guard no other data.
 */
#include "StringBlockCounts.h"

#include <atomic>
#include <cstdlib>

#include "orl_tmpl_string.h"

namespace {
std::atomic<long> g_nLiveBlocks(0);
std::atomic<long> g_nReallocCalls(0);
}  // namespace

namespace ORL_StringHelper {

void* dynamicAlloc::realloc(void* block, size_t bytes) {
    void* p = ::realloc(block, bytes);
    g_nReallocCalls.fetch_add(1, std::memory_order_relaxed);
    // Only a successful call with a null block adds one; resizing an existing block leaves the
    // live count unchanged.
    if (p != nullptr && block == nullptr) {
        g_nLiveBlocks.fetch_add(1, std::memory_order_relaxed);
    }
    return p;
}

void dynamicAlloc::free(void* block) {
    if (block == nullptr) {
        return;
    }
    g_nLiveBlocks.fetch_sub(1, std::memory_order_relaxed);
    ::free(block);
}

}  // namespace ORL_StringHelper

namespace phonetest {

long StringBlocksLive() { return g_nLiveBlocks.load(std::memory_order_relaxed); }
long StringBlockReallocCalls() { return g_nReallocCalls.load(std::memory_order_relaxed); }

}  // namespace phonetest
