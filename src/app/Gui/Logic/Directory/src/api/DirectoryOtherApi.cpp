// Exported functions about the other directories: LDAP, whether any
// directory beside the local one is configured, and the shortcut list.
#include "DirectoryApi.h"
#include "DirectoryShortcut.h"
#include "LdapLogic.h"

bool Directory_IsLdapContactConfigured() { return Ldap_IsOn(); }

bool Directory_IsOtherLocalContactConfigured() {
    return Directory_IsRemoteContactConfigured() || Directory_IsBroadSoftContactConfigured() ||
           Directory_IsLdapContactConfigured();
}

bool Directory_GetShortcutList(DirShortcutListData* page) {
    return NS_DIRECTORY::CDirectoryShortcut::GetInstance().GetShortcutList(page);
}
