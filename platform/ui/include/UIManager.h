// The UI manager's idle-screen questions.
#pragma once

// Whether the idle screen is shown (the same scripted state as
// LogicUIManager_IsTopWndIdle).
bool UIManager_IsInIdle();
// Closes what is open above the idle screen; afterwards the idle screen is
// shown. The flag is the UI manager's own, recorded.
void UIManager_ReturnToIdle(bool flag);
