// Any bytes as a downloaded XSI CallLogs document, and each entry's time
// text through the time reader: a merged list must come out newest first
// (unreadable times last), within the entry bound, with known types.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "BSLedgerLimits.h"
#include "BSLedgerParser.h"
#include "app_log.h"
#include "orl_root.h"

using NS_LEDGER::CBSLedgerModel;

namespace {

const char* const kFile = "/tmp/calllogs.xml";
std::string g_root;

void RemoveRoot() {
    std::error_code ignored;
    std::filesystem::remove_all(g_root, ignored);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string pattern = std::filesystem::is_directory("/dev/shm") ? "/dev/shm/bsledger-fuzz-XXXXXX"
                                                                    : "/tmp/bsledger-fuzz-XXXXXX";
    if (!mkdtemp(&pattern[0])) abort();
    g_root = pattern;
    atexit(RemoveRoot);
    setenv("PHONE_ROOT", pattern.c_str(), 1);
    // Pins the zone so that a conversion using local time gives the same result on every host, and
    // a failing input can be replayed.
    setenv("TZ", "Europe/Berlin", 1);
    phoneMakeDirs("/tmp");
    app_log_set_level(7, 0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    {
        // The stream lives in its own block: leaving it flushes and closes the file before the
        // loader opens it.
        std::ofstream out(phoneRealPath(kFile), std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    // The bytes as one time text too.
    NS_LEDGER::BSLedgerTimeOf(bytes.c_str(), 1);
    // Both values of the second argument are tried on the raw bytes; the results are dropped, as
    // any answer is acceptable for such text.
    NS_LEDGER::BSLedgerTimeOf(bytes.c_str(), 0);

    CBSLedgerModel::ListItemData list;
    if (NS_LEDGER::BSLedgerLoadList(&list, kFile)) {
        if (list.m_listData.size() > NS_LEDGER::kBSLedgerMaxEntries) abort();
        bool unreadable = false;
        time_t last = 0;
        bool first = true;
        for (const LedgerDetailData* entry : list.m_listData) {
            if (entry->m_iType < 0 || entry->m_iType > 3) abort();
            const time_t when = NS_LEDGER::BSLedgerTimeOf(entry->m_strTime.c_str(), 1);
            // Order is demanded of list type 4 alone; lists of other types are checked just for
            // size and entry type.
            if (list.m_iType == 4) {
                // Zero stands for a time that could not be read. Once one is seen, a readable time
                // after it aborts: 50, 30, 0 passes, while 50, 0, 30 fails at 30, and 30, 50 fails
                // at 50.
                if (when == 0) {
                    unreadable = true;
                } else if (unreadable || (!first && when > last)) {
                    abort();
                }
            }
            // Unreadable times leave the last readable one in place, so zero never becomes the
            // bound for a later entry.
            if (when != 0) last = when;
            first = false;
        }
    }
    // Runs whether or not the load succeeded, so a partly filled list is reset too.
    list.Reset();
    return 0;
}
