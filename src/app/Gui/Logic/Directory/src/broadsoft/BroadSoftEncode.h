// Texts typed by the user or taken from entries, put into request URLs.
#pragma once
#include <string>

namespace NS_DIRECTORY {

// Every byte other than the unreserved ones (letters, digits, "-._~") as
// %XX: the result is safe as a query value and as a path segment alike, so a
// "/", "?", "&", "=", "#", "%", "+", "*" or blank stays part of the value and
// reads back the same whichever way the server decodes it.
std::string BsftPercentEncode(const std::string& text);

}  // namespace NS_DIRECTORY
