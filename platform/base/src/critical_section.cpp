/*
 * Implements the lock as a recursive mutex behind an untyped pointer: the thread holding it may
 * lock again, and must unlock as many times as it locked.
 */
#include <mutex>

#include "orl_lock.h"

namespace ORL_BaseHelper {

chCriticalSection::chCriticalSection() : m_pImpl(new std::recursive_mutex) {}
chCriticalSection::~chCriticalSection() { delete static_cast<std::recursive_mutex*>(m_pImpl); }
void chCriticalSection::Lock() { static_cast<std::recursive_mutex*>(m_pImpl)->lock(); }
void chCriticalSection::Unlock() { static_cast<std::recursive_mutex*>(m_pImpl)->unlock(); }
bool chCriticalSection::TryLock() {
    return static_cast<std::recursive_mutex*>(m_pImpl)->try_lock();
}

}  // namespace ORL_BaseHelper
