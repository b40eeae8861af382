// What the UI stand-in was asked, in order, and the answers a test scripts.
// Thread-safe.
#pragma once
#include <string>
#include <vector>

namespace uitest {

// Nothing recorded; the idle window on top; no test mode.
void reset();

// Names of the calls that show something ("IdleScreenUI_PopupMissCall", ...).
std::vector<std::string> calls();
std::vector<int> actionUrls();

void setTopWndIdle(bool idle);
void setTestRunning(bool running);

}  // namespace uitest
