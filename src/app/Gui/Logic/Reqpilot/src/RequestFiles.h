// The request bodies' files: one private folder (mode 0700) inside the
// temporary directory, made on first use, and one file per request made
// there with mkstemp, so no two requests and no other user share a name.
#pragma once
#include <string>

namespace NS_REQPILOT {

// A new empty file for one request body, as a phone path; "" when none
// could be made (logged).
std::string CreateRequestFile(const std::string& tempDir);
// Replaces the file's content (the server's answer to an upload).
bool WriteRequestFile(const std::string& phonePath, const std::string& content);
void RemoveRequestFile(const std::string& phonePath);

}  // namespace NS_REQPILOT
