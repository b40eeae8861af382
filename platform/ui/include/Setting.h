// The settings library: users of the web interface and message counters.
#pragma once
#include <string>

// The name a user logs in with on the web interface under the given account
// name; the name itself unless a test scripted another.
std::string Setting_GetUserDisplayName(const std::string& user);
// Unread text messages of every account.
int Setting_GetTotalUnReadMessage();
