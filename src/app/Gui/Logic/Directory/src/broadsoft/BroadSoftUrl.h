// Texts put into the XSI request URLs.
#pragma once
#include <string>

namespace NS_DIRECTORY {

// The text as one URL path segment: every byte other than the unreserved
// characters and ":@!$'()*+,=" is written as %XX, so that a "/", "?", "#",
// "&", ";", "%" or blank inside a user id or a directory name stays part of
// it (and cannot pass for a paging parameter or a path parameter).
// A "." or ".." segment is written as "%2E" or "%2E%2E".
std::string BsftEncodePathSegment(const std::string& text);

// An encoded segment that is "." or ".." with its dots escaped; any other
// segment as it is.
std::string BsftEscapeDotSegment(const std::string& segment);

// The leading decimal integer of a text (blanks before it and one sign
// allowed; anything else ends it; none gives 0), saturated to the int range.
int BsftLeadingInt(const std::string& text);

}  // namespace NS_DIRECTORY
