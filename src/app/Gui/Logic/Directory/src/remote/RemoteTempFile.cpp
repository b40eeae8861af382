/*
 * Makes and removes the empty files that page downloads are written to, taking and giving phone
 * paths while the system calls work on real paths. Creation first checks that the folder is
 * private, then lets mkstemps pick an unused name in it. Nothing is remembered between calls, so
 * the caller has to keep the returned path and remove the file.
 */
#include "RemoteTempFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "RemoteDirectoryLog.h"
#include "orl_root.h"

namespace NS_DIRECTORY {

const char* const kRemoteTempFolder = "/tmp/remote_directory";

namespace {

// The folder exists, is a real folder of ours and closed to everyone else.
bool ensurePrivateFolder() {
    if (!phoneMakeDirs("/tmp")) return false;
    const std::string real = phoneRealPath(kRemoteTempFolder);
    // EEXIST is accepted because the folder outlives a single call. What is there is then judged
    // with lstat, which does not follow a symbolic link, so a link in the folder's place fails
    // S_ISDIR.
    if (::mkdir(real.c_str(), 0700) != 0 && errno != EEXIST) return false;
    struct stat st;
    if (::lstat(real.c_str(), &st) != 0) return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

}  // namespace

std::string RemoteCreateTempFile(uint64_t n) {
    // The longest stem fits: 16 characters of text, 20 digits for the largest n and the terminator
    // make 37. Number 42 gives "RemoteDirectory.0000000042".
    char stem[40];
    std::snprintf(stem, sizeof(stem), "RemoteDirectory.%010" PRIu64, n);
    return RemoteCreateTempFile(std::string(stem));
}

std::string RemoteCreateTempFile(const std::string& stem) {
    if (!ensurePrivateFolder()) {
        app_log(REMOTE_LOG_MODULE, REMOTE_LOG_ERROR, "Remote phonebook: no private folder [%s]\n",
                kRemoteTempFolder);
        return std::string();
    }
    const std::string phonePattern = std::string(kRemoteTempFolder) + "/" + stem + ".XXXXXX.xml";
    const std::string real = phoneRealPath(phonePattern);
    std::vector<char> buffer(real.begin(), real.end());
    buffer.push_back('\0');
    // The 4 is the length of ".xml", which mkstemps keeps while it replaces the six X before it.
    // It writes the chosen name into the buffer, hence the writable copy.
    const int fd = ::mkstemps(buffer.data(), 4);
    if (fd < 0) {
        app_log(REMOTE_LOG_MODULE, REMOTE_LOG_ERROR, "Remote phonebook: cannot create [%s]: %s\n",
                phonePattern.c_str(), std::strerror(errno));
        return std::string();
    }
    ::close(fd);
    const std::string made(buffer.data());
    return std::string(kRemoteTempFolder) + made.substr(made.rfind('/'));
}

bool RemoteRemoveTempFile(const std::string& phonePath) {
    if (phonePath.empty()) return false;
    return ::unlink(phoneRealPath(phonePath).c_str()) == 0;
}

}  // namespace NS_DIRECTORY
