// The call-centre library's feature states and requests, as the feature keys
// see them: states scripted, requests recorded.
#include <mutex>
#include <string>
#include <vector>

#include "CallCenter.h"
#include "callcenter_testing.h"
#include "orl_recording.h"

namespace {

// Guards the variables below; each function takes it for one access and hands out copies.
std::mutex g_mu;
// Indexed by the Feature value, ACD 0 to EMERGENCY 4, so a further feature needs a longer array.
bool g_on[5] = {false, false, false, false, false};
int g_hoteling = 0;
int g_acdStatus = 0;
int g_acdType = 1;
int g_acdAccount = 0;
bool g_result = true;
std::vector<std::string> g_requests;

bool isOn(callcentertest::Feature feature) {
    std::lock_guard<std::mutex> lock(g_mu);
    return g_on[feature];
}

// Common path of the requests: the text is kept only while recording is on, but the scripted
// answer is returned either way.
bool request(const std::string& call) {
    std::lock_guard<std::mutex> lock(g_mu);
    if (orl::isRecording()) g_requests.push_back(call);
    return g_result;
}

// A null code becomes empty text, as std::string must not be built from null: null with call 7
// gives ",7", "42" with call 7 gives "42,7".
std::string args(const char* code, int callId) {
    return std::string(code ? code : "") + "," + std::to_string(callId);
}

}  // namespace

bool CallCenter_IsACDOn() { return isOn(callcentertest::ACD); }
bool CallCenter_IsHotelingOn() { return isOn(callcentertest::HOTELING); }
bool CallCenter_IsTraceOn() { return isOn(callcentertest::TRACE); }
bool CallCenter_IsDispCodeOn() { return isOn(callcentertest::DISP_CODE); }
bool CallCenter_IsEmergencyEscalationOn() { return isOn(callcentertest::EMERGENCY); }

int CallCenter_GetHotelingStatus() {
    std::lock_guard<std::mutex> lock(g_mu);
    return g_hoteling;
}

// Requests without arguments are recorded without parentheses, so a comparison must use the bare
// name.
bool CallCenter_Logout() { return request("CallCenter_Logout"); }
bool CallCenter_OriginatedTrace(int callId) {
    return request("CallCenter_OriginatedTrace(" + std::to_string(callId) + ")");
}
bool CallCenter_SendDispCode(const char* code, int callId) {
    return request("CallCenter_SendDispCode(" + args(code, callId) + ")");
}
bool CallCenter_EmergencyEscalation(const char* code, int callId) {
    return request("CallCenter_EmergencyEscalation(" + args(code, callId) + ")");
}

ACD_STATUS ACD_GetAcdStatus() {
    std::lock_guard<std::mutex> lock(g_mu);
    return g_acdStatus;
}
int Get_ACDType() {
    std::lock_guard<std::mutex> lock(g_mu);
    return g_acdType;
}
int ACD_GetAccountId() {
    std::lock_guard<std::mutex> lock(g_mu);
    return g_acdAccount;
}
bool ACD_ReqLogin() { return request("ACD_ReqLogin"); }
// Only the request is recorded; ACD_GetAcdStatus keeps its value until setAcdStatus or reset
// changes it.
bool ACD_ReqChangeACDStatus(ACD_ACTION action) {
    return request("ACD_ReqChangeACDStatus(" + std::to_string(action) + ")");
}

namespace callcentertest {
void setFeatureOn(Feature feature, bool on) {
    std::lock_guard<std::mutex> lock(g_mu);
    g_on[feature] = on;
}
void setHotelingStatus(int status) {
    std::lock_guard<std::mutex> lock(g_mu);
    g_hoteling = status;
}
void setAcdStatus(int status) {
    std::lock_guard<std::mutex> lock(g_mu);
    g_acdStatus = status;
}
void setAcdType(int type) {
    std::lock_guard<std::mutex> lock(g_mu);
    g_acdType = type;
}
void setAcdAccount(int account) {
    std::lock_guard<std::mutex> lock(g_mu);
    g_acdAccount = account;
}
// One answer serves every request, so it cannot differ between, say, a logout and a trace.
void setRequestResult(bool result) {
    std::lock_guard<std::mutex> lock(g_mu);
    g_result = result;
}
// The copy is made under the lock, so later requests do not alter the caller's list.
std::vector<std::string> requests() {
    std::lock_guard<std::mutex> lock(g_mu);
    return g_requests;
}
// Assigns the variables directly: the setters lock g_mu themselves, and a std::mutex cannot be
// locked twice by one thread. The values repeat the initializers above, so ACD type 1 must be kept
// the same in both places.
void reset() {
    std::lock_guard<std::mutex> lock(g_mu);
    for (bool& on : g_on) on = false;
    g_hoteling = 0;
    g_acdStatus = 0;
    g_acdType = 1;
    g_acdAccount = 0;
    g_result = true;
    g_requests.clear();
}
}  // namespace callcentertest
