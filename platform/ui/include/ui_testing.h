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
// Events sent with their values (ActionUR_SendUrlAndData), in order.
struct ActionUrlEvent {
    int event = 0;
    std::string data[14];
    // Whether the sender was up (ActionUr_Init called, ActionUr_Final not
    // since): a real sender that is not up sends nothing.
    bool senderUp = false;
};
std::vector<ActionUrlEvent> actionUrlEvents();

void setTopWndIdle(bool idle);
void setTestRunning(bool running);

}  // namespace uitest
