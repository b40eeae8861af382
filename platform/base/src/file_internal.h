// File helpers on real paths.
#pragma once
#include <cstddef>
#include <string>

#include "orl_misc.h"

namespace orl_internal {
// orlWriteRealFile, logging a failure.
bool atomicWriteReal(const std::string& real, const void* data, size_t size);
// Appends the (user, hash) pair of each "user:hash" line of content.
void readPasswordPairs(const std::string& content, filePassword& pairs);
}  // namespace orl_internal
