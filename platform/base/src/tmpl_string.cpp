// The framework side of the reference-counted string.
#include <cstdio>
#include <cstdlib>

#include "orl_tmpl_string.h"

namespace ORL_StringHelper {

alignas(8) const char szNULL[8] = {0};

// Plain calls of the C library: the test executables that count blocks
// bring counting definitions of their own, which take the place of these.
void* dynamicAlloc::realloc(void* block, size_t bytes) { return ::realloc(block, bytes); }

void dynamicAlloc::free(void* block) { ::free(block); }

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
