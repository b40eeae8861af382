/*
 * Answers the phone's network queries from one state that tests script through devtest. The
 * getters and setters take the same lock, so they may run on different threads, but two getter
 * calls in a row can see different states.
 */
#include <cstdio>
#include <cstring>
#include <mutex>

#include "devNetwork.h"
#include "device_internal.h"
#include "device_testing.h"

namespace {
// The initial values describe the healthy phone that a reset returns to, so a new field needs its
// initial value here.
struct NetState {
    bool ready = true;
    bool cable = true;
    bool conflict = false;
    int ipv4 = 0;
    int ipv6 = 0;
    std::string wanIP;
    unsigned char mac[6] = {0x00, 0x15, 0x65, 0x00, 0x00, 0x01};
};
std::mutex g_mu;
NetState g_state;
}  // namespace

int netIsNetworkReady() {
    std::lock_guard<std::mutex> lock(g_mu);
    return g_state.ready ? 1 : 0;
}

int netIsCableConnected() {
    std::lock_guard<std::mutex> lock(g_mu);
    return g_state.cable ? 1 : 0;
}

int netIsIPConflictting() {
    std::lock_guard<std::mutex> lock(g_mu);
    return g_state.conflict ? 1 : 0;
}

int netGetNetworkSta() {
    std::lock_guard<std::mutex> lock(g_mu);
    return g_state.ipv4;
}

int netGetIPv6Status() {
    std::lock_guard<std::mutex> lock(g_mu);
    return g_state.ipv6;
}

std::string netGetWanIP() {
    std::lock_guard<std::mutex> lock(g_mu);
    return g_state.wanIP;
}

std::string netGetMACText(char separator, int lowerCase) {
    // Copied under the lock and formatted after it, so all six bytes come from the same setMAC
    // call.
    unsigned char mac[6];
    {
        std::lock_guard<std::mutex> lock(g_mu);
        std::memcpy(mac, g_state.mac, sizeof mac);
    }
    const char* format = lowerCase ? "%02x" : "%02X";
    std::string text;
    for (int i = 0; i < 6; ++i) {
        // Two digits and the terminating zero.
        char group[3];
        std::snprintf(group, sizeof group, format, mac[i]);
        // The separator goes before every group but the first: ':' with the initial address gives
        // "00:15:65:00:00:01".
        if (i > 0) text += separator;
        text += group;
    }
    return text;
}

namespace devtest {
void setNetworkReady(bool ready) {
    std::lock_guard<std::mutex> lock(g_mu);
    g_state.ready = ready;
}
void setCableConnected(bool connected) {
    std::lock_guard<std::mutex> lock(g_mu);
    g_state.cable = connected;
}
void setIPConflict(bool conflict) {
    std::lock_guard<std::mutex> lock(g_mu);
    g_state.conflict = conflict;
}
void setNetworkStatus(int ipv4, int ipv6) {
    std::lock_guard<std::mutex> lock(g_mu);
    g_state.ipv4 = ipv4;
    g_state.ipv6 = ipv6;
}
void setWanIP(const std::string& ip) {
    std::lock_guard<std::mutex> lock(g_mu);
    g_state.wanIP = ip;
}
void setMAC(const unsigned char mac[6]) {
    std::lock_guard<std::mutex> lock(g_mu);
    // The size is taken from the field because the parameter, though written as an array, is a
    // pointer.
    std::memcpy(g_state.mac, mac, sizeof g_state.mac);
}
}  // namespace devtest

void devinternal::resetNetwork() {
    std::lock_guard<std::mutex> lock(g_mu);
    // Assigning a new NetState restores every field in one step under the lock.
    g_state = NetState();
}
