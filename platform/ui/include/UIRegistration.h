// The UI libraries' start-up calls that the phone shell makes: each registers
// its dialog classes or starts its screens. Recorded (ui_testing.h).
#pragma once

void BaseUI_RegisterDlgClass();
void SettingUI_RegisterDlgClass();
void MessageUI_RegisterDlgClass();
void LedgerUI_RegisterDlgClass();
void ZeroSPTouch_RegisterDlgClass();
void XmlBrowserUI_Init();
void talkUI_Init();
// The directory UI's data.
void DM_InitData();
