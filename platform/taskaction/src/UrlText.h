// URL and header text checks of the network transfers.
#pragma once
#include <string>

namespace taskaction {

// True for "http://host..." or "https://host..." (scheme in any case) with a
// host, and no control character or space anywhere.
bool isHttpUrl(const std::string& url);
// The URL as it may be logged: a "user:password@" part is left out and
// control characters become '?'.
std::string urlForLog(const std::string& url);
// True for a non-empty HTTP token of at most 40 characters (a charset name).
bool isHeaderToken(const std::string& text);

}  // namespace taskaction
