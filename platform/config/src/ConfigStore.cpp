/*
 * Keeps the values in m_values beside a stamp of the file they came from, and reads the file again
 * only when the stamp no longer fits. Get and Set first call RefreshLocked, which compares stamps
 * and leaves the reading to LoadLocked; Set then writes a merged copy through WriteLocked. m_lock
 * guards map and stamp among threads, ProcessLock the file among processes, and Set and Clear take
 * them in that order. Methods ending in Locked expect m_lock to be held.
 */
#include "ConfigStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "orl_file.h"
#include "orl_root.h"
#include "orl_trace.h"

namespace configparser {

namespace {

const char* const kFolder = "/config";
const char* const kFile = "/config/.configparser.ini";
// A file of its own: each write replaces the values' file, and a lock on the replaced one would
// keep nobody out.
const char* const kLockFile = "/config/.configparser.ini.lock";
// Far above any real configuration; a bigger file is not ours.
const off_t kMaxFileSize = off_t{16} * 1024 * 1024;

// Holds the lock file shared by every process that writes the values.
class ProcessLock {
public:
    ProcessLock() : m_fd(-1) {
        if (!phoneMakeDirs(kFolder)) {
            return;
        }
        m_fd =
            open(phoneRealPath(kLockFile).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        // Waits until another holder lets go. On failure m_fd goes back to -1, so Held answers
        // false and the destructor has nothing to close.
        if (m_fd >= 0 && flock(m_fd, LOCK_EX) != 0) {
            close(m_fd);
            m_fd = -1;
        }
    }
    ~ProcessLock() {
        if (m_fd >= 0) {
            flock(m_fd, LOCK_UN);
            close(m_fd);
        }
    }
    ProcessLock(const ProcessLock&) = delete;
    ProcessLock& operator=(const ProcessLock&) = delete;
    bool Held() const { return m_fd >= 0; }

private:
    int m_fd;
};

}  // namespace

// Size alone would miss a value changed from 1 to 2; inode and time can tell such writes apart. A
// fresh stamp has known false and so equals none taken from the disk.
bool ConfigStore::FileStamp::operator==(const FileStamp& other) const {
    return known == other.known && exists == other.exists && device == other.device &&
           inode == other.inode && size == other.size && mtimeNs == other.mtimeNs;
}

ConfigStore::FileStamp ConfigStore::StampOf(const struct stat& info) {
    FileStamp stamp;
    stamp.known = true;
    stamp.exists = true;
    stamp.device = info.st_dev;
    stamp.inode = info.st_ino;
    stamp.size = info.st_size;
    stamp.mtimeNs =
        static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec;
    return stamp;
}

ConfigStore& ConfigStore::GetInstance() {
    static ConfigStore store;
    return store;
}

const char* ConfigStore::PhonePath() { return kFile; }

bool ConfigStore::Open() {
    std::lock_guard<std::mutex> guard(m_lock);
    m_stamp = FileStamp();
    return RefreshLocked();
}

void ConfigStore::Close() {
    std::lock_guard<std::mutex> guard(m_lock);
    m_values.clear();
    m_stamp = FileStamp();
}

bool ConfigStore::Get(const std::string& key, std::string& value) {
    std::lock_guard<std::mutex> guard(m_lock);
    // When this fails, m_values still holds what was last loaded, and the lookup answers from
    // that.
    RefreshLocked();
    const auto found = m_values.find(key);
    if (found == m_values.end()) {
        return false;
    }
    value = found->second;
    return true;
}

bool ConfigStore::Set(const ConfigChanges& changes) {
    std::lock_guard<std::mutex> guard(m_lock);
    ProcessLock lock;
    if (!lock.Held()) {
        chWARNING("configuration: cannot lock %s", kLockFile);
        return false;
    }
    // Merge into what the file holds now, which another process may have
    // written since this one last looked.
    if (!RefreshLocked()) {
        // Writing without the current content could drop keys that other programs have set.
        return false;
    }
    // Works on a copy, so a failed write leaves m_values and m_stamp as they were.
    ConfigValues next = m_values;
    for (const auto& change : changes) {
        next[change.first] = change.second;
    }
    FileStamp written;
    if (!WriteLocked(next, written)) {
        return false;
    }
    m_values.swap(next);
    // With the stamp of our own write kept, the next access need not read it back.
    m_stamp = written;
    return true;
}

bool ConfigStore::Clear() {
    std::lock_guard<std::mutex> guard(m_lock);
    ProcessLock lock;
    // A file that is already gone counts as removed.
    const bool removed = unlink(phoneRealPath(kFile).c_str()) == 0 || errno == ENOENT;
    m_values.clear();
    m_stamp = FileStamp();
    return removed;
}

bool ConfigStore::RefreshLocked() {
    struct stat info;
    FileStamp now;
    now.known = true;
    if (stat(phoneRealPath(kFile).c_str(), &info) == 0) {
        now = StampOf(info);
    } else if (errno != ENOENT) {
        chWARNING("configuration: cannot look at %s", kFile);
        return false;
    }
    if (now == m_stamp) {
        return true;
    }
    if (!now.exists) {
        m_values.clear();
        m_stamp = now;
        return true;
    }
    return LoadLocked();
}

bool ConfigStore::LoadLocked() {
    // The stamp and the content come from the same open file, so a file
    // replaced meanwhile is seen as changed at the next access.
    struct stat info;
    std::string text;
    if (!ORL_FileHelper::orlReadRealFile(phoneRealPath(kFile), text,
                                         static_cast<size_t>(kMaxFileSize), O_NOFOLLOW, &info)) {
        // The file went away after the stat in RefreshLocked; that is an empty configuration, not
        // an error.
        if (errno == ENOENT) {
            m_values.clear();
            m_stamp = FileStamp();
            m_stamp.known = true;
            return true;
        }
        chWARNING("configuration: cannot read %s", kFile);
        return false;
    }
    ConfigValues values;
    DecodeConfig(text, values);
    // Decoded into a new map and swapped in, so keys gone from the file go here too.
    m_values.swap(values);
    m_stamp = StampOf(info);
    return true;
}

bool ConfigStore::WriteLocked(const ConfigValues& values, FileStamp& written) {
    const std::string text = EncodeConfig(values);
    struct stat info;
    if (!ORL_FileHelper::orlWriteRealFile(phoneRealPath(kFile), text.data(), text.size(), &info)) {
        chWARNING("configuration: cannot write %s", kFile);
        return false;
    }
    written = StampOf(info);
    return true;
}

}  // namespace configparser
