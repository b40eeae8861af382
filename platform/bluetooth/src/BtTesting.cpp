// The test side of the stand-in.
#include "BtState.h"

namespace bttest {

// Puts the scripted state back to its defaults, so that no script, recorded call or callback
// carries over. stopEvents runs before s.lock is taken; the fields are then cleared under the
// lock.
void reset() {
    btstub::State& s = btstub::state();
    btstub::stopEvents(s);
    std::lock_guard<std::mutex> guard(s.lock);
    s.present = true;
    s.adapterMac = "00:15:65:00:00:01";
    s.adapterName = "phone";
    s.handle = nullptr;
    s.devices.clear();
    s.profiles.clear();
    s.results.clear();
    s.calls.clear();
    s.staleCalls = 0;
    s.headsetConnected = false;
    s.callback = nullptr;
}

// Declares s and guard in the calling function, so the lock is held until that function returns,
// copying of a return value included. std::mutex is not recursive: a function using this must not
// call another that does.
#define BT_TEST_LOCKED                  \
    btstub::State& s = btstub::state(); \
    std::lock_guard<std::mutex> guard(s.lock);

void setAdapterPresent(bool present) {
    BT_TEST_LOCKED
    s.present = present;
}

void setAdapterProperty(const std::string& mac, const std::string& name) {
    BT_TEST_LOCKED
    s.adapterMac = mac;
    s.adapterName = name;
}

void addDevice(const Device& device) {
    BT_TEST_LOCKED
    s.devices.push_back(device);
}

// An unknown address changes nothing; if several entries share the address, all of them change.
void setPaired(const std::string& mac, bool paired) {
    BT_TEST_LOCKED
    for (Device& d : s.devices) {
        if (d.mac == mac) d.paired = paired;
    }
}

bool hasDevice(const std::string& mac) {
    BT_TEST_LOCKED
    for (const Device& d : s.devices) {
        if (d.mac == mac) return true;
    }
    return false;
}

// Replaces an earlier script for the same call, including its times.
void setResult(const std::string& call, int rc, int times) {
    BT_TEST_LOCKED
    s.results[call] = btstub::Scripted{rc, times};
}

void setHeadsetConnected(bool connected) {
    BT_TEST_LOCKED
    s.headsetConnected = connected;
}

std::vector<Call> calls() {
    BT_TEST_LOCKED
    return s.calls;
}

int callCount(const std::string& name) {
    BT_TEST_LOCKED
    int n = 0;
    for (const Call& c : s.calls) n += c.name == name;
    return n;
}

void clearCalls() {
    BT_TEST_LOCKED
    s.calls.clear();
}

int staleHandleCalls() {
    BT_TEST_LOCKED
    return s.staleCalls;
}

BT_INSTANCE adapter() {
    BT_TEST_LOCKED
    return s.handle;
}

}  // namespace bttest
