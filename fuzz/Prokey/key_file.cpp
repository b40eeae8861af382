// Any bytes as the line-key file: loaded (repaired and rewritten when a key
// needs it), each key reloaded from the rewritten file, and the paging
// queries asked for every key.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzRoot.h"
#include "ProkeyModule.h"
#include "app_log.h"
#include "configParser.h"
#include "orl_root.h"
#include "orl_testing.h"

namespace {

const char* const kKeyFile = "/config/data/linekey.xml";
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    prokey_fuzz::makeRoot("prokey-fuzz");
    configParser_SetConfigInt("BSFTActive", 0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    {
        std::ofstream out(phoneRealPath(kKeyFile), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    CProkeyModule module(PMT_LINE_KEY, -1);
    module.LoadFromFile(kKeyFile);
    module.SetPerPageCount(size % 12);
    const int count = module.GetAllProkeyNum();
    for (int i = -1; i <= count; ++i) {
        int lock = 0;
        module.QueryProkeyLocalPage(i, &lock);
        module.QueryIsFloatProkey(i, &lock);
        module.QueryLockProkey(i, &lock);
        module.GetProkey(i, true);
    }
    for (int i = 0; i < count && i < 8; ++i) module.ReloadProkeyAttrib(i);
    module.GetValidProkeyNum();
    module.GetMaxVaildProkeyIndex();
    module.Clear();
    return 0;
}
