// Password files of any bytes: looking users up.
#include <cstddef>
#include <cstdint>
#include <string>

#include "file_internal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string content(reinterpret_cast<const char*>(data), size);
    std::string hash;
    orl_internal::findPasswordHash(content, "admin", hash);
    orl_internal::findPasswordHash(content, "user", hash);
    size_t colon = content.find(':');
    if (colon != std::string::npos) orl_internal::findPasswordHash(content, content.substr(0, colon), hash);
    return 0;
}
