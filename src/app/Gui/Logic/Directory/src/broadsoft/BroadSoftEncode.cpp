#include "BroadSoftEncode.h"

#include <array>

namespace NS_DIRECTORY {

namespace {

// The bytes written as they are.
std::array<bool, 256> unreservedBytes() {
    std::array<bool, 256> keep{};
    for (int c = 'A'; c <= 'Z'; ++c) keep[c] = true;
    for (int c = 'a'; c <= 'z'; ++c) keep[c] = true;
    for (int c = '0'; c <= '9'; ++c) keep[c] = true;
    for (unsigned char c : {'-', '.', '_', '~'}) keep[c] = true;
    return keep;
}

}  // namespace

std::string BsftPercentEncode(const std::string& text) {
    static const std::array<bool, 256> kKeep = unreservedBytes();
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (unsigned char c : text) {
        if (kKeep[c]) {
            out.push_back(static_cast<char>(c));
            continue;
        }
        const char escaped[3] = {'%', kHex[c >> 4], kHex[c & 0x0F]};
        out.append(escaped, 3);
    }
    return out;
}

}  // namespace NS_DIRECTORY
