/*
 * Collects call texts under a mutex while recording is on and hands out copies, so readers never
 * touch the live list.
 */
#include "qtgui_record.h"

#include <mutex>
#include <vector>

#include "orl_recording.h"
#include "qtgui_testing.h"

namespace {
std::mutex g_mu;
std::vector<std::string> g_calls;
}  // namespace

void qtguiinternal::record(const std::string& call) {
    if (!orl::isRecording()) return;
    std::lock_guard<std::mutex> lock(g_mu);
    g_calls.push_back(call);
}

std::vector<std::string> qtguitest::calls() {
    std::lock_guard<std::mutex> lock(g_mu);
    return g_calls;
}

void qtguitest::reset() {
    {
        std::lock_guard<std::mutex> lock(g_mu);
        g_calls.clear();
    }
    // Called after g_mu is released, as the pixmap cache locks its own mutex.
    qtguiinternal::resetPixmapCache();
}
