/*
 * Plain string helpers for phonebook URLs: cutting a search URL to its key, testing for an HTTP
 * address and preparing a URL for a log line. They share no state and work on the text alone,
 * without decoding it.
 */
#include "RemoteUrl.h"

#include <strings.h>

#include "CommonAPI.h"
#include "RemoteParserText.h"

namespace NS_DIRECTORY {

namespace {
const char kSearchMark[] = "search.php";

bool hasPrefixNoCase(const std::string& text, const char* prefix, size_t length) {
    return text.size() >= length && strncasecmp(text.c_str(), prefix, length) == 0;
}
}  // namespace

std::string RemoteCutSearchUrl(const std::string& url) {
    const size_t pos = url.find(kSearchMark);
    if (pos == std::string::npos) return url;
    // sizeof counts the terminating zero, hence the 1 taken off: "h/search.php?q=a" becomes
    // "h/search.php".
    return url.substr(0, pos + sizeof(kSearchMark) - 1);
}

bool RemoteIsHttpUrl(const std::string& url) {
    size_t hostStart = 0;
    if (hasPrefixNoCase(url, "http://", 7)) {
        hostStart = 7;
    } else if (hasPrefixNoCase(url, "https://", 8)) {
        hostStart = 8;
    } else {
        return false;
    }
    // A scheme with nothing behind it, or followed at once by a path, query or fragment, has no
    // host and fails.
    return hostStart < url.size() && url[hostStart] != '/' && url[hostStart] != '?' &&
           url[hostStart] != '#';
}

std::string RemoteUrlForLog(const std::string& url) {
    std::string out = url;
    const size_t scheme = out.find("://");
    if (scheme != std::string::npos) {
        const size_t authority = scheme + 3;
        const size_t end = out.find_first_of("/?#", authority);
        const size_t at = out.rfind('@', end == std::string::npos ? std::string::npos : end - 1);
        if (at != std::string::npos && at >= authority && (end == std::string::npos || at < end)) {
            out.erase(authority, at + 1 - authority);
        }
    }
    for (char& c : out) {
        const unsigned char u = static_cast<unsigned char>(c);
        // Control characters, line breaks among them, would otherwise split or garble the log
        // line.
        if (u < 0x20 || u == 0x7F) c = '?';
    }
    return out;
}

}  // namespace NS_DIRECTORY
