// Any bytes as a name: the keypad key has one byte per decoded character,
// never more bytes than the name, and keeps ASCII digits and signs.
#include <cstddef>
#include <cstdint>
#include <string>

#include "SundryCharMap.h"

namespace {

void check(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string name(reinterpret_cast<const char*>(data), size);
    const std::string key = Sundry_ToKeyString(name);
    check(key.size() <= name.size());
    bool ascii = true;
    for (unsigned char c : name) {
        ascii = ascii && c < 0x80;
    }
    if (ascii) {
        check(key.size() == name.size());
        for (size_t i = 0; i < name.size(); ++i) {
            const char c = name[i];
            if ((c >= '0' && c <= '9') || c == '*' || c == '#' || c == '+') {
                check(key[i] == c);
            }
        }
    }
    return 0;
}
