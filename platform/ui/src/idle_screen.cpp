#include <mutex>

#include "IdleScreenUI.h"
#include "orl_recording.h"
#include "ui_record.h"
#include "ui_testing.h"

namespace {
std::mutex g_mu;
std::vector<std::string> g_calls;
}  // namespace

void uiinternal::record(const std::string& call) {
    // A call made while recording is off leaves no trace, not even later.
    if (!orl::isRecording()) return;
    std::lock_guard<std::mutex> lock(g_mu);
    g_calls.push_back(call);
}

void uiinternal::resetIdleScreen() {
    std::lock_guard<std::mutex> lock(g_mu);
    g_calls.clear();
}

std::vector<std::string> uitest::calls() {
    // The copy is made under the lock, so a test can walk it while other threads record.
    std::lock_guard<std::mutex> lock(g_mu);
    return g_calls;
}

void IdleScreenUI_PopupNetWorkMessage() { uiinternal::record("IdleScreenUI_PopupNetWorkMessage"); }
void IdleScreenUI_PopupMissCall() { uiinternal::record("IdleScreenUI_PopupMissCall"); }
void IdleScreenUI_PopupVoiceMailMessageBox() {
    uiinternal::record("IdleScreenUI_PopupVoiceMailMessageBox");
}
void IdleScreenUI_PopupNewMessage() { uiinternal::record("IdleScreenUI_PopupNewMessage"); }
void IdleScreenUI_PopupCallForward() { uiinternal::record("IdleScreenUI_PopupCallForward"); }
void IdleScreenUI_PopupRemoteFailedMissionMessage() {
    uiinternal::record("IdleScreenUI_PopupRemoteFailedMissionMessage");
}
