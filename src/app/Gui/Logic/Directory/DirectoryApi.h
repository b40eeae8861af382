// What the other libraries use of the directory library's exported functions.
#pragma once
#include <string>

// The name of a local contact with that number; "" when none (also for null).
std::string Directory_GetContactNameByNumber(const char* number);
// Whether the LDAP directory is switched on.
bool Directory_IsLdapContactConfigured();
