// Phone paths and the root folder.
//
// Everything the system stores, compares and logs is a phone path
// ("/config/data/contact_list.xml"). Only the calls that touch the file system
// turn it into a real path with phoneRealPath(), which prefixes the folder in
// the environment variable PHONE_ROOT (unset or empty: "/").
#pragma once
#include <string>

std::string phoneRoot();
std::string phoneRealPath(const std::string& phonePath);
// Creates the phone folder and its parents under the root.
bool phoneMakeDirs(const std::string& phoneDir);
