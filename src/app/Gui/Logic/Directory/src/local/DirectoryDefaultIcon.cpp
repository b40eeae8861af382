/*
 * Keeps one icon path per type for the whole process, with a shared lock around each read and
 * write.
 */
#include "DirectoryDefaultIcon.h"

#include <map>
#include <mutex>

namespace {

std::mutex& IconLock() {
    static std::mutex lock;
    return lock;
}

std::map<int, std::string>& Icons() {
    static std::map<int, std::string> icons;
    return icons;
}

}  // namespace

void Directory_SetDefaultIcon(EDirectoryDefaultIconType type, const std::string& path) {
    std::lock_guard<std::mutex> guard(IconLock());
    Icons()[type] = path;
}

std::string Directory_GetDefaultIcon(EDirectoryDefaultIconType type) {
    std::lock_guard<std::mutex> guard(IconLock());
    std::map<int, std::string>::const_iterator it = Icons().find(type);
    // An unset type gives an empty string and adds no entry; the path is copied while the lock is
    // held.
    return it == Icons().end() ? std::string() : it->second;
}
