#include "UrlText.h"

#include <strings.h>

#include <cstring>

namespace taskaction {

namespace {

// Length of "http://" or "https://" at the start, else 0.
size_t schemeLength(const std::string& url) {
    if (url.size() > 7 && strncasecmp(url.c_str(), "http://", 7) == 0) return 7;
    if (url.size() > 8 && strncasecmp(url.c_str(), "https://", 8) == 0) return 8;
    return 0;
}

size_t authorityEnd(const std::string& url, size_t from) {
    size_t end = url.find_first_of("/?#", from);
    return end == std::string::npos ? url.size() : end;
}

}  // namespace

bool isHttpUrl(const std::string& url) {
    for (unsigned char c : url) {
        if (c <= 0x20 || c == 0x7f) return false;
    }
    size_t start = schemeLength(url);
    if (start == 0) return false;
    size_t end = authorityEnd(url, start);
    size_t at = url.rfind('@', end == 0 ? 0 : end - 1);
    size_t host = (at != std::string::npos && at >= start) ? at + 1 : start;
    return host < end && url[host] != ':';
}

std::string urlForLog(const std::string& url) {
    std::string out = url;
    size_t scheme = url.find("://");
    if (scheme != std::string::npos) {
        size_t start = scheme + 3;
        size_t end = authorityEnd(url, start);
        size_t at = url.rfind('@', end == 0 ? 0 : end - 1);
        if (at != std::string::npos && at >= start) out = url.substr(0, start) + url.substr(at + 1);
    }
    // A line break in a URL must not start a log line of its own.
    for (char& c : out) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    }
    return out;
}

bool isHeaderToken(const std::string& text) {
    if (text.empty() || text.size() > 40) return false;
    for (unsigned char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
              (c != 0 && std::strchr("!#$%&'*+-.^_`|~", c) != nullptr))) {
            return false;
        }
    }
    return true;
}

}  // namespace taskaction
