// Any bytes as autop_code.cfg: loaded without crashing, every code kept is
// non-empty and at most 255 characters, every data field ends within its
// width, and the first code matches itself in full.
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "SundryAutoProvision.h"
#include "app_log.h"
#include "orl_registry.h"
#include "orl_root.h"

namespace {
std::string g_root;

void RemoveRoot() {
    std::error_code ignored;
    std::filesystem::remove_all(g_root, ignored);
}

template <size_t N>
bool Terminated(const char (&field)[N]) {
    return strnlen(field, N) < N;
}
}  // namespace

// A private root for the code file, removed at exit.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    app_log_set_default_level(0);
    char pattern[] = "/tmp/autop-fuzz-XXXXXX";
    if (mkdtemp(pattern) == nullptr) std::abort();
    g_root = pattern;
    setenv("PHONE_ROOT", g_root.c_str(), 1);
    phoneMakeDirs("/config/system");
    atexit(RemoveRoot);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    if (!ORL_FileHelper::orlWriteBinFile("/config/system/autop_code.cfg", data, size)) return 0;
    CAutoPCodePaser parser;
    parser.Init();
    if (parser.GetCodes().size() > 50) std::abort();
    for (const Autop_data* code : parser.GetCodes()) {
        if (code->strCode.empty() || code->strCode.size() > 255) std::abort();
        const autop_info& info = *code->pInfo;
        if (!Terminated(info.user) || !Terminated(info.password) || !Terminated(info.server_address) ||
            !Terminated(info.name) || !Terminated(info.aes) || !Terminated(info.mac_aes))
            std::abort();
    }
    if (!parser.GetCodes().empty()) {
        const std::string first = parser.GetCodes().front()->strCode;
        if (parser.MatchAutoPCodePrefix(first) != AUTOP_MATCH_COMPLETE || parser.GetMatchedAutopData() == nullptr)
            std::abort();
        parser.MatchAutoPCodePrefix(first.substr(0, first.size() / 2 + 1));
    }
    parser.MatchAutopEnterCode(std::string(reinterpret_cast<const char*>(data), size < 16 ? size : 16));
    return 0;
}
