// Notices writes of followed ini files by other processes: one thread of the
// process watches the folders of those files (inotify) and, after any event
// there and twice a second in any case, looks whether each file changed;
// the cache then tells the listeners which sections differ.
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "ini_cache.h"
#include "orl_registry.h"
#include "orl_root.h"

namespace orl_internal {
namespace {

constexpr int kLookMs = 500;

// Never destroyed: the watching thread runs until the process ends.
struct Watcher {
    std::mutex mu;
    std::vector<CachedIni*> files;  // guarded by mu
    std::set<std::string> folders;  // guarded by mu: watched already
    int fd = -1;
    bool started = false;  // guarded by mu
};

Watcher& watcher() {
    static Watcher* w = new Watcher;
    return *w;
}

std::string folderOf(const std::string& real) {
    size_t slash = real.rfind('/');
    return slash == std::string::npos || slash == 0 ? "/" : real.substr(0, slash);
}

// Folders that did not exist yet are tried again on each round.
void watchFoldersLocked(Watcher& w) {
    if (w.fd < 0) return;
    for (CachedIni* c : w.files) {
        std::string folder = folderOf(c->real);
        if (w.folders.count(folder)) continue;
        const uint32_t events =
            IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM | IN_CREATE | IN_DELETE | IN_ATTRIB;
        if (inotify_add_watch(w.fd, folder.c_str(), events) >= 0) w.folders.insert(folder);
    }
}

void watchLoop() {
    Watcher& w = watcher();
    char events[4096];
    for (;;) {
        std::vector<CachedIni*> files;
        {
            std::lock_guard<std::mutex> lock(w.mu);
            watchFoldersLocked(w);
            files = w.files;
        }
        if (w.fd >= 0) {
            pollfd p{w.fd, POLLIN, 0};
            if (poll(&p, 1, kLookMs) > 0) {
                // What changed is looked up below; the events only wake.
                while (read(w.fd, events, sizeof(events)) > 0) {
                }
            }
        } else {
            usleep(kLookMs * 1000);
        }
        for (CachedIni* c : files) {
            IniCacheLock lock(c);
            refreshLocked(c);
        }
    }
}

}  // namespace

void watchIni(CachedIni* c) {
    {
        // Loaded now, so that the first write by another process is seen as
        // a change of what was there.
        IniCacheLock lock(c);
        refreshLocked(c);
    }
    Watcher& w = watcher();
    std::lock_guard<std::mutex> lock(w.mu);
    for (CachedIni* known : w.files)
        if (known == c) return;
    w.files.push_back(c);
    if (!w.started) {
        w.started = true;
        w.fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        std::thread(watchLoop).detach();
    }
    watchFoldersLocked(w);
}

}  // namespace orl_internal

void registryWatchFile(const char* file) {
    if (!file || !*file) return;
    orl_internal::watchIni(orl_internal::cachedIni(phoneRealPath(file), file));
}
