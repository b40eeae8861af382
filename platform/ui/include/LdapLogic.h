// The LDAP directory's logic (an outside library): whether it is switched on
// and the name it shows.
#pragma once
#include <string>

// True when the configuration key "LDAPSwitch" reads 1.
bool Ldap_IsOn();
void Ldap_Init();
void Ldap_Final();
// The configured name of the LDAP directory (configuration key "LDAPName");
// empty when none is set.
std::string Ldap_GetName();
