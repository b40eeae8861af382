// The web interface's users and password hashes in /config/data/htpasswd.
#pragma once
#include <string>

// Whether the file holds the user (under the name the settings give it) with
// that password.
bool Sundry_IsPasswordMatched(const std::string& user, const std::string& password);
// The hash text of a password: one 13-character DES crypt block per started
// group of 8 key characters, each with the salt's first two characters. A
// salt shorter than two characters is completed from the system's random
// source. A null key counts as empty, a null salt as empty. "" on failure (no
// random source, or a salt crypt refuses).
std::string Sundry_EncryptedText(const char* key, const char* salt);
