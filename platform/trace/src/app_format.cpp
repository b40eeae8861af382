/*
 * Formats printf text into a std::string, using a stack buffer first and a second pass at the
 * exact size when the text is longer.
 */
#include "app_format.h"

#include <cstdio>

std::string app_vformat(const char* format, va_list ap) {
    if (format == nullptr) return std::string();
    char small[256];
    va_list again;
    // The first vsnprintf uses up ap, so a second pass needs its own copy.
    va_copy(again, ap);
    const int needed = vsnprintf(small, sizeof small, format, ap);
    if (needed < 0) {
        va_end(again);
        return std::string();
    }
    if (static_cast<size_t>(needed) < sizeof small) {
        va_end(again);
        return std::string(small, static_cast<size_t>(needed));
    }
    // One byte more for the terminator, which the resize below removes.
    std::string out(static_cast<size_t>(needed) + 1, '\0');
    vsnprintf(&out[0], out.size(), format, again);
    va_end(again);
    out.resize(static_cast<size_t>(needed));
    return out;
}

std::string app_format(const char* format, ...) {
    va_list ap;
    va_start(ap, format);
    std::string out = app_vformat(format, ap);
    va_end(ap);
    return out;
}
