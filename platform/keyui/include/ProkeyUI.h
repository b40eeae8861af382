// The key UI library's callbacks that the key library calls: key lights,
// page-button lights, key redraws and the key configuration page.
#pragma once
#include "ProkeyInfo.h"

// Colours and flash modes of a key LED; their look belongs to the key UI.
typedef int PRO_KEY_COLOR_TYPE;
typedef int PRO_KEY_FLUSH_TYPE;

void prokeyUI_TurnOnLight(int keyIndex, PRO_KEY_COLOR_TYPE colour, PRO_KEY_FLUSH_TYPE flash,
                          int param, int expIndex);
void prokeyUI_TurnOffLight(int keyIndex, int expIndex);
void prokeyUI_TurnOnPageBtnLight(PROKEYINFO key, PRO_KEY_COLOR_TYPE colour,
                                 PRO_KEY_FLUSH_TYPE flash, int param);
void prokeyUI_TurnOffPageBtnLight(PROKEYINFO key);
// Redraws one key from its record.
void prokeyUI_RefreshProkey(ProkeyLogicData& record);
// Opens the configuration page of one key.
void prokeyUI_EnterProkeyConfigPage(int moduleType, int keyIndex, int expIndex);
// Shows or hides the page tips of the key pages.
void prokeyUI_SwitchPageTip(bool on);
// Redraws the expansion modules.
void prokeyUI_RefreshEXP();
void prokeyUI_StopEXPPageFlash(int expIndex, int page);
// The phone shell's start-up of the key UI: its dialog classes, then the key
// pages once the keys are loaded.
void prokeyUI_RegisterDlgClass();
void prokeyUI_Open();
