// The LDAP logic follows its configuration switch.
#include "LdapLogic.h"
#include "configParser.h"

bool Ldap_IsOn() { return configParser_GetConfigInt("LDAPSwitch") == 1; }

std::string Ldap_GetName() { return configParser_GetConfigString("LDAPName"); }
