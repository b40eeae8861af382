// Folder listing under the phone root, without following symbolic links.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "CommonAPI.h"
#include "NameFilter.h"
#include "orl_root.h"
#include "orl_trace.h"

namespace {

const int kMaxDepth = 16;

// The folder's components below the root; false for a ".." component or an
// embedded NUL, either of which could name something other than what the
// text shows.
bool splitFolder(const std::string& folder, std::vector<std::string>& parts) {
    size_t start = 0;
    while (start <= folder.size()) {
        size_t slash = folder.find('/', start);
        if (slash == std::string::npos) {
            slash = folder.size();
        }
        const std::string part = folder.substr(start, slash - start);
        if (part == ".." || part.find('\0') != std::string::npos) {
            return false;
        }
        if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = slash + 1;
    }
    return true;
}

// Opens the folder one component at a time, refusing a link at every step.
int openFolder(const std::vector<std::string>& parts) {
    int fd = open(phoneRealPath("/").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (const std::string& part : parts) {
        if (fd < 0) {
            break;
        }
        const int next = openat(fd, part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        close(fd);
        fd = next;
    }
    return fd;
}

struct Entry {
    std::string name;
    bool isDir;
};

// The regular files and folders of an open folder (links, devices and names
// starting with '.' left out). The folder's descriptor stays open.
bool readEntries(int dirFd, std::vector<Entry>& entries) {
    const int own = dup(dirFd);
    if (own < 0) {
        return false;
    }
    DIR* dir = fdopendir(own);
    if (dir == nullptr) {
        close(own);
        return false;
    }
    while (const dirent* item = readdir(dir)) {
        const std::string name = item->d_name;
        if (name.empty() || name[0] == '.') {
            continue;
        }
        struct stat info;
        if (fstatat(dirFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
            continue;
        }
        if (S_ISREG(info.st_mode) || S_ISDIR(info.st_mode)) {
            entries.push_back(Entry{name, S_ISDIR(info.st_mode)});
        }
    }
    closedir(dir);
    return true;
}

// False when the folder itself cannot be read; unreadable sub-folders are
// left out.
bool collectFiles(int dirFd, const std::string& relative, int depth, bool recursive,
                  const commonapi::NameFilter& filter, std::list<std::string>& out) {
    std::vector<Entry> entries;
    if (!readEntries(dirFd, entries)) {
        return false;
    }
    for (const Entry& entry : entries) {
        const std::string path = relative.empty() ? entry.name : relative + "/" + entry.name;
        if (!entry.isDir) {
            if (filter.Match(entry.name)) {
                out.push_back(path);
            }
        } else if (recursive && depth < kMaxDepth) {
            const int sub =
                openat(dirFd, entry.name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (sub >= 0) {
                collectFiles(sub, path, depth + 1, recursive, filter, out);
                close(sub);
            }
        }
    }
    return true;
}

std::string joinFolder(const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& part : parts) {
        out += "/" + part;
    }
    return out;
}

// Opens the folder for a listing; -1 (logged when refused) when it cannot be.
int openForListing(const std::string& folder, std::vector<std::string>& parts) {
    if (!splitFolder(folder, parts)) {
        chWARNING("folder listing refused for [%s]: not a plain path under the root",
                  folder.c_str());
        return -1;
    }
    return openFolder(parts);
}

void finish(std::list<std::string>& names, const std::vector<std::string>& parts, bool fullPath,
            std::list<std::string>& out) {
    if (fullPath) {
        const std::string prefix = joinFolder(parts) + "/";
        for (std::string& name : names) {
            name.insert(0, prefix);
        }
    }
    names.sort();
    out.swap(names);
}

}  // namespace

bool CommonAPI_FindFilesInDirectory(std::list<std::string>& files, const std::string& folder,
                                    const std::string& filter, bool fullPath, bool recursive) {
    files.clear();
    std::vector<std::string> parts;
    const int fd = openForListing(folder, parts);
    if (fd < 0) {
        return false;
    }
    std::list<std::string> names;
    const bool ok = collectFiles(fd, "", 0, recursive, commonapi::NameFilter(filter), names);
    close(fd);
    if (!ok) {
        return false;
    }
    finish(names, parts, fullPath, files);
    return true;
}

bool CommonAPI_FindDirectoryInDirectory(std::list<std::string>& dirs, const std::string& folder,
                                        bool fullPath) {
    dirs.clear();
    std::vector<std::string> parts;
    const int fd = openForListing(folder, parts);
    if (fd < 0) {
        return false;
    }
    std::vector<Entry> entries;
    const bool ok = readEntries(fd, entries);
    close(fd);
    if (!ok) {
        return false;
    }
    std::list<std::string> names;
    for (const Entry& entry : entries) {
        if (entry.isDir) {
            names.push_back(entry.name);
        }
    }
    finish(names, parts, fullPath, dirs);
    return true;
}
