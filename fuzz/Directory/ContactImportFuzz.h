// Any bytes as the exchange file, read by one of the three importers: first
// replacing the directory, then added to what it holds; the result is
// exported again.
#pragma once
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "ContactGeneralModel.h"
#include "XPort.h"
#include "app_log.h"
#include "orl_root.h"
#include "orl_testing.h"

namespace contact_import_fuzz {

inline std::string& Root() {
    static std::string root;
    return root;
}

inline void RemoveRoot() {
    std::error_code ignored;
    std::filesystem::remove_all(Root(), ignored);
}

inline void Init() {
    // Saves sync the files they write: a memory-backed root keeps runs fast.
    std::string pattern = std::filesystem::is_directory("/dev/shm")
                              ? "/dev/shm/contact-import-fuzz-XXXXXX"
                              : "/tmp/contact-import-fuzz-XXXXXX";
    if (!mkdtemp(&pattern[0])) abort();
    Root() = pattern;
    atexit(RemoveRoot);
    setenv("PHONE_ROOT", pattern.c_str(), 1);
    phoneMakeDirs("/config/data");
    phoneMakeDirs("/tmp");
    app_log_set_level(6, 0);
    app_log_set_level(7, 0);
    orl::bindGuiThread();
    NS_DIRECTORY::CContactGeneralModel::GetInstance();
}

template <class Reader>
int Run(const uint8_t* data, size_t size) {
    const char* const path = "/config/data/contact_xported.xml";
    {
        std::ofstream out(phoneRealPath(path), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    Reader replacing;
    replacing.Import(path, false, false, size % 2 == 1);
    Reader adding;
    adding.Import(path, true, true, false);
    NS_DIRECTORY::CContactGeneralModel::GetInstance()->ExportContactAndGroup("");
    orl::clearNotifications();
    orl::pumpUntilIdle();
    return 0;
}

}  // namespace contact_import_fuzz
