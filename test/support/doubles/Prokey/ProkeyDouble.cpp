/*
 * Stands in for the programmable-key library: light refreshes and relabelling are only logged, and
 * the expansion modules are a kind and a count that tests set. g_mu guards the two logs, while the
 * count is read through the shared helper without that lock.
 */
#include "ProkeyDouble.h"

#include <mutex>

std::atomic<PROKEY_MODULE_TYPE> CEXPHelper::m_eCurrentEXPType{PMT_NONE};

namespace {
std::mutex g_mu;
std::vector<std::string> g_calls;
std::vector<int> g_accounts;

void record(const char* name) {
    std::lock_guard<std::mutex> lock(g_mu);
    g_calls.push_back(name);
}
}  // namespace

CEXPHelper::CEXPHelper()
    : m_iEXPModuleNum(0), m_iEXPHandle(-1), m_iInsertTimer(1500), m_scanThread(0), m_bStopScan(false) {}

CEXPHelper::~CEXPHelper() {}

int CEXPHelper::GetEXPModuleNum() { return m_iEXPModuleNum.load(); }

// Called through the library's symbol, so a test linking the real helper
// sets the real helper's count.
void CEXPHelper::SetEXPModuleNum(int count) { m_iEXPModuleNum.store(count); }

// One helper for the whole process, made on first use; callers must not delete it.
CEXPHelper* GetEXPHelperInstance() {
    static CEXPHelper helper;
    return &helper;
}

int prokey_GetEXPNum() { return GetEXPHelperInstance()->GetEXPModuleNum(); }

void prokey_UpdateDNDLight() { record("prokey_UpdateDNDLight"); }
void prokey_UpdateFWDLight() { record("prokey_UpdateFWDLight"); }
void prokey_UpDataCustomFWDLight() { record("prokey_UpDataCustomFWDLight"); }

// Logs the name in calls() and the account in relabelledAccounts(), one entry each. The second
// lock is taken after record has let go of the same mutex.
bool prokey_UpdateStatusByDNDOrFWDChanged(int account) {
    record("prokey_UpdateStatusByDNDOrFWDChanged");
    std::lock_guard<std::mutex> lock(g_mu);
    g_accounts.push_back(account);
    return true;
}

namespace prokey_double {

// Kind and count are stored one after the other. Readers such as prokey_GetEXPNum do not take
// g_mu, so set both before starting the code that reads them.
void setEXP(PROKEY_MODULE_TYPE type, int count) {
    std::lock_guard<std::mutex> lock(g_mu);
    CEXPHelper::m_eCurrentEXPType = type;
    GetEXPHelperInstance()->SetEXPModuleNum(count);
}

std::vector<std::string> calls() {
    std::lock_guard<std::mutex> lock(g_mu);
    return g_calls;
}

std::vector<int> relabelledAccounts() {
    std::lock_guard<std::mutex> lock(g_mu);
    return g_accounts;
}

void reset() {
    std::lock_guard<std::mutex> lock(g_mu);
    CEXPHelper::m_eCurrentEXPType = PMT_NONE;
    GetEXPHelperInstance()->SetEXPModuleNum(0);
    g_calls.clear();
    g_accounts.clear();
}

}  // namespace prokey_double
