// Call-outs of the talk logic stand-in: recorded, answered as scripted.
#include "talkCallOut.h"

#include <mutex>

namespace {
std::mutex g_mu;
std::vector<talktest::CallOutCall> g_calls;
int g_result = 1;
}  // namespace

int talkLogic_CallOut(const std::string& number, const std::string& name, int account,
                      CallOut_Param* param) {
    std::lock_guard<std::mutex> lock(g_mu);
    g_calls.push_back({number, name, account, param != nullptr});
    return g_result;
}

namespace talktest {
std::vector<CallOutCall> callOuts() {
    std::lock_guard<std::mutex> lock(g_mu);
    return g_calls;
}
void setCallOutResult(int result) {
    std::lock_guard<std::mutex> lock(g_mu);
    g_result = result;
}
void clearCallOuts() {
    std::lock_guard<std::mutex> lock(g_mu);
    g_calls.clear();
}
}  // namespace talktest
