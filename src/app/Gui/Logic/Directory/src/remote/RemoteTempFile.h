// Temporary files of the page downloads: made with mkstemps in a folder of
// their own that only this user may enter, so no other user can guess, plant
// or link a name there.
#pragma once
#include <cstdint>
#include <string>

namespace NS_DIRECTORY {

// The private folder (a phone path).
extern const char* const kRemoteTempFolder;

// Creates an empty file for download number n; gives its phone path, or ""
// (with a log line) when the folder or the file cannot be made safely.
std::string RemoteCreateTempFile(uint64_t n);
// The same for a file named after stem (a plain file-name part).
std::string RemoteCreateTempFile(const std::string& stem);
// Removes a file made by RemoteCreateTempFile; false when it was not there.
bool RemoteRemoveTempFile(const std::string& phonePath);

}  // namespace NS_DIRECTORY
