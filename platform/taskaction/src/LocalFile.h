// File helpers of the task-action library; every path here is a real path
// (already through phoneRealPath).
#pragma once
#include <cstddef>
#include <string>

namespace taskaction {

// The largest local file the actions read or download.
const size_t kMaxLocalFileBytes = size_t{64} << 20;

// Reads the whole file; false when it cannot be read or is larger than maxBytes.
bool readWholeFile(const std::string& path, std::string& out, size_t maxBytes);

// A temporary file beside a target, renamed over the target by commit();
// removed when it was not committed.
class TempFileBeside {
public:
    explicit TempFileBeside(const std::string& target);
    ~TempFileBeside();
    TempFileBeside(const TempFileBeside&) = delete;
    TempFileBeside& operator=(const TempFileBeside&) = delete;

    bool isOpen() const { return m_fd >= 0; }
    bool write(const char* data, size_t size);
    // Flushes to disk and renames over the target; false on any failure
    // (the temporary file is then removed, the target left as it was).
    bool commit();

private:
    void discard();

    std::string m_strTarget;
    std::string m_strTemp;
    int m_fd;
};

// Writes data to path through a TempFileBeside.
bool writeFileAtomic(const std::string& path, const std::string& data);

}  // namespace taskaction
