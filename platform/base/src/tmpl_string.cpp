// The framework side of the reference-counted string.
#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "orl_tmpl_string.h"

namespace ORL_StringHelper {

alignas(8) const char szNULL[8] = {0};

namespace {
std::atomic<bool> g_bCounting(false);
std::atomic<long> g_nLiveBlocks(0);
std::atomic<long> g_nReallocCalls(0);

bool Counting() { return g_bCounting.load(std::memory_order_relaxed); }
}  // namespace

void dynamicAlloc::SetCounting(bool on) { g_bCounting.store(on, std::memory_order_relaxed); }

void* dynamicAlloc::realloc(void* block, size_t bytes) {
    void* p = ::realloc(block, bytes);
    if (Counting()) {
        g_nReallocCalls.fetch_add(1, std::memory_order_relaxed);
        if (p != nullptr && block == nullptr) {
            g_nLiveBlocks.fetch_add(1, std::memory_order_relaxed);
        }
    }
    return p;
}

void dynamicAlloc::free(void* block) {
    if (block == nullptr) {
        return;
    }
    if (Counting()) {
        g_nLiveBlocks.fetch_sub(1, std::memory_order_relaxed);
    }
    ::free(block);
}

long dynamicAlloc::GetLiveBlockCount() { return g_nLiveBlocks.load(std::memory_order_relaxed); }

long dynamicAlloc::GetReallocCount() { return g_nReallocCalls.load(std::memory_order_relaxed); }

bool chIsLeadbyte(char c) {
    unsigned char u = static_cast<unsigned char>(c);
    return u >= 0xC2 && u <= 0xDF;
}

bool chIsTrailbyte(const char* lpszStart, const char* p) {
    if (lpszStart == nullptr || p == nullptr || p <= lpszStart) {
        return false;
    }
    const char* q = lpszStart;
    while (q < p && *q != 0) {
        q += (chIsLeadbyte(*q) && q[1] != 0) ? 2 : 1;
    }
    return q > p;
}

int chVsprintf(char* lpszBuffer, int nSize, const char* lpszFormat, va_list args) {
    if (lpszBuffer == nullptr || nSize < 1 || lpszFormat == nullptr) {
        return -1;
    }
    return vsnprintf(lpszBuffer, static_cast<size_t>(nSize), lpszFormat, args);
}

}  // namespace ORL_StringHelper
