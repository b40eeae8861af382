/*
 * Answers the keyguard and shared-line calls from scripted values, all behind one mutex. Tests set
 * the answers beforehand and read back the accounts asked for, which pile up until reset.
 */
#include <mutex>

#include "KeyGuardModules.h"
#include "SCAStatus.h"
#include "keygate_testing.h"

namespace {
std::mutex g_mu;
bool g_allowed = true;
int g_scaAnswer = 0;
std::vector<int> g_shown;
}  // namespace

bool keyGuard_IsEnableModuld(int module, int subModule) {
    std::lock_guard<std::mutex> lock(g_mu);
    // Both arguments are ignored: one flag answers for every module.
    return g_allowed;
}

int bsSCA_ShowSCAStatus(int account) {
    std::lock_guard<std::mutex> lock(g_mu);
    // Kept whatever the scripted answer is, so a 0 still leaves its account in the list.
    g_shown.push_back(account);
    return g_scaAnswer;
}

namespace keygatetest {
void reset() {
    std::lock_guard<std::mutex> lock(g_mu);
    g_allowed = true;
    g_scaAnswer = 0;
    g_shown.clear();
}
void setKeysAllowed(bool allowed) {
    std::lock_guard<std::mutex> lock(g_mu);
    g_allowed = allowed;
}
void setSCAAnswer(int answer) {
    std::lock_guard<std::mutex> lock(g_mu);
    g_scaAnswer = answer;
}
std::vector<int> scaShown() {
    std::lock_guard<std::mutex> lock(g_mu);
    return g_shown;
}
}  // namespace keygatetest
