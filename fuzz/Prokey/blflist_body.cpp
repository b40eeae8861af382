// Any bytes as a BLF-list notification body: parsed, every member read, the
// status of each number asked for, and the body checked unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "BLFListParse.h"
#include "app_log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    app_log_set_default_level(0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string body(reinterpret_cast<const char*>(data), size);
    const std::string copy = body;
    CBLFListParse parse;
    parse.Parse(body.c_str());
    if (body != copy) abort();
    for (int i = 0; BLF_DATE* member = parse.GetInfo(i); ++i) {
        if (member->number.GetLength() > 127) abort();
        parse.GetStatus(member->number);
    }
    return 0;
}
