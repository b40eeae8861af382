// What a test scripts of the Bluetooth stand-in and what it reads back.
// Thread-safe: the manager calls from its own thread, events are delivered
// from the library's thread.
#pragma once
#include <string>
#include <vector>

#include "btLib.h"

namespace bttest {

// One device the adapter knows or can find.
struct Device {
    std::string mac;
    std::string name;
    std::string alias;
    int type = BT_DEVICE_TYPE_HEADSET;
    bool paired = false;
    bool handsfree = false;  // offers 0x111E besides 0x1108
    bool known = true;       // listed by bt_iterate_devices
};

struct Call {
    std::string name;  // "bt_power", ...
    std::string arg;   // the address, number, name or value as text ("" for none)
};

// Back to the start: an adapter present, no device, every call succeeds,
// nothing recorded, no callback (events wait for the next bt_init), the
// event thread stopped.
void reset();
void setAdapterPresent(bool present);
void setAdapterProperty(const std::string& mac, const std::string& name);
void addDevice(const Device& device);
void setPaired(const std::string& mac, bool paired);
bool hasDevice(const std::string& mac);
// The next `times` calls of that function (0: every call) answer rc.
void setResult(const std::string& call, int rc, int times = 0);
// Whether the headset profile reports connected (bt_pf_hs_get_property).
void setHeadsetConnected(bool connected);

std::vector<Call> calls();
int callCount(const std::string& name);
void clearCalls();
// Calls made with a handle that was destroyed or never made.
int staleHandleCalls();
// The adapter handle last made (null after bt_destroy).
BT_INSTANCE adapter();

// Queues an event for the library's thread, which hands it to the callback.
void emit(BT_EVENT_ID event, const std::string& mac);
void emitPairChanged(const std::string& mac, bool paired);
void emitPropertyChanged(const BT_DEVICE_PROPERTY& property);
// Any bytes and length, as a faulty driver might deliver them.
void emitRaw(const std::vector<unsigned char>& bytes, int length);
// Waits (real time, bounded) until every queued event was delivered.
bool waitEventsDelivered(int timeoutMs = 5000);

}  // namespace bttest
