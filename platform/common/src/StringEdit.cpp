// Text helpers: replace, trim, case, printf, split.
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "CommonAPI.h"
#include "TextSearch.h"
#include "app_format.h"

namespace {

// Copies the text between hits and puts the replacement in place of each hit, going left to right
// over the unchanged source.
std::string replaceAll(const std::string& text, const std::string& from, const std::string& to) {
    // An empty key is found at pos without moving pos on, so the loop below would never end.
    if (from.empty()) {
        return text;
    }
    const commonapi::TextSearcher searcher(from, true);
    std::string out;
    size_t pos = 0;
    for (size_t hit = searcher.Find(text, 0); hit != std::string::npos;
         hit = searcher.Find(text, pos)) {
        out.append(text, pos, hit - pos);
        out += to;
        // The search goes on behind the hit in the source, so inserted text is not searched again
        // and hits do not overlap: "aaa" with "aa" replaced by "b" gives "ba".
        pos = hit + from.size();
    }
    out.append(text, pos, std::string::npos);
    return out;
}

}  // namespace

// Changes the caller's string and also returns a copy of the result. A non-const string selects
// this overload; const strings and temporaries go to the one below, which leaves its input alone.
std::string CommonAPI_TranslateString(std::string& text, const std::string& from,
                                      const std::string& to) {
    text = replaceAll(text, from, to);
    return text;
}

std::string CommonAPI_TranslateString(const std::string& text, const std::string& from,
                                      const std::string& to) {
    return replaceAll(text, from, to);
}

// Drops leading or trailing bytes that occur in chars, which is a set and not a sequence. An
// unknown trimType returns the text unchanged.
std::string CommonAPI_TrimString(const std::string& text, const std::string& chars, int trimType) {
    if (trimType != COMMONAPI_TRIM_LEFT && trimType != COMMONAPI_TRIM_RIGHT &&
        trimType != COMMONAPI_TRIM_BOTH) {
        return text;
    }
    static const std::string kWhiteSpace = " \t\r\n";
    bool drop[256] = {};
    // Empty chars stands for blank, tab, carriage return and line feed. The loop variable is
    // unsigned so that bytes above 0x7F index the table correctly.
    for (unsigned char c : chars.empty() ? kWhiteSpace : chars) {
        drop[c] = true;
    }
    size_t begin = 0;
    size_t end = text.size();
    if (trimType != COMMONAPI_TRIM_RIGHT) {
        while (begin < end && drop[static_cast<unsigned char>(text[begin])]) {
            ++begin;
        }
    }
    if (trimType != COMMONAPI_TRIM_LEFT) {
        // The bound at begin matters when the first loop has consumed everything: the range is
        // then empty and so is the result.
        while (end > begin && drop[static_cast<unsigned char>(text[end - 1])]) {
            --end;
        }
    }
    return text.substr(begin, end - begin);
}

// Only ASCII letters change, whatever the locale; an unknown kind gives a plain copy.
std::string CommonAPI_StringConvert(const std::string& text, int kind) {
    std::string out = text;
    if (kind == COMMONAPI_CONVERT_LOWER) {
        for (char& c : out) {
            if (c >= 'A' && c <= 'Z') {
                c = static_cast<char>(c - 'A' + 'a');
            }
        }
    } else if (kind == COMMONAPI_CONVERT_UPPER) {
        for (char& c : out) {
            if (c >= 'a' && c <= 'z') {
                c = static_cast<char>(c - 'a' + 'A');
            }
        }
    }
    return out;
}

std::string CommonAPI_FormatString(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string out = app_vformat(format, args);
    va_end(args);
    return out;
}

// Empty fields are kept: "a,,b" gives "a", "" and "b", and a trailing separator adds an empty last
// part. Empty text gives false and leaves parts empty, while text without the separator is one
// part.
bool CommonAPI_ParseStringBySeparator(const std::string& text, char separator,
                                      std::list<std::string>& parts) {
    parts.clear();
    if (text.empty()) {
        return false;
    }
    size_t start = 0;
    for (;;) {
        const size_t hit = text.find(separator, start);
        if (hit == std::string::npos) {
            parts.push_back(text.substr(start));
            return true;
        }
        parts.push_back(text.substr(start, hit - start));
        start = hit + 1;
    }
}
