// The UI manager's window stack.
#pragma once

// Whether the idle window is the top window.
bool LogicUIManager_IsTopWndIdle();
