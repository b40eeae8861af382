// The key-binding registry of the talk logic stand-in: what a test bound.
#include <map>
#include <mutex>

#include "ProkeyBindManager.h"
#include "orl_recording.h"

namespace {
std::mutex g_mu;
std::map<const void*, CBaseSession*> g_binds;
// Keys handed to DeleteBindByProkey while recording was on, in call order; a repeated or unbound
// key is listed as well.
std::vector<const void*> g_deleted;
}  // namespace

CProkeyBindManager* CProkeyBindManager::GetInstance() {
    static CProkeyBindManager manager;
    return &manager;
}

// Null means no bind. The registry keeps the raw session pointer and never frees it.
CBaseSession* CProkeyBindManager::GetSessionByProkey(CProkeyBindSession* key) {
    std::lock_guard<std::mutex> lock(g_mu);
    auto it = g_binds.find(key);
    return it == g_binds.end() ? nullptr : it->second;
}

void CProkeyBindManager::DeleteBindByProkey(CProkeyBindSession* key) {
    std::lock_guard<std::mutex> lock(g_mu);
    g_binds.erase(key);
    // The erase above happens whether or not recording is on; only this log entry depends on it.
    if (orl::isRecording()) g_deleted.push_back(key);
}

namespace talktest {
void bindProkey(CProkeyBindSession* key, CBaseSession* session) {
    std::lock_guard<std::mutex> lock(g_mu);
    // Binding a key again replaces its earlier session.
    g_binds[key] = session;
}
std::vector<const void*> deletedBinds() {
    std::lock_guard<std::mutex> lock(g_mu);
    return g_deleted;
}
void resetBinds() {
    std::lock_guard<std::mutex> lock(g_mu);
    g_binds.clear();
    g_deleted.clear();
}
}  // namespace talktest
