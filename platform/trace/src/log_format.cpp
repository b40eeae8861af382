// Walks the format once, taking each argument at its own type, and formats
// one conversion at a time; text and character conversions are escaped.
#include "log_format.h"

#include <cstdio>
#include <cstring>

#include "app_format.h"
#include "app_log.h"

namespace applog_internal {

namespace {

enum Length { kNone, kChar, kShort, kLong, kLongLong, kLongDouble, kSize, kPtrdiff, kMax };

// One conversion with up to two '*' values before its argument.
template <class T>
std::string piece(const std::string& spec, int stars, const int* star, T value) {
    // The type T must be the one that spec names, since the value goes through a variable argument
    // list. The callers ensure this by writing the length into spec themselves.
    if (stars == 0) return app_format(spec.c_str(), value);
    if (stars == 1) return app_format(spec.c_str(), star[0], value);
    return app_format(spec.c_str(), star[0], star[1], value);
}

}  // namespace

// Arguments must be taken from ap in the order of the format and at the type the caller passed.
// One that is skipped or read at a wrong width would shift all later ones.
std::string formatLine(const char* format, va_list ap) {
    std::string out;
    const char* p = format;
    while (*p != '\0') {
        if (*p != '%') {
            out += *p++;
            continue;
        }
        // Remembers the '%', so that an unfinished or unknown conversion can be copied out as it
        // was written.
        const char* start = p++;
        if (*p == '%') {
            out += '%';
            ++p;
            continue;
        }
        std::string head = "%";  // flags, width and precision, without the length
        // Holds the values for width and precision: "%*.*d" reads its width into star[0] and its
        // precision into star[1], before the number itself.
        int star[2] = {0, 0};
        int stars = 0;
        while (*p != '\0' && strchr("-+ #0'", *p) != nullptr) head += *p++;
        if (*p == '*') {
            star[stars++] = va_arg(ap, int);
            head += *p++;
        }
        while (*p >= '0' && *p <= '9') head += *p++;
        if (*p == '.') {
            head += *p++;
            if (*p == '*') {
                star[stars++] = va_arg(ap, int);
                head += *p++;
            }
            while (*p >= '0' && *p <= '9') head += *p++;
        }
        Length length = kNone;
        // The doubled letters are tested first; otherwise the second 'h' of "%hhd" would be taken
        // for the conversion.
        if (p[0] == 'h' && p[1] == 'h') {
            length = kChar;
            p += 2;
        } else if (p[0] == 'l' && p[1] == 'l') {
            length = kLongLong;
            p += 2;
        } else if (*p == 'h' || *p == 'l' || *p == 'L' || *p == 'q' || *p == 'z' || *p == 't' ||
                   *p == 'j') {
            const char c = *p++;
            length = c == 'h'   ? kShort
                     : c == 'l' ? kLong
                     : c == 'L' ? kLongDouble
                     : c == 'q' ? kLongLong
                     : c == 'z' ? kSize
                     : c == 't' ? kPtrdiff
                                : kMax;
        }
        const char conversion = *p;
        // The format ended inside a conversion, so its raw text is kept and no argument is read:
        // "50%" stays "50%".
        if (conversion == '\0') {
            out += start;
            break;
        }
        ++p;
        switch (conversion) {
            case 'd':
            case 'i': {
                // Read at the width the caller passed, then widened, so that one "lld" serves all
                // lengths. The z and t lengths are read as long, which relies on long being as
                // wide as size_t and ptrdiff_t.
                long long v = length == kLongLong || length == kMax ? va_arg(ap, long long)
                              : length == kLong || length == kSize || length == kPtrdiff
                                  ? va_arg(ap, long)
                                  : va_arg(ap, int);
                // Short types arrive promoted to int and are cut back as printf would do: 300 with
                // "%hhd" gives 44.
                if (length == kChar) v = static_cast<signed char>(v);
                if (length == kShort) v = static_cast<short>(v);
                out += piece(head + "lld", stars, star, v);
                break;
            }
            case 'u':
            case 'x':
            case 'X':
            case 'o': {
                unsigned long long v = length == kLongLong || length == kMax
                                           ? va_arg(ap, unsigned long long)
                                       : length == kLong || length == kSize || length == kPtrdiff
                                           ? va_arg(ap, unsigned long)
                                           : va_arg(ap, unsigned int);
                if (length == kChar) v = static_cast<unsigned char>(v);
                if (length == kShort) v = static_cast<unsigned short>(v);
                // Only the length is replaced, and flags and width stay: "%08x" becomes "%08llx".
                out += piece(head + "ll" + conversion, stars, star, v);
                break;
            }
            case 'f':
            case 'F':
            case 'e':
            case 'E':
            case 'g':
            case 'G':
            case 'a':
            case 'A':
                // A float arrives as a double, so only long double needs a read of its own.
                if (length == kLongDouble) {
                    out += piece(head + "L" + conversion, stars, star, va_arg(ap, long double));
                } else {
                    out += piece(head + conversion, stars, star, va_arg(ap, double));
                }
                break;
            case 'c':
                // Escaping comes after formatting. A zero character survives in the counted string
                // and shows as "\x00".
                out += app_log_escape(piece(head + "c", stars, star, va_arg(ap, int)));
                break;
            case 's': {
                // Width and precision apply to the original text and escaping follows, so "%.3s"
                // of "a\nbcd" takes three characters and writes four. A null pointer is replaced
                // by "(null)" before it is formatted.
                const char* text = va_arg(ap, const char*);
                // A text that ends the line may end it with its line break.
                out += app_log_escape(
                    piece(head + "s", stars, star, text != nullptr ? text : "(null)"), *p == '\0');
                break;
            }
            case 'p':
                out += piece(head + "p", stars, star, va_arg(ap, void*));
                break;
            // The argument still has to be taken, or the next conversion would read this pointer
            // as its own value.
            case 'n':
                (void)va_arg(ap, void*);  // writes nothing back
                break;
            // The type of the argument is unknown here, so none is read and the conversion appears
            // as written.
            default:
                out.append(start, static_cast<size_t>(p - start));
                break;
        }
    }
    return out;
}

}  // namespace applog_internal
