/*
 * Makes, rewrites and removes the files that carry request bodies and answers. CreateRequestFile
 * gets a cached private folder, made on first use, and creates a uniquely named empty file in it.
 * Callers hold phone paths, which are turned into real paths just before each system call. The
 * cached folder is shared by all threads under one mutex.
 */
#include "RequestFiles.h"

#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <mutex>

#include "ReqpilotDefine.h"
#include "app_log.h"
#include "orl_root.h"

namespace NS_REQPILOT {

namespace {

const char kFolderPattern[] = "xsiaction.XXXXXX";
const char kFilePattern[] = "xsiaction_cmdXXXXXX";

// Guards the two strings below, which are set together.
std::mutex g_folderLock;
std::string g_tempDir;      // the temporary directory the folder was made in
std::string g_phoneFolder;  // its phone path, ending in "/"

std::string withSlash(const std::string& dir) {
    if (dir.empty()) return "/";
    return dir.back() == '/' ? dir : dir + "/";
}

// The private folder as a phone path, made when missing.
std::string privateFolder(const std::string& tempDir, bool remake) {
    std::lock_guard<std::mutex> guard(g_folderLock);
    // The cached folder serves just the temporary directory it was made for; another directory, or
    // remake, leads to a new one.
    if (!remake && g_tempDir == tempDir && !g_phoneFolder.empty()) return g_phoneFolder;
    const std::string dir = withSlash(tempDir);
    phoneMakeDirs(dir);
    std::string real = phoneRealPath(dir + kFolderPattern);
    if (mkdtemp(&real[0]) == nullptr) {
        app_log(REQPILOT_LOG_MODULE, 3, "CReqpilot: no private folder in %s (%s)\n", dir.c_str(),
                strerror(errno));
        return std::string();
    }
    g_tempDir = tempDir;
    // mkdtemp filled in the X's of the real path. The last 16 characters, sizeof less the
    // terminating null, are the new name, which is put after the phone directory.
    g_phoneFolder = dir + real.substr(real.size() - (sizeof kFolderPattern - 1)) + "/";
    return g_phoneFolder;
}

}  // namespace

std::string CreateRequestFile(const std::string& tempDir) {
    // A folder removed under us is made again, once.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const std::string folder = privateFolder(tempDir, attempt > 0);
        if (folder.empty()) return std::string();
        std::string real = phoneRealPath(folder + kFilePattern);
        // mkstemp creates the file with mode 0600 and opens it; the name is all that is needed
        // here, so the descriptor is closed.
        const int fd = mkstemp(&real[0]);
        if (fd >= 0) {
            close(fd);
            return folder + real.substr(real.size() - (sizeof kFilePattern - 1));
        }
        // ENOENT means the folder is gone, which a remake can cure; other errors would come back.
        if (errno != ENOENT) break;
    }
    app_log(REQPILOT_LOG_MODULE, 3, "CReqpilot: no request file in %s (%s)\n", tempDir.c_str(),
            strerror(errno));
    return std::string();
}

// Without O_CREAT a file already removed makes this fail, and O_NOFOLLOW refuses a symbolic link
// in its place.
bool WriteRequestFile(const std::string& phonePath, const std::string& content) {
    const int fd =
        open(phoneRealPath(phonePath).c_str(), O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    size_t done = 0;
    while (done < content.size()) {
        const ssize_t n = write(fd, content.data() + done, content.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    // close can report a late write error, so it counts too.
    const bool ok = close(fd) == 0 && done == content.size();
    return ok;
}

void RemoveRequestFile(const std::string& phonePath) {
    if (phonePath.empty()) return;
    unlink(phoneRealPath(phonePath).c_str());
}

}  // namespace NS_REQPILOT
