// Any bytes as a media path (the first byte picks the kind): a hidden path
// reveals to the original, and a revealed path never leaves its folder.
#include <cstddef>
#include <cstdint>
#include <string>

#include "SundryPathHider.h"

namespace {

void check(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

bool hasParentSegment(const std::string& path) {
    size_t start = 0;
    while (true) {
        const size_t slash = path.find('/', start);
        const size_t stop = slash == std::string::npos ? path.size() : slash;
        if (stop - start == 2 && path.compare(start, 2, "..") == 0) {
            return true;
        }
        if (slash == std::string::npos) {
            return false;
        }
        start = slash + 1;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const PHFileType kind = static_cast<PHFileType>(static_cast<int>(data[0] % 7) - 1);
    const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);

    std::string hidden = input;
    const std::string result = Sundry_Real2Hide(hidden, kind);
    check(result == hidden);
    if (hidden != input) {
        std::string revealed = hidden;
        Sundry_Hide2Real(revealed, kind);
        check(revealed == input);
    }

    std::string real = input;
    Sundry_Hide2Real(real, kind);
    if (real != input) {
        check(!real.empty() && real[0] == '/');
        check(!hasParentSegment(real));
    }
    return 0;
}
