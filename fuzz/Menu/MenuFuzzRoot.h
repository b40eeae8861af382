// A private root in memory for a fuzz run, removed at exit.
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <string>

inline std::string& MenuFuzzRootPath() {
    static std::string root;
    return root;
}

inline void MenuFuzzRemoveRoot() {
    std::error_code ignored;
    std::filesystem::remove_all(MenuFuzzRootPath(), ignored);
}

inline void MenuFuzzMakeRoot() {
    std::string pattern = std::filesystem::is_directory("/dev/shm") ? "/dev/shm/menu-fuzz-XXXXXX"
                                                                    : "/tmp/menu-fuzz-XXXXXX";
    if (!mkdtemp(&pattern[0])) abort();
    MenuFuzzRootPath() = pattern;
    // Registered after the path string was constructed by the call above. Exit work runs in
    // reverse order, so the folder is removed while that string still exists.
    atexit(MenuFuzzRemoveRoot);
    setenv("PHONE_ROOT", pattern.c_str(), 1);
}
