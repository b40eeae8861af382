// Whole-file reads and atomic writes: the one reader and writer of the
// platform, on real paths and on phone paths.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "app_log.h"
#include "file_internal.h"
#include "orl_file.h"
#include "orl_registry.h"
#include "orl_root.h"

namespace ORL_FileHelper {

// Reads whole files into a string and replaces whole files in one step, on real paths and, through
// phoneRealPath, on phone paths. A write goes through orlAtomicFile: the bytes land in a temporary
// file beside the target, and Commit renames it over the target, so a reader opens either the old
// content or the new one. The order is open, Write, Commit; an object destroyed without a
// successful Commit removes its temporary file. Reads accept regular files only and leave the
// output empty on failure.
bool orlReadRealFile(const std::string& real, std::string& out, size_t maxBytes, int openFlags,
                     struct stat* info) {
    out.clear();
    int fd = open(real.c_str(), O_RDONLY | O_CLOEXEC | openFlags);
    if (fd < 0) return false;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        errno = EISDIR;
        return false;
    }
    char buffer[65536];
    for (;;) {
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        // The limit is tested before the append, so out never exceeds maxBytes: with 65536 bytes
        // held, a limit of 100000 and another full buffer, 131072 is too much and the read fails
        // with EFBIG.
        if (n < 0 || (n > 0 && out.size() + static_cast<size_t>(n) > maxBytes)) {
            close(fd);
            out.clear();
            errno = n < 0 ? EIO : EFBIG;
            return false;
        }
        if (n == 0) break;
        out.append(buffer, static_cast<size_t>(n));
    }
    close(fd);
    if (info) *info = st;
    return true;
}

// For "/config/a.ini" the temporary file is "/config/.a.ini.XXXXXX" with the X's replaced. It lies
// in the target's own folder because rename cannot cross file systems. A path that ends in a slash
// leaves m_fd at -1, which makes Write and Commit fail.
orlAtomicFile::orlAtomicFile(const std::string& real) : m_strTarget(real), m_fd(-1) {
    size_t slash = real.rfind('/');
    std::string dir = slash == std::string::npos ? "" : real.substr(0, slash + 1);
    std::string base = slash == std::string::npos ? real : real.substr(slash + 1);
    if (base.empty()) return;
    std::string temp = dir + "." + base + ".XXXXXX";
    m_fd = mkostemp(&temp[0], O_CLOEXEC);
    if (m_fd < 0) return;
    m_strTemp = temp;
    // mkstemp makes the file private; the new version is as readable as the old.
    struct stat st;
    mode_t mode = stat(real.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644;
    if (fchmod(m_fd, mode) != 0) Discard();
}

orlAtomicFile::~orlAtomicFile() { Discard(); }

// Can run repeatedly: the descriptor and the name are each reset once released, so the destructor
// does nothing after a successful Commit.
void orlAtomicFile::Discard() {
    if (m_fd >= 0) {
        close(m_fd);
        m_fd = -1;
    }
    if (!m_strTemp.empty()) {
        unlink(m_strTemp.c_str());
        m_strTemp.clear();
    }
}

bool orlAtomicFile::Write(const void* data, size_t size) {
    if (m_fd < 0 || (size > 0 && !data)) return false;
    const char* bytes = static_cast<const char*>(data);
    // write may take only part of the data, so the loop goes on from the first byte not yet
    // written.
    while (size > 0) {
        ssize_t n = write(m_fd, bytes, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool orlAtomicFile::Commit(struct stat* written) {
    if (m_fd < 0) return false;
    // The data is forced to disk before the rename, so that a power loss cannot leave the target
    // name on a file whose content was never stored.
    bool ok = fsync(m_fd) == 0 && (!written || fstat(m_fd, written) == 0);
    // close stands first in the expression so that it runs even when fsync or fstat failed.
    ok = close(m_fd) == 0 && ok;
    m_fd = -1;
    if (ok && rename(m_strTemp.c_str(), m_strTarget.c_str()) == 0) {
        m_strTemp.clear();
        return true;
    }
    Discard();
    return false;
}

bool orlWriteRealFile(const std::string& real, const void* data, size_t size,
                      struct stat* written) {
    if (real.empty() || (size > 0 && !data)) return false;
    orlAtomicFile file(real);
    return file.IsOpen() && file.Write(data, size) && file.Commit(written);
}

bool orlWriteBinFile(const char* path, const void* data, size_t size) {
    if (!path || !*path) return false;
    return orl_internal::atomicWriteReal(phoneRealPath(path), data, size);
}

bool orlReadBinFile(const char* path, std::string& out) {
    out.clear();
    if (!path || !*path) return false;
    return orlReadRealFile(phoneRealPath(path), out);
}

}  // namespace ORL_FileHelper

namespace orl_internal {

bool atomicWriteReal(const std::string& real, const void* data, size_t size) {
    if (real.empty() || (size > 0 && !data)) return false;
    if (ORL_FileHelper::orlWriteRealFile(real, data, size)) return true;
    app_log(0, 3, "cannot write %s (errno %d)\n", real.c_str(), errno);
    return false;
}

}  // namespace orl_internal
