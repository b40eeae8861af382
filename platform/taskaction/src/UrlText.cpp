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
    size_t scheme = url.find("://");
    if (scheme == std::string::npos) return url;
    size_t start = scheme + 3;
    size_t end = authorityEnd(url, start);
    std::string authority = url.substr(start, end - start);
    size_t at = authority.rfind('@');
    if (at == std::string::npos) return url;
    return url.substr(0, start) + authority.substr(at + 1) + url.substr(end);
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
