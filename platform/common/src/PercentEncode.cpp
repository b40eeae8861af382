/*
 * Percent-encodes a string byte by byte, so a multi-byte character becomes several escapes, while
 * unreserved characters and those listed in kept pass through.
 */
#include <cstring>

#include "CommonAPI.h"

std::string CommonAPI_PercentEncode(const std::string& text, const char* kept) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                                (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' ||
                                c == '~';
        // strchr also finds the terminating zero of kept, so a zero byte is ruled out first and
        // becomes "%00".
        if (unreserved || (c != '\0' && kept != nullptr && std::strchr(kept, c) != nullptr)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // High half first: '/' is 0x2F and becomes "%2F".
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}
