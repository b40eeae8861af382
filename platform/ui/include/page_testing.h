// Scripted answers of the page-opening calls of the base, directory, call
// log, message, talk and settings UIs. Every such call is recorded with its
// arguments in uitest::calls(), for example
// "BaseUI_CreateSubMenu(OpenPage(call_forward_list.xml),1,2,1)" (flags as 0/1,
// a SubMenuData as "SubMenuData(<action>)", a callback as "callback" or
// "null"), and answers true unless a test scripted otherwise. Thread-safe.
#pragma once
#include <cstdint>
#include <string>

namespace uitest {

// The answer of every later call of that function ("DM_EnterRemoteDir").
void setPageAnswer(const std::string& function, bool answer);
// Setting_GetUserMode: 0 user (the default), 1 var, 2 admin.
void setUserMode(int mode);
// Setting_ShouldMenuShow answers false for that key, true for the others.
void hideMenuItem(const std::string& key);

// The data word of the last sub-page request, as the page reads it while it
// is open (0 before any).
intptr_t lastSubPageData();
}  // namespace uitest
