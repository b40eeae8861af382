// Named mutex across processes: flock on a lock file under the root's /tmp,
// plus a lock per name inside the process (flock alone would let two threads
// sharing one chMutex in).
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "app_log.h"
#include "orl_lock.h"
#include "orl_root.h"
#include "orl_trace.h"

namespace ORL_BaseHelper {
namespace {

// One per name, shared by the chMutex objects of that name in the process. The owner has a meaning
// only while held is true.
struct LocalLock {
    std::mutex mu;
    std::condition_variable cv;
    bool held = false;
    std::thread::id owner;
};

LocalLock* localLockFor(const std::string& name) {
    static std::mutex* mapMutex = new std::mutex;
    static std::map<std::string, LocalLock*>* locks = new std::map<std::string, LocalLock*>;
    std::lock_guard<std::mutex> lock(*mapMutex);
    // Entries are not removed, so the pointer stays good after mapMutex is released.
    LocalLock*& entry = (*locks)[name];
    if (!entry) entry = new LocalLock;
    return entry;
}

// Only characters that keep the lock file inside /tmp.
std::string safeName(const char* name) {
    std::string out;
    for (const char* p = name ? name : ""; *p; ++p) {
        char c = *p;
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '_' || c == '-' || c == '.';
        // "a/b c" becomes "a_b_c". Names that come out alike share one lock.
        out += ok ? c : '_';
    }
    return out.empty() ? "_" : out;
}

int openLockFile(const std::string& name) {
    if (!phoneMakeDirs("/tmp")) return -1;
    std::string path = phoneRealPath("/tmp/.orl_mutex_" + name);
    // The close-on-exec flag matters because a descriptor inherited by another program would keep
    // the flock alive. The file is left in place after use: if it were deleted, a newcomer would
    // lock a new file while others still hold the old one.
    return open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
}

typedef std::chrono::steady_clock Clock;

// Without a deadline the wait is unbounded.
bool takeLocal(LocalLock* l, bool wait, const Clock::time_point* deadline = nullptr) {
    std::unique_lock<std::mutex> lock(l->mu);
    // Waiting here would never end, since the thread that must release the lock is the one
    // waiting. A single try is refused in the same way.
    if (l->held && l->owner == std::this_thread::get_id()) {
        ORL_TraceHelper::orlErrorMessage(false, __FILE__, __LINE__,
                                         "chMutex locked twice by one thread");
        return false;
    }
    if (!wait && l->held) return false;
    if (deadline != nullptr) {
        // The condition is tested before the time, so a free lock is taken even when the deadline
        // has passed.
        if (!l->cv.wait_until(lock, *deadline, [l] { return !l->held; })) return false;
    } else {
        l->cv.wait(lock, [l] { return !l->held; });
    }
    l->held = true;
    l->owner = std::this_thread::get_id();
    return true;
}

void releaseLocal(LocalLock* l) {
    std::lock_guard<std::mutex> lock(l->mu);
    l->held = false;
    l->owner = std::thread::id();
    // Waking one waiter is enough, as only one can take the lock.
    l->cv.notify_one();
}

bool heldByMe(LocalLock* l) {
    std::lock_guard<std::mutex> lock(l->mu);
    return l->held && l->owner == std::this_thread::get_id();
}

}  // namespace

chMutex::chMutex(const char* name)
    : m_strName(safeName(name)), m_fd(-1), m_pLocal(localLockFor(m_strName)) {}

chMutex::~chMutex() {
    if (heldByMe(static_cast<LocalLock*>(m_pLocal))) Unlock();
    if (m_fd >= 0) close(m_fd);
}

// wait false: one try; deadline null: no time-out; else until the deadline.
static bool lockImpl(const std::string& name, int& fd, LocalLock* local, bool wait,
                     const Clock::time_point* deadline = nullptr) {
    // The local lock comes first because it also guards fd, which is opened on first use and then
    // shared by the threads using this chMutex.
    if (!takeLocal(local, wait, deadline)) return false;
    if (fd < 0) fd = openLockFile(name);
    if (fd < 0) {
        app_log(0, 3, "chMutex %s: lock file cannot be opened (errno %d)\n", name.c_str(), errno);
        releaseLocal(local);
        return false;
    }
    int rc;
    if (deadline == nullptr) {
        do {
            rc = flock(fd, LOCK_EX | (wait ? 0 : LOCK_NB));
        } while (rc != 0 && errno == EINTR);
    } else {
        // flock has no time-out of its own: it is tried in short steps until
        // the deadline, so no signal or helper thread is needed.
        for (;;) {
            // At least one try is made, even with a deadline already past. With 12 ms left, the
            // sleeps are about 5, 5 and 2 ms.
            rc = flock(fd, LOCK_EX | LOCK_NB);
            if (rc == 0 || (errno != EWOULDBLOCK && errno != EINTR)) break;
            const Clock::time_point now = Clock::now();
            if (now >= *deadline) break;
            std::this_thread::sleep_for(
                std::min<Clock::duration>(std::chrono::milliseconds(5), *deadline - now));
        }
    }
    if (rc != 0) {
        // Both locks are held or neither is. The descriptor stays open for the next attempt.
        releaseLocal(local);
        return false;
    }
    return true;
}

bool chMutex::Lock() { return lockImpl(m_strName, m_fd, static_cast<LocalLock*>(m_pLocal), true); }

bool chMutex::TryLock() {
    return lockImpl(m_strName, m_fd, static_cast<LocalLock*>(m_pLocal), false);
}

bool chMutex::TimedLock(int timeoutMs) {
    // One deadline covers the wait for the local lock and the wait for the file. A negative
    // time-out counts as 0.
    const Clock::time_point deadline =
        Clock::now() + std::chrono::milliseconds(timeoutMs > 0 ? timeoutMs : 0);
    return lockImpl(m_strName, m_fd, static_cast<LocalLock*>(m_pLocal), true, &deadline);
}

void chMutex::Unlock() {
    LocalLock* local = static_cast<LocalLock*>(m_pLocal);
    if (!heldByMe(local)) {
        ORL_TraceHelper::orlErrorMessage(false, __FILE__, __LINE__,
                                         "chMutex unlocked by a thread not holding it");
        return;
    }
    // The file lock must go before the local one. In the other order, a second thread could take
    // both through the same descriptor and then lose its file lock to this call.
    if (m_fd >= 0) flock(m_fd, LOCK_UN);
    releaseLocal(local);
}

}  // namespace ORL_BaseHelper
