// The text form of the configuration file: one "key=value" a line. In keys
// and values a backslash escapes itself, a line break ("\n", "\r"), and in
// keys '=' and a leading '#'; lines starting with '#' are comments.
#pragma once
#include <map>
#include <string>

namespace configparser {

typedef std::map<std::string, std::string> ConfigValues;

std::string EncodeConfig(const ConfigValues& values);
// Reads every well-formed line; a line without '=' or with an empty key is
// skipped. Linear in the size of the text.
void DecodeConfig(const std::string& text, ConfigValues& values);

}  // namespace configparser
