/*
 * Decodes UTF-8 one character at a time and moves the caller's pointer past what it read; a
 * malformed sequence costs one byte and gives U+FFFD.
 */
#include "orl_misc.h"

namespace ORL_StringHelper {

namespace {
constexpr unsigned int kReplacement = 0xFFFD;
bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }
}  // namespace

unsigned int chUTF8Word::Decode(const char*& p, const char* end) {
    // Returns 0 without moving p. A zero byte also gives 0 but moves p, so a loop must compare p
    // with end.
    if (!p || !end || p >= end) return 0;
    const unsigned char* s = reinterpret_cast<const unsigned char*>(p);
    unsigned char lead = s[0];
    if (lead < 0x80) {
        ++p;
        return lead;
    }
    int length;
    unsigned int cp;
    unsigned int minimum;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, cp = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, cp = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, cp = lead & 0x07, minimum = 0x10000;
    } else {
        ++p;
        return kReplacement;
    }
    if (end - p < length) {
        ++p;
        return kReplacement;
    }
    for (int i = 1; i < length; ++i) {
        if (!isContinuation(s[i])) {
            ++p;
            return kReplacement;
        }
        // Each continuation byte adds six bits: E2 82 AC gives 2, then 0x82, then 0x20AC, which is
        // above the three-byte minimum of 0x800.
        cp = (cp << 6) | (s[i] & 0x3F);
    }
    // Overlong forms, surrogates and values past Unicode are not characters.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++p;
        return kReplacement;
    }
    p += length;
    return cp;
}

}  // namespace ORL_StringHelper
