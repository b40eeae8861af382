// Ini files loaded in the process, shared by every handle on them and kept in
// step with the disk (a file changed by another process or object is read
// again on next use).
#pragma once
#include <mutex>
#include <string>
#include <vector>

#include "ini_doc.h"

namespace orl_internal {

struct IniSignature {
    bool exists = false;
    unsigned long long dev = 0, ino = 0, size = 0;
    long long mtimeSec = 0, mtimeNsec = 0;
    bool operator==(const IniSignature& o) const {
        return exists == o.exists && dev == o.dev && ino == o.ino && size == o.size &&
               mtimeSec == o.mtimeSec && mtimeNsec == o.mtimeNsec;
    }
};

// Sections of a file whose values changed, to be told to the listeners.
struct IniNotice {
    std::string file;  // phone path
    std::vector<std::string> sections;
};

struct CachedIni {
    std::mutex mu;
    std::string real;
    std::string phone;              // guarded by mu: the phone path listeners are told
    bool loaded = false;            // guarded by mu
    bool readable = false;          // guarded by mu: exists and could be read
    IniSignature sig;               // guarded by mu
    IniDoc doc;                     // guarded by mu
    std::vector<IniNotice> untold;  // guarded by mu: changes not told yet
};

// Holds a file's cache lock. What was noticed or written while it was held
// is told to the listeners after the lock is let go, so a listener may read
// or write the same file (or any other) without waiting on itself.
class IniCacheLock {
public:
    explicit IniCacheLock(CachedIni* c);
    ~IniCacheLock();
    IniCacheLock(const IniCacheLock&) = delete;
    IniCacheLock& operator=(const IniCacheLock&) = delete;

private:
    CachedIni* m_pCache;
    std::unique_lock<std::mutex> m_lock;
};

// The entry of a real path (never freed); phone is the path callers name it by.
CachedIni* cachedIni(const std::string& real);
CachedIni* cachedIni(const std::string& real, const std::string& phone);
// Reads the file again when it changed on disk. When another process (or an
// object outside this cache) changed it, each section whose values differ
// from what was loaded before is kept for the listeners. Call with an
// IniCacheLock held.
void refreshLocked(CachedIni* c);
// Follows the file's folder so that writes by other processes are noticed
// soon, not only at the next read.
void watchIni(CachedIni* c);
// Writes doc atomically; on success it becomes the cached document and the
// sections it changed are kept for the listeners, told as file. Call with an
// IniCacheLock held.
bool storeLocked(CachedIni* c, const IniDoc& doc, const std::string& file);
// Whether a file can be read, or else created in its folder.
bool usableLocked(CachedIni* c);

}  // namespace orl_internal
