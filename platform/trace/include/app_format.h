// printf into a string of any length.
#pragma once
#include <cstdarg>
#include <string>

// The formatted text; "" for a null format or one the C library refuses.
std::string app_format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string app_vformat(const char* format, va_list ap);
