// A private, memory-backed root folder for a fuzz run, removed at exit; the
// key library's and the framework's log lines are off.
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "app_log.h"
#include "orl_root.h"
#include "orl_testing.h"

namespace prokey_fuzz {

inline std::string& rootPath() {
    static std::string root;
    return root;
}

inline void removeRoot() {
    std::error_code ignored;
    std::filesystem::remove_all(rootPath(), ignored);
}

// Saves sync the files they write: /dev/shm keeps runs fast.
inline void makeRoot(const char* name) {
    std::string pattern =
        std::string(std::filesystem::is_directory("/dev/shm") ? "/dev/shm/" : "/tmp/") + name +
        "-XXXXXX";
    if (!mkdtemp(&pattern[0])) abort();
    rootPath() = pattern;
    atexit(removeRoot);
    setenv("PHONE_ROOT", pattern.c_str(), 1);
    phoneMakeDirs("/config/data");
    app_log_set_level(27, 0);
    app_log_set_level(0, 0);
    orl::bindGuiThread();
}

}  // namespace prokey_fuzz
