// The LDAP directory's logic (an outside library): whether it is switched on.
#pragma once

// True when the configuration key "LDAPSwitch" reads 1.
bool Ldap_IsOn();
void Ldap_Init();
void Ldap_Final();
