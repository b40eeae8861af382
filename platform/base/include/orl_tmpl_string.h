// What the reference-counted string template needs of the base framework:
// the block allocator, the shared empty text, the two-byte character tests
// and the bounded formatter.
#pragma once
#include <cstdarg>
#include <cstddef>

namespace ORL_StringHelper {

// The text of every string without a data block. Never written.
extern const char szNULL[];

// Allocator of string data blocks.
struct dynamicAlloc {
    // Grows, shrinks or (block null) allocates; null when memory is short, in
    // which case the old block stays valid.
    static void* realloc(void* block, size_t bytes);
    static void free(void* block);
};

// Two-byte characters are the two-byte sequences of UTF-8: a lead byte is
// 0xC2..0xDF. Longer sequences count as one character per byte.
bool chIsLeadbyte(char c);
// Whether p points at the second byte of a two-byte character of the text
// that starts at lpszStart (walking the text from its start).
bool chIsTrailbyte(const char* lpszStart, const char* p);

// vsnprintf: writes at most nSize bytes including the terminator and returns
// the full formatted length, or -1 for a null buffer, nSize < 1 or an
// encoding error.
int chVsprintf(char* lpszBuffer, int nSize, const char* lpszFormat, va_list args);

}  // namespace ORL_StringHelper
