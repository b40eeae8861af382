// Whole-file reads and atomic replacement of files on real paths (the phone
// root already in front: phoneRealPath). The phone-path forms are
// ORL_FileHelper::orlReadBinFile and orlWriteBinFile (orl_registry.h).
#pragma once
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace ORL_FileHelper {

// Reads a whole regular file into out. False (out empty) when it cannot be
// opened, is no regular file, fails to read or holds more than maxBytes;
// errno then tells why (ENOENT: there is none). openFlags are added to the
// open (O_NOFOLLOW, say); info, when given, gets the stat of the file read,
// taken from the same open file.
bool orlReadRealFile(const std::string& real, std::string& out, size_t maxBytes = SIZE_MAX,
                     int openFlags = 0, struct stat* info = nullptr);

// A new version of a file, written to a private temporary file in the same
// folder and renamed over the file by Commit: a reader, a crash or a power
// cut sees the old file or the new one, never part of one. The new file
// keeps the mode of the one it replaces (0644 for a new file). What is not
// committed is removed.
class orlAtomicFile {
public:
    explicit orlAtomicFile(const std::string& real);
    ~orlAtomicFile();
    orlAtomicFile(const orlAtomicFile&) = delete;
    orlAtomicFile& operator=(const orlAtomicFile&) = delete;

    bool IsOpen() const { return m_fd >= 0; }
    bool Write(const void* data, size_t size);
    // Flushes to disk and renames over the file; false on any failure, the
    // file then left as it was. written, when given, gets the new file's stat.
    bool Commit(struct stat* written = nullptr);
    void Discard();

private:
    std::string m_strTarget;
    std::string m_strTemp;
    int m_fd;
};

// The whole of data as the new version of the file (an orlAtomicFile).
bool orlWriteRealFile(const std::string& real, const void* data, size_t size,
                      struct stat* written = nullptr);

}  // namespace ORL_FileHelper
