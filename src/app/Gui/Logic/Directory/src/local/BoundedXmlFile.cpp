/*
 * Reads a bounded regular file into memory and has pugixml parse it in place. LoadBoundedXmlFile
 * reports each failure as a pugixml status, so callers handle file and parse errors alike.
 * IsBoundedRegularFile makes the same type and size test by path only, for callers that do not
 * load here.
 */
#include "BoundedXmlFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>

#include "orl_root.h"

namespace NS_DIRECTORY {

namespace {

pugi::xml_parse_result Failed(pugi::xml_parse_status status) {
    pugi::xml_parse_result result;
    result.status = status;
    return result;
}

}  // namespace

bool IsBoundedRegularFile(const std::string& phonePath, long long maxBytes) {
    struct stat st;
    return ::stat(phoneRealPath(phonePath).c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           st.st_size <= maxBytes;
}

pugi::xml_parse_result LoadBoundedXmlFile(pugi::xml_document& doc, const std::string& phonePath,
                                          long long maxBytes) {
    doc.reset();
    const std::string real = phoneRealPath(phonePath);
    // Non-blocking: opening a pipe must not wait for a writer.
    int fd = ::open(real.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return Failed(errno == ENOENT ? pugi::status_file_not_found : pugi::status_io_error);
    }
    struct stat st;
    // The test is made on the open descriptor, so type and size belong to the very file that is
    // read, even if the path is replaced meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > maxBytes) {
        ::close(fd);
        return Failed(pugi::status_io_error);
    }
    const size_t size = static_cast<size_t>(st.st_size);
    // The document frees this buffer with pugixml's deallocation function, so it must come from
    // the matching allocator. An empty file asks for 1 byte, as a request for 0 may return null.
    void* buffer = pugi::get_memory_allocation_function()(size == 0 ? 1 : size);
    if (buffer == nullptr) {
        ::close(fd);
        return Failed(pugi::status_out_of_memory);
    }
    size_t got = 0;
    while (got < size) {
        ssize_t n = ::read(fd, static_cast<char*>(buffer) + got, size - got);
        if (n < 0 && errno == EINTR) continue;
        // A file that shrank ends early here and fails the size test below.
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    if (got != size) {
        pugi::get_memory_deallocation_function()(buffer);
        return Failed(pugi::status_io_error);
    }
    // The document takes the buffer over, also when parsing fails.
    return doc.load_buffer_inplace_own(buffer, size, pugi::parse_default, pugi::encoding_auto);
}

}  // namespace NS_DIRECTORY
