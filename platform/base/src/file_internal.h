// File helpers on real paths.
#pragma once
#include <cstddef>
#include <string>

namespace orl_internal {
// Temporary file in the same folder, written, flushed, renamed over the old.
bool atomicWriteReal(const std::string& real, const void* data, size_t size);
bool readReal(const std::string& real, std::string& out);
// The stored hash of a user in "user:hash" lines; false when there is none.
bool findPasswordHash(const std::string& content, const std::string& user, std::string& hash);
}  // namespace orl_internal
