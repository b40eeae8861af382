// The UI manager's idle-screen questions.
#pragma once

// Whether the idle screen is shown (the same scripted state as
// LogicUIManager_IsTopWndIdle).
bool UIManager_IsInIdle();
// Closes what is open above the idle screen; afterwards the idle screen is
// shown. The flag is the UI manager's own, recorded.
void UIManager_ReturnToIdle(bool flag);

// The phone shell's side of the UI manager: dialog classes registered by the
// UI libraries, the main window, private dialogs. Windows are opaque here;
// the registering library knows their type.
#include <string>
typedef void* (*UIManagerDlgCreate)(const std::string& argument);
typedef void (*UIManagerDlgShow)(void* dialog);
void UIManager_RegisterDlgClass(const char* className, UIManagerDlgCreate create,
                                UIManagerDlgShow show);
bool UIManager_Init();
void UIManager_SetMainWnd(void* mainWnd);
void* UIManager_GetMainWnd();
// A dialog of a registered class, made once and kept; null for a class that
// nobody registered.
void* UIManager_CreatePrivateDlg(const std::string& className, const std::string& argument);
// Brings a dialog to the front; null is ignored.
void UIManager_UpdateWnd(void* dialog);
