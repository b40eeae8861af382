// Password files of any bytes: read into pairs, then users looked up.
#include <cstddef>
#include <cstdint>
#include <string>

#include "file_internal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string content(reinterpret_cast<const char*>(data), size);
    filePassword pairs(nullptr);
    orl_internal::readPasswordPairs(content, pairs);
    pairs.IsRightUserPassword("admin", "admin");
    pairs.IsRightUserPassword("user", "");
    size_t colon = content.find(':');
    if (colon != std::string::npos)
        pairs.IsRightUserPassword(content.substr(0, colon).c_str(), "x");
    return 0;
}
