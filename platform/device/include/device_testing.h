// What the device stand-in recorded, and the answers a test scripts.
// Thread-safe: the watchdog is fed from its own thread.
#pragma once
#include <string>
#include <utility>
#include <vector>

namespace devtest {

// Everything back to a healthy phone: network ready, cable in, no conflict,
// state codes 0, no WAN address, MAC 00:15:65:00:00:01, nothing recorded.
void reset();

std::vector<int> ledWrites();
std::vector<int> backlightLevels();

void setNetworkReady(bool ready);
void setCableConnected(bool connected);
void setIPConflict(bool conflict);
void setNetworkStatus(int ipv4, int ipv6);
void setWanIP(const std::string& ip);
// Six bytes of the MAC address.
void setMAC(const unsigned char mac[6]);

struct WatchdogCall {
    bool close;    // close_watch_dog
    int interval;  // feed_watch_dog
};
std::vector<WatchdogCall> watchdogCalls();

struct KeyCall {
    int key;
    bool pressed;
};
std::vector<KeyCall> injectedKeys();
// The last argument of inputHook_EnableHook, -1 before any call.
int hookEnabled();

}  // namespace devtest
