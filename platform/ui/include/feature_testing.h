// The scripted answers of the settings, keyguard and feature stand-ins.
// Calls that show something are recorded with their arguments in
// uitest::calls(), for example "xmlbrowser_Enter(http://x,1)". Thread-safe.
#pragma once
#include <string>

namespace uitest {

void setUserDisplayName(const std::string& user, const std::string& name);
void setUnreadMessages(int count);
void setKeyGuard(bool enabled, bool locked);
// What hotDesking_Init answers (1 unless set).
void setHotDeskingInitAnswer(int answer);

}  // namespace uitest
