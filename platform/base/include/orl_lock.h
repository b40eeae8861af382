// Locks of the base framework.
#pragma once
#include <string>

namespace ORL_BaseHelper {

// Recursive critical section.
class chCriticalSection {
public:
    chCriticalSection();
    ~chCriticalSection();
    chCriticalSection(const chCriticalSection&) = delete;
    chCriticalSection& operator=(const chCriticalSection&) = delete;
    void Lock();
    void Unlock();
    bool TryLock();

private:
    void* m_pImpl;
};

// Scoped lock helper.
class chCriticalSectionGuard {
public:
    explicit chCriticalSectionGuard(chCriticalSection& cs) : m_cs(cs) { m_cs.Lock(); }
    ~chCriticalSectionGuard() { m_cs.Unlock(); }
    chCriticalSectionGuard(const chCriticalSectionGuard&) = delete;
    chCriticalSectionGuard& operator=(const chCriticalSectionGuard&) = delete;

private:
    chCriticalSection& m_cs;
};

// Named mutex shared across processes: a lock file under the root's /tmp
// ("/tmp/.orl_mutex_<name>"), locked with flock. Recursive within a thread is
// not supported; Lock waits without a time-out, TimedLock at most timeoutMs
// of real time (a holder in another process may never let go).
class chMutex {
public:
    explicit chMutex(const char* name);
    ~chMutex();
    chMutex(const chMutex&) = delete;
    chMutex& operator=(const chMutex&) = delete;
    bool Lock();
    bool TryLock();
    bool TimedLock(int timeoutMs);
    void Unlock();

private:
    std::string m_strName;
    int m_fd;
    void* m_pLocal;
};

}  // namespace ORL_BaseHelper
