#include <mutex>

#include "ActionURL.h"
#include "orl_recording.h"
#include "ui_record.h"
#include "ui_testing.h"

namespace {
std::mutex g_mu;
std::vector<int> g_events;
}  // namespace

void ActionUR_SendUrl(int event) {
    if (!orl::isRecording()) return;
    std::lock_guard<std::mutex> lock(g_mu);
    g_events.push_back(event);
}

std::vector<int> uitest::actionUrls() {
    std::lock_guard<std::mutex> lock(g_mu);
    return g_events;
}

void uiinternal::resetActionUrl() {
    std::lock_guard<std::mutex> lock(g_mu);
    g_events.clear();
}
