// Ini files as a registry: handles on sections, and one-shot reads and writes.
#include <mutex>
#include <set>
#include <utility>
#include <vector>

#include "app_log.h"
#include "ini_cache.h"
#include "orl_registry.h"
#include "orl_root.h"

namespace {

using orl_internal::CachedIni;
using orl_internal::IniDoc;

// The cache entry is not owned by the handle. A key is in pending at most once, because
// registrySetString() overwrites an earlier value.
struct RegHandle {
    std::string file;  // phone path, as given
    std::string section;
    CachedIni* cache;
    std::vector<std::pair<std::string, std::string>> pending;  // not flushed yet
};

// Guards the set of live handles, not what the handles contain.
std::mutex& handlesMutex() {
    static std::mutex* mu = new std::mutex;
    return *mu;
}
std::set<RegHandle*>& liveHandles() {
    static std::set<RegHandle*>* s = new std::set<RegHandle*>;
    return *s;
}

// A handle that registryOpen gave and registryClose did not take back yet.
RegHandle* checked(HREGISTRY handle) {
    RegHandle* h = static_cast<RegHandle*>(handle);
    std::lock_guard<std::mutex> lock(handlesMutex());
    // The pointer is looked up before it is followed, so a closed or foreign handle is refused
    // without being read. The lock ends on return, so a caller must not let another thread close
    // the handle while it is in use.
    return h && liveHandles().count(h) ? h : nullptr;
}

bool validFile(const char* file) { return file && *file; }

CachedIni* cacheOf(const char* file) { return orl_internal::cachedIni(phoneRealPath(file), file); }

bool readValue(const char* file, const char* section, const char* key, std::string& out) {
    if (!validFile(file) || !section || !key) return false;
    CachedIni* c = cacheOf(file);
    // One lock spans the refresh and the read, so the document cannot change between them.
    orl_internal::IniCacheLock lock(c);
    orl_internal::refreshLocked(c);
    return c->doc.Get(section, key, out);
}

bool writeValue(const char* file, const char* section, const char* key, const std::string& value) {
    if (!validFile(file) || !section || !key) return false;
    CachedIni* c = cacheOf(file);
    orl_internal::IniCacheLock lock(c);
    orl_internal::refreshLocked(c);
    if (c->sig.exists && !c->readable) return false;  // would lose what it holds
    // The change is made on a copy. The cached document stays as it was for the comparison below,
    // and a refused value leaves it untouched.
    IniDoc doc = c->doc;
    if (!doc.Set(section, key, value)) {
        app_log(0, 4, "ini %s [%s] %s: value refused\n", file, section, key);
        return false;
    }
    // The same value again: nothing to write, nobody to tell.
    if (orl_internal::ChangedSections(c->doc, doc).empty()) return true;
    return orl_internal::storeLocked(c, doc, file);
}

// Text that is not an integer gives the default, just as a missing key does.
int toInt(const std::string& text, int defaultValue) {
    int v = 0;
    return orl_internal::ParseIniInt(text, v) ? v : defaultValue;
}

}  // namespace

HREGISTRY registryOpen(const char* file, const char* section) {
    // The section is checked once here, and later calls on the handle rely on it.
    if (!validFile(file) || !section || !IniDoc::ValidSection(section)) return nullptr;
    CachedIni* c = cacheOf(file);
    {
        // The cache lock ends with this block, so it is not held while the handle mutex is taken.
        orl_internal::IniCacheLock lock(c);
        if (!orl_internal::usableLocked(c)) return nullptr;
    }
    RegHandle* h = new RegHandle{file, section, c, {}};
    std::lock_guard<std::mutex> lock(handlesMutex());
    liveHandles().insert(h);
    return h;
}

// Values still pending are dropped, so registryFlush() must come first if they are to be kept.
// Closing a handle again does nothing, as long as its address has not been given to a new one.
void registryClose(HREGISTRY handle) {
    RegHandle* h = static_cast<RegHandle*>(handle);
    {
        std::lock_guard<std::mutex> lock(handlesMutex());
        // Taking the handle out of the set decides who deletes it: of two threads closing it at
        // once, only one gets past this line.
        if (!h || !liveHandles().erase(h)) return;
    }
    delete h;
}

namespace {
// What the handle reads: its own values not flushed yet, else the file's.
bool handleValue(HREGISTRY handle, const char* key, std::string& out) {
    RegHandle* h = checked(handle);
    if (!h || !key) return false;
    // A pending value hides the one in the file, even if the file has changed since it was set.
    for (auto it = h->pending.rbegin(); it != h->pending.rend(); ++it)
        if (it->first == key) {
            out = it->second;
            return true;
        }
    orl_internal::IniCacheLock lock(h->cache);
    orl_internal::refreshLocked(h->cache);
    return h->cache->doc.Get(h->section, key, out);
}
}  // namespace

std::string registryGetString(HREGISTRY handle, const char* key, const char* defaultValue) {
    std::string value;
    // A null default gives an empty string.
    return handleValue(handle, key, value) ? value : (defaultValue ? defaultValue : "");
}

int registryGetInt(HREGISTRY handle, const char* key, int defaultValue) {
    std::string text;
    return handleValue(handle, key, text) ? toInt(text, defaultValue) : defaultValue;
}

bool registrySetString(HREGISTRY handle, const char* key, const char* value) {
    RegHandle* h = checked(handle);
    // registryFlush() does not look at the result of Set, so a bad key or value has to be refused
    // here, while the caller can still be told.
    if (!h || !key || !value || !IniDoc::ValidKey(key) || !IniDoc::ValidValue(value)) return false;
    for (auto& entry : h->pending)
        if (entry.first == key) {
            // Setting a key to 3 and then to 5 leaves one entry with 5, so the flush writes just
            // the last value. Nothing reaches the file before that.
            entry.second = value;
            return true;
        }
    h->pending.emplace_back(key, value);
    return true;
}

bool registrySetInt(HREGISTRY handle, const char* key, int value) {
    return registrySetString(handle, key, std::to_string(value).c_str());
}

bool registryFlush(HREGISTRY handle) {
    RegHandle* h = checked(handle);
    if (!h) return false;
    // Nothing pending counts as success, without a look at the file.
    if (h->pending.empty()) return true;
    {
        orl_internal::IniCacheLock lock(h->cache);
        // The pending values go on top of the file's present state, so keys that others wrote
        // since the handle was opened are kept.
        orl_internal::refreshLocked(h->cache);
        // A file that exists but cannot be read is not written over, and the pending values stay
        // with the handle.
        if (h->cache->sig.exists && !h->cache->readable) return false;
        IniDoc doc = h->cache->doc;
        for (const auto& entry : h->pending) doc.Set(h->section, entry.first, entry.second);
        // If the file already holds these values, the store is skipped and the flush still
        // succeeds.
        if (!orl_internal::ChangedSections(h->cache->doc, doc).empty() &&
            !orl_internal::storeLocked(h->cache, doc, h->file)) {
            return false;
        }
        // Cleared only after success, so a failed flush can be tried again with the same values.
        h->pending.clear();
    }
    return true;
}

// Reports whether the file can be read now. No handle is made, and the profile calls work without
// this one.
bool profileOpen(const char* file) {
    if (!validFile(file)) return false;
    CachedIni* c = cacheOf(file);
    orl_internal::IniCacheLock lock(c);
    orl_internal::refreshLocked(c);
    return c->readable;
}

void profileClose(const char* file) {
    // The cache keeps every file loaded and in step with the disk; nothing to
    // release.
    (void)file;
}

int orlGetProfileInt(const char* file, const char* section, const char* key, int defaultValue) {
    std::string text;
    return readValue(file, section, key, text) ? toInt(text, defaultValue) : defaultValue;
}

std::string orlGetProfileString(const char* file, const char* section, const char* key,
                                const char* defaultValue) {
    std::string text;
    return readValue(file, section, key, text) ? text : (defaultValue ? defaultValue : "");
}

bool orlSetProfileString(const char* file, const char* section, const char* key,
                         const char* value) {
    // A null value is refused here, before it is turned into a std::string, which must not be
    // built from null.
    return value && writeValue(file, section, key, value);
}

int orlGetRegistryInt(const char* file, const char* section, const char* key, int defaultValue) {
    return orlGetProfileInt(file, section, key, defaultValue);
}

bool orlSetRegistryInt(const char* file, const char* section, const char* key, int value) {
    // Goes through writeValue() at once. Unlike registrySetInt(), there is no handle and no flush.
    return writeValue(file, section, key, std::to_string(value));
}

bool orlSetRegistryString(const char* file, const char* section, const char* key,
                          const char* value) {
    return orlSetProfileString(file, section, key, value);
}

namespace ORL_SubClass {
std::string orlGetRegistryString(const char* file, const char* section, const char* key,
                                 const char* defaultValue) {
    return orlGetProfileString(file, section, key, defaultValue);
}
}  // namespace ORL_SubClass

int orlGetRegistryString(const char* file, const char* section, const char* key,
                         std::string& buffer, const char* defaultValue) {
    // The result is the length of what ends up in the buffer, so a missing key gives the length of
    // the default: 3 for "abc", 0 for null.
    buffer = orlGetProfileString(file, section, key, defaultValue);
    return static_cast<int>(buffer.size());
}
