/*
 * Reads whole files up to a limit and replaces files in one step. The writer fills a temporary
 * file in the target's own folder and renames it over the target in commit(), so readers see
 * either the old content or the new. Until then the destructor removes the temporary file.
 */
#include "LocalFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

namespace taskaction {

bool readWholeFile(const std::string& path, std::string& out, size_t maxBytes) {
    out.clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    // Checked on the open descriptor, so it is the same file that is read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    std::vector<char> buf(size_t{64} << 10);
    bool ok = true;
    for (;;) {
        ssize_t n = ::read(fd, buf.data(), buf.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ok = false;
            break;
        }
        if (n == 0) break;
        // A file of exactly maxBytes passes. With a limit of 100000, a first piece of 65536 leaves
        // room for 34464 more.
        if (out.size() + static_cast<size_t>(n) > maxBytes) {
            ok = false;
            break;
        }
        out.append(buf.data(), static_cast<size_t>(n));
    }
    ::close(fd);
    if (!ok) out.clear();
    return ok;
}

TempFileBeside::TempFileBeside(const std::string& target) : m_strTarget(target), m_fd(-1) {
    if (target.empty() || target.back() == '/') return;
    std::string::size_type slash = target.rfind('/');
    std::string dir = slash == std::string::npos ? std::string(".") : target.substr(0, slash);
    std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    // The fixed parts need 10 bytes with the final zero, so 16 is enough: "a/b.txt" becomes
    // "a/.b.txt.XXXXXX".
    std::vector<char> name(dir.size() + base.size() + 16);
    std::snprintf(name.data(), name.size(), "%s/.%s.XXXXXX", dir.c_str(), base.c_str());
    m_fd = ::mkstemp(name.data());
    if (m_fd < 0) return;
    m_strTemp = name.data();
    // mkstemp makes the file private; data files are readable like any other.
    ::fchmod(m_fd, 0644);
}

TempFileBeside::~TempFileBeside() { discard(); }

void TempFileBeside::discard() {
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_strTemp.empty()) {
        ::unlink(m_strTemp.c_str());
        m_strTemp.clear();
    }
}

bool TempFileBeside::write(const char* data, size_t size) {
    if (m_fd < 0) return false;
    while (size > 0) {
        // A write may take only part of the data, so the loop goes on with the rest.
        ssize_t n = ::write(m_fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool TempFileBeside::commit() {
    if (m_fd < 0) return false;
    // The data must reach the disk before the rename, or a crash could leave the target's name on
    // incomplete content.
    bool ok = ::fsync(m_fd) == 0;
    // close() comes first in the expression so that it runs even after a failed fsync().
    ok = ::close(m_fd) == 0 && ok;
    m_fd = -1;
    if (ok && ::rename(m_strTemp.c_str(), m_strTarget.c_str()) == 0) {
        // The temporary name is gone now, and clearing it keeps the destructor from unlinking it.
        m_strTemp.clear();
        return true;
    }
    discard();
    return false;
}

bool writeFileAtomic(const std::string& path, const std::string& data) {
    TempFileBeside file(path);
    return file.isOpen() && file.write(data.data(), data.size()) && file.commit();
}

}  // namespace taskaction
