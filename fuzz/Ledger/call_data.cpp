// Any bytes as the call log's file: it is read at start (the model made
// again for each input), and what was kept must hold the list's rules and
// survive a save, a page and a search.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "LedgerApi.h"
#include "LedgerModel.h"
#include "app_log.h"
#include "orl_root.h"
#include "orl_testing.h"

using NS_LEDGER::CLedgerModel;

namespace {

const char* const kFile = "/config/data/call_data.xml";

std::string g_root;

void RemoveRoot() {
    std::error_code ignored;
    std::filesystem::remove_all(g_root, ignored);
}

void Write(const std::string& bytes) {
    std::ofstream out(phoneRealPath(kFile), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // /dev/shm is memory-backed, so the file rewritten for each input costs no disk access; /tmp
    // is the fallback where it does not exist.
    std::string pattern = std::filesystem::is_directory("/dev/shm") ? "/dev/shm/ledger-fuzz-XXXXXX"
                                                                    : "/tmp/ledger-fuzz-XXXXXX";
    // mkdtemp replaces the X characters in place, so the string must be writable, and only
    // afterwards does it hold the name to export and remove.
    if (!mkdtemp(&pattern[0])) abort();
    g_root = pattern;
    atexit(RemoveRoot);
    setenv("PHONE_ROOT", pattern.c_str(), 1);
    phoneMakeDirs("/config/data");
    app_log_set_level(7, 0);
    app_log_set_level(6, 0);
    orl::bindGuiThread();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Write(std::string(reinterpret_cast<const char*>(data), size));
    // The model is a singleton that reads the file when it is made. The new bytes must be written
    // first and the old instance released, or GetInstance would hand back the previous input's
    // list.
    CLedgerModel::ReleaseInstance();
    CLedgerModel* model = CLedgerModel::GetInstance();

    std::map<int, int> perType;
    // The largest value, so the first item passes the order check whatever its tick.
    int64_t last = INT64_MAX;
    for (const auto& item : model->GetItemList()) {
        if (item->m_iType < 1 || item->m_iType > 4) abort();
        // The count is raised before it is compared: the 100th item of one type passes and the
        // 101st aborts.
        if (++perType[item->m_iType] > 100) abort();
        // Newest first; equal ticks are allowed, so 9, 7, 7 passes and 7, 9 aborts.
        if (item->m_tBornTick > last) abort();
        last = item->m_tBornTick;
        // Entries read from the file count as already seen, which is why both counters below must
        // be zero as well.
        if (item->m_bNew) abort();
    }
    if (model->GetNewMissedCount() != 0 || model->GetNewForwardedCount() != 0) abort();
    if (model->IsDirty()) abort();

    LedgerSimpleListData page;
    model->GetLogListByClickAction(&page, "OpenSubPage(call_log_1)");
    if (page.m_nTotalCount != static_cast<int>(model->GetItemList().size())) abort();
    LedgerDetailData detail;
    // Row 0 is asked for even when nothing was loaded, so the empty list is covered too.
    model->GetLogDetailByClickAction(&detail, "OpenSubPage(call_log_1)", 0);
    LedgerSearchListData found;
    model->Search(&found, "1");
    model->Search(&found, "a");
    LedgerSearchListData dialled;
    model->SearchRecentOutCall(&dialled);

    // What was read is written back and read again to the same list.
    const size_t count = model->GetItemList().size();
    if (count > 0) {
        model->ResetLogContactName();
        if (!model->SaveToFile()) abort();
        // Releasing the instance makes the count come from the saved file and not from memory;
        // sizes are compared, not fields.
        CLedgerModel::ReleaseInstance();
        if (CLedgerModel::GetInstance()->GetItemList().size() != count) abort();
    }
    orl::pumpUntilIdle();
    return 0;
}
