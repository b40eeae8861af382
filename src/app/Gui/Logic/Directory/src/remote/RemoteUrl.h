// URL helpers of the remote phonebook.
#pragma once
#include <string>

namespace NS_DIRECTORY {

// The URL cut just after "search.php" when it holds that text (a server
// search phonebook's key), else the URL itself.
std::string RemoteCutSearchUrl(const std::string& url);
// True for "http://" or "https://" (scheme in any case) followed by a host.
bool RemoteIsHttpUrl(const std::string& url);

}  // namespace NS_DIRECTORY
