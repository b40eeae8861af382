// What the key UI stand-in was asked, in order, while recording is on
// (orl_recording.h). Thread-safe.
#pragma once
#include <string>
#include <vector>

#include "ProkeyInfo.h"

namespace keyuitest {

// One callback: its name without the prefix ("TurnOnLight", "TurnOffLight",
// "TurnOnPageBtnLight", "TurnOffPageBtnLight", "RefreshProkey",
// "EnterProkeyConfigPage", "SwitchPageTip", "RefreshEXP", "StopEXPPageFlash",
// "RegisterDlgClass", "Open")
// and its arguments; unused ones stay -1.
struct Call {
    std::string fn;
    int keyIndex = -1;
    int colour = -1;
    int flash = -1;
    int param = -1;
    int expIndex = -1;
    int moduleType = -1;
    int keyInfo = static_cast<int>(0xFF000000u);
    ProkeyLogicData record;  // RefreshProkey only
};

std::vector<Call> calls();
// The calls of one name only.
std::vector<Call> calls(const std::string& fn);
void clear();

}  // namespace keyuitest
