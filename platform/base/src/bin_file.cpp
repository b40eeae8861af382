// Whole-file reads and atomic writes of phone paths.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "app_log.h"
#include "file_internal.h"
#include "orl_registry.h"
#include "orl_root.h"

namespace orl_internal {

bool atomicWriteReal(const std::string& real, const void* data, size_t size) {
    if (real.empty() || (size > 0 && !data)) return false;
    size_t slash = real.rfind('/');
    std::string dir = slash == std::string::npos ? "." : real.substr(0, slash + 1);
    std::string base = slash == std::string::npos ? real : real.substr(slash + 1);
    if (base.empty()) return false;
    std::string tmpl = dir + "." + base + ".XXXXXX";
    int fd = mkstemp(&tmpl[0]);
    if (fd < 0) {
        app_log(0, 3, "cannot write %s (errno %d)\n", real.c_str(), errno);
        return false;
    }
    // Keep the mode of the file replaced; a new one gets the usual 0644.
    struct stat st;
    mode_t mode = stat(real.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644;
    bool ok = fchmod(fd, mode) == 0;
    const char* bytes = static_cast<const char*>(data);
    size_t done = 0;
    while (ok && done < size) {
        ssize_t n = write(fd, bytes + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0)
            ok = false;
        else
            done += static_cast<size_t>(n);
    }
    ok = ok && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    ok = ok && rename(tmpl.c_str(), real.c_str()) == 0;
    if (!ok) {
        app_log(0, 3, "cannot write %s (errno %d)\n", real.c_str(), errno);
        unlink(tmpl.c_str());
    }
    return ok;
}

bool readReal(const std::string& real, std::string& out) {
    out.clear();
    int fd = open(real.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return false;
    }
    char buffer[65536];
    for (;;) {
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            close(fd);
            out.clear();
            return false;
        }
        if (n == 0) break;
        out.append(buffer, static_cast<size_t>(n));
    }
    close(fd);
    return true;
}

}  // namespace orl_internal

namespace ORL_FileHelper {

bool orlWriteBinFile(const char* path, const void* data, size_t size) {
    if (!path || !*path) return false;
    return orl_internal::atomicWriteReal(phoneRealPath(path), data, size);
}

bool orlReadBinFile(const char* path, std::string& out) {
    out.clear();
    if (!path || !*path) return false;
    return orl_internal::readReal(phoneRealPath(path), out);
}

}  // namespace ORL_FileHelper
