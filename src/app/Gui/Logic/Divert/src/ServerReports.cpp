/*
 * Turns feature-sync and action-URL reports into one common record, then sends it at once or
 * queues it, depending on a file-wide flag. Raising the flag empties the queue in the order of
 * arrival. Flag and queue have no lock, so all calls belong on one thread.
 */
#include "ServerReports.h"

#include <deque>

#include "AccountManager.h"
#include "ActionURL.h"
#include "DivertEI.h"
#include "DivertLog.h"

namespace NS_DIVERT {
namespace {

struct HeldReport {
    bool actionUrl = false;
    int what = 0;  // the feature-sync kind or the action-URL event
    int line = 0;
    bool hasType = false;
    int type = 0;
    ActionUrlData data;
};

bool g_servicesUp = false;
std::deque<HeldReport> g_held;

void FillLineUrlData(ActionUrlData& data, int line) {
    CAccount* account = CAccountManager::GetInstance()->GetAccountByAccountId(line);
    // Names are looked up at sending time, as the account may not exist when the report is made;
    // without an account the strings stay as given.
    if (account == nullptr) return;
    data.m_strData[1] = account->GetUserName();
    data.m_strData[2] = account->GetServerName();
    data.m_strData[0] = "sip:" + data.m_strData[1] + "@" + data.m_strData[2];
}

void Send(HeldReport& report) {
    if (report.actionUrl) {
        FillLineUrlData(report.data, report.line);
        NS_DIVERT_EI::SendActionUrl(report.what, report.data);
    } else {
        NS_DIVERT_EI::SyncToServer(report.what, report.line,
                                   report.hasType ? &report.type : nullptr);
    }
}

void SendOrHold(HeldReport& report) {
    if (g_servicesUp) {
        Send(report);
        return;
    }
    // When the queue is full the new report is lost and the older ones keep their places.
    if (g_held.size() >= kMaxHeldReports) {
        DIVERT_LOG(4, "Divert: %zu reports wait for the accounts, report of line [%d] dropped\n",
                   g_held.size(), report.line);
        return;
    }
    g_held.push_back(report);
}

}  // namespace

void SetServicesUp(bool up) {
    // Set before the queue is sent, so a report made during a send goes out directly instead of
    // waiting for the next call. It may then overtake reports still in the local list.
    g_servicesUp = up;
    if (!up || g_held.empty()) return;
    // Taken out first: a send that comes back into this library must not
    // see the list half walked.
    std::deque<HeldReport> waiting;
    waiting.swap(g_held);
    DIVERT_LOG(6, "Divert: accounts and action URL up, %zu waiting reports sent\n", waiting.size());
    for (HeldReport& report : waiting) Send(report);
}

bool ServicesUp() { return g_servicesUp; }

size_t HeldReports() { return g_held.size(); }

void ReportFeatureSync(int kind, int line, const int* type) {
    HeldReport report;
    report.what = kind;
    report.line = line;
    report.hasType = type != nullptr;
    // The value is copied because the caller's pointer may be gone by the time a held report is
    // sent.
    report.type = type != nullptr ? *type : 0;
    SendOrHold(report);
}

void ReportActionUrl(int event, int line, const ActionUrlData& data) {
    HeldReport report;
    report.actionUrl = true;
    report.what = event;
    report.line = line;
    report.data = data;
    SendOrHold(report);
}

}  // namespace NS_DIVERT
