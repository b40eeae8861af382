// The text of one log line: the format's own characters as written, every
// text or character argument with its control characters escaped, so that
// what a server or a file sent cannot start a line of its own.
#pragma once
#include <cstdarg>
#include <string>

namespace applog_internal {

std::string formatLine(const char* format, va_list ap);

}  // namespace applog_internal
