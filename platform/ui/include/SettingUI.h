// The settings UI's pages.
#pragma once

bool SettingUI_OpenStatus();
bool SettingUI_OpenHelpPage();
