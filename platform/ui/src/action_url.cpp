/*
 * Records action URL events for tests instead of sending them. Plain events and events with values
 * go to separate lists, so the order between the two kinds is not kept. One mutex guards both
 * lists and the sender flag.
 */
#include <mutex>

#include "ActionURL.h"
#include "orl_recording.h"
#include "ui_record.h"
#include "ui_testing.h"

namespace {
std::mutex g_mu;
std::vector<int> g_events;
std::vector<uitest::ActionUrlEvent> g_dataEvents;
bool g_senderUp = false;
}  // namespace

void ActionUr_Init() {
    uiinternal::record("ActionUr_Init");
    std::lock_guard<std::mutex> lock(g_mu);
    g_senderUp = true;
}

void ActionUr_Final() {
    uiinternal::record("ActionUr_Final");
    std::lock_guard<std::mutex> lock(g_mu);
    g_senderUp = false;
}

void ActionUR_SendUrl(int event) {
    if (!orl::isRecording()) return;
    std::lock_guard<std::mutex> lock(g_mu);
    g_events.push_back(event);
}

void ActionUR_SendUrlAndData(int event, const ActionUrlData& data) {
    if (!orl::isRecording()) return;
    uitest::ActionUrlEvent sent;
    sent.event = event;
    for (int i = 0; i < ActionUrlData::kCount; ++i) sent.data[i] = data.m_strData[i];
    std::lock_guard<std::mutex> lock(g_mu);
    // An event sent while the sender is down is still recorded, with senderUp false, so a test can
    // detect a wrong start-up order.
    sent.senderUp = g_senderUp;
    g_dataEvents.push_back(sent);
}

std::vector<int> uitest::actionUrls() {
    std::lock_guard<std::mutex> lock(g_mu);
    return g_events;
}

std::vector<uitest::ActionUrlEvent> uitest::actionUrlEvents() {
    std::lock_guard<std::mutex> lock(g_mu);
    return g_dataEvents;
}

void uiinternal::resetActionUrl() {
    std::lock_guard<std::mutex> lock(g_mu);
    g_events.clear();
    g_dataEvents.clear();
    // The sender is down again after a reset; events count as sent by a running sender only after
    // another ActionUr_Init.
    g_senderUp = false;
}
