// UTF-8 decoding of any bytes: always advances, never past the end.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "orl_misc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* p = reinterpret_cast<const char*>(data);
    const char* end = p + size;
    while (p < end) {
        const char* before = p;
        unsigned int cp = ORL_StringHelper::chUTF8Word::Decode(p, end);
        if (p <= before || p > end || p - before > 4 || cp > 0x10FFFF) abort();
    }
    return 0;
}
