// The configuration values of the process, mirrored from one file under the
// root so that other programs read and write the same values. Every read
// first checks whether the file changed on disk (another process wrote it)
// and reloads it then; every write takes a lock file shared by all
// processes, merges into the file's current content and replaces the file
// atomically. Thread-safe.
#pragma once
#include <sys/stat.h>
#include <sys/types.h>

#include <list>
#include <mutex>
#include <string>
#include <utility>

#include "ConfigFile.h"

namespace configparser {

typedef std::list<std::pair<std::string, std::string>> ConfigChanges;

class ConfigStore {
public:
    static ConfigStore& GetInstance();

    // Loads the file now; false when it exists but cannot be read.
    bool Open();
    // Forgets what was loaded; the next access reads the file again.
    void Close();
    // False when the key has no value.
    bool Get(const std::string& key, std::string& value);
    // Sets every pair, in order, with one file write; false (nothing
    // changed) when the file cannot be written.
    bool Set(const ConfigChanges& changes);
    // Forgets every value and removes the file.
    bool Clear();

    static const char* PhonePath();

private:
    struct FileStamp {
        bool known = false;  // false: not looked at since the last Close
        bool exists = false;
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        long long mtimeNs = 0;
        bool operator==(const FileStamp& other) const;
    };

    ConfigStore() = default;
    bool RefreshLocked();
    bool LoadLocked();
    bool WriteLocked(const ConfigValues& values, FileStamp& written);
    static FileStamp StampOf(const struct stat& info);

    std::mutex m_lock;
    ConfigValues m_values;
    FileStamp m_stamp;
};

// Runs the hook a test set for configParser_Uninit (ConfigTest.cpp).
void RunUninitHook();

}  // namespace configparser
