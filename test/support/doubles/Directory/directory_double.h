// The answers of the directory double.
#pragma once
#include <string>

#include "DirectoryApi.h"

namespace directory_double {

void setContactName(const std::string& number, const std::string& name);
void setLdapConfigured(bool on);
// No contacts, LDAP off.
void reset();

}  // namespace directory_double
