// The settings library: users of the web interface and message counters.
#pragma once
#include <string>

// The name a user logs in with on the web interface under the given account
// name; the name itself unless a test scripted another.
std::string Setting_GetUserDisplayName(const std::string& user);
// Unread text messages of every account.
int Setting_GetTotalUnReadMessage();
// The user mode the phone runs in: 0 user, 1 var, 2 admin.
int Setting_GetUserMode();
// Whether the settings let the menu item of that key be shown.
bool Setting_ShouldMenuShow(const std::string& key);

enum ESettingDefaultIconType {
    SETTING_ICON_MESSAGE_IN_UNREAD = 0,
    SETTING_ICON_MESSAGE_IN_READ,
    SETTING_ICON_MESSAGE_OUT_DRAFT,
    SETTING_ICON_MESSAGE_OUT_SENDING,
    SETTING_ICON_MESSAGE_OUT_SENT,
};
void Setting_SetDefaultIcon(ESettingDefaultIconType type, const std::string& path);
std::string Setting_GetDefaultIcon(ESettingDefaultIconType type);
void Setting_RegisterMessage();
void Setting_UnRegisterMessage();
void Setting_Init();
void Setting_Final();

namespace NS_SETTING {
class CLanguageController {
public:
    // The configured language ("Language"), "English" when none is set.
    static std::string GetCurrentLanguage();
};
}  // namespace NS_SETTING
