// Lexical checks of media paths: a path is judged by its normalised form, so
// that "/data/userdata/sound/../../x" is not taken for a file of the sound
// folder.
#pragma once
#include <string>

namespace NS_SUNDRY {

// True when a "/"-separated segment of path is "..".
bool MediaHasParentSegment(const std::string& path);

// The path without empty and "." segments, keeping a leading and a trailing
// "/". False (out untouched) for a path with a ".." segment or a NUL byte.
bool MediaNormalisePath(const std::string& path, std::string& out);

// folder + name, with a "/" put between them when folder does not end in one.
std::string MediaJoinPath(const std::string& folder, const std::string& name);

}  // namespace NS_SUNDRY
