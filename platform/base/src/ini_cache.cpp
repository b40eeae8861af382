/*
 * Keeps one parsed copy of each ini file for the process and tells listeners which sections
 * changed. A caller gets the entry from cachedIni, holds an IniCacheLock on it and then uses the
 * functions ending in Locked, which rely on that lock. Changes found by refreshLocked or made by
 * storeLocked are queued in the entry's untold list. The IniCacheLock destructor delivers them
 * after releasing the mutex.
 */
#include "ini_cache.h"

#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <vector>

#include "app_log.h"
#include "file_internal.h"
#include "orl_file.h"
#include "orl_registry.h"

namespace orl_internal {
namespace {

// A missing file yields the default signature, so creation and deletion show up as differences
// just as a new inode, size or modification time does.
IniSignature signatureOf(const std::string& real) {
    IniSignature sig;
    struct stat st;
    if (stat(real.c_str(), &st) != 0) return sig;
    sig.exists = true;
    sig.dev = st.st_dev;
    sig.ino = st.st_ino;
    sig.size = static_cast<unsigned long long>(st.st_size);
    sig.mtimeSec = st.st_mtim.tv_sec;
    sig.mtimeNsec = st.st_mtim.tv_nsec;
    return sig;
}

struct Listener {
    int id;
    RegistryChangeListener fn;
    void* context;
};

struct Listeners {
    std::mutex mu;
    std::vector<Listener> list;
    int nextId = 1;
};

// Allocated once and never deleted, so it can still be used while static objects are destroyed at
// exit.
Listeners& listeners() {
    static Listeners* l = new Listeners;
    return *l;
}

}  // namespace

// The first phone path given for a real path is kept; refreshLocked names the file by it in its
// notices and queues none while it is empty.
CachedIni* cachedIni(const std::string& real, const std::string& phone) {
    CachedIni* c = cachedIni(real);
    std::lock_guard<std::mutex> lock(c->mu);
    if (c->phone.empty()) c->phone = phone;
    return c;
}

// Entries are never removed, so the returned pointer stays valid for the life of the process.
CachedIni* cachedIni(const std::string& real) {
    static std::mutex* mu = new std::mutex;
    static std::map<std::string, CachedIni*>* all = new std::map<std::string, CachedIni*>;
    std::lock_guard<std::mutex> lock(*mu);
    CachedIni*& entry = (*all)[real];
    if (!entry) {
        entry = new CachedIni;
        entry->real = real;
    }
    return entry;
}

void refreshLocked(CachedIni* c) {
    // Taken before the file is read: a write that lands in between gives a different signature at
    // the next call, which then reads the file again.
    IniSignature sig = signatureOf(c->real);
    if (c->loaded && sig == c->sig) return;
    const bool wasLoaded = c->loaded;
    IniDoc before = std::move(c->doc);
    c->loaded = true;
    c->sig = sig;
    c->doc = IniDoc();
    // An unreadable file counts as loaded with an empty document, and is not tried again until its
    // signature changes.
    c->readable = false;
    if (sig.exists) {
        std::string text;
        if (ORL_FileHelper::orlReadRealFile(c->real, text)) {
            c->readable = true;
            c->doc.Parse(text);
        } else {
            app_log(0, 4, "ini file %s cannot be read\n", c->real.c_str());
        }
    }
    // A change made outside this cache: whoever looks first tells the
    // listeners, so it is heard once, whichever thread noticed it.
    if (wasLoaded && !c->phone.empty()) {
        std::vector<std::string> changed = ChangedSections(before, c->doc);
        if (!changed.empty()) c->untold.push_back(IniNotice{c->phone, std::move(changed)});
    }
}

// A missing file is still usable when its folder exists and is writable, since a store can then
// create it. For "/a.ini" the folder tested is "/".
bool usableLocked(CachedIni* c) {
    refreshLocked(c);
    if (c->sig.exists) return c->readable;
    size_t slash = c->real.rfind('/');
    std::string dir = slash == std::string::npos || slash == 0 ? "/" : c->real.substr(0, slash);
    struct stat st;
    return stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && access(dir.c_str(), W_OK) == 0;
}

bool storeLocked(CachedIni* c, const IniDoc& doc, const std::string& file) {
    // Brings the cached document up to date first, so that changes by another process get their
    // own notice and the comparison below covers only what this store changes.
    refreshLocked(c);
    std::string text = doc.Serialize();
    if (!atomicWriteReal(c->real, text.data(), text.size())) return false;
    std::vector<std::string> changed = ChangedSections(c->doc, doc);
    if (!changed.empty()) c->untold.push_back(IniNotice{file, std::move(changed)});
    c->doc = doc;
    // Records the file just written, so the next refresh does not take this store for an outside
    // change.
    c->sig = signatureOf(c->real);
    c->readable = true;
    c->loaded = true;
    return true;
}

namespace {

// Works on a copy of the list and calls each listener with no lock held, so a listener may add or
// remove listeners itself. One added during the round is first told at the next.
void tell(const std::string& file, const std::vector<std::string>& sections) {
    std::vector<Listener> snapshot;
    {
        Listeners& l = listeners();
        std::lock_guard<std::mutex> lock(l.mu);
        snapshot = l.list;
    }
    Listeners& all = listeners();
    for (const std::string& section : sections)
        for (const Listener& l : snapshot) {
            bool live;
            {
                std::lock_guard<std::mutex> lock(all.mu);
                live = false;
                for (const Listener& current : all.list) live = live || current.id == l.id;
            }
            // One removed meanwhile is not told any more.
            if (live) l.fn(file, section, l.context);
        }
}

}  // namespace

IniCacheLock::IniCacheLock(CachedIni* c) : m_pCache(c), m_lock(c->mu) {}

IniCacheLock::~IniCacheLock() {
    std::vector<IniNotice> untold;
    // The notices are taken out while the mutex is still held and delivered after the unlock, so a
    // listener can access the same file without a deadlock.
    untold.swap(m_pCache->untold);
    m_lock.unlock();
    for (const IniNotice& notice : untold) tell(notice.file, notice.sections);
}

}  // namespace orl_internal

// Ids start at 1 and are not reused after a removal; 0 means a null listener was refused.
int registryAddChangeListener(RegistryChangeListener listener, void* context) {
    if (!listener) return 0;
    orl_internal::Listeners& l = orl_internal::listeners();
    std::lock_guard<std::mutex> lock(l.mu);
    int id = l.nextId++;
    l.list.push_back(orl_internal::Listener{id, listener, context});
    return id;
}

// An unknown id, including 0, changes nothing.
void registryRemoveChangeListener(int id) {
    orl_internal::Listeners& l = orl_internal::listeners();
    std::lock_guard<std::mutex> lock(l.mu);
    for (auto it = l.list.begin(); it != l.list.end(); ++it)
        if (it->id == id) {
            l.list.erase(it);
            return;
        }
}
