// The sections of the configuration-change handler; each returns the
// handler's result for its sub-code.
#pragma once
#include <string>

namespace NS_DIRECTORY {

int MyOnLocalContactChanged();
int MyOnContactXport(long request);
int MyOnBlacklistChanged();
int MyOnRemotePhonebookChanged(long request);
int MyOnBroadSoftChanged(bool clearCustomList);
// ST_LDAP, ST_SUPERSEARCH, ST_FAVORITE_CONFIG: the shortcut list is reread.
int MyOnShortcutsChanged();
// Rereads the shortcut list and tells the UI.
void MyReloadShortcuts();
// The title of the page the click action opens: the name, or the fallback
// when the name is empty.
void MySetPageTitle(const char* clickAction, const std::string& name, const char* fallback);

}  // namespace NS_DIRECTORY
