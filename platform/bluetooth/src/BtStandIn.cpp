// The library's calls over the scripted device table.
#include <cstring>
#include <map>
#include <mutex>
#include <set>

#include "BtState.h"
#include "bluetooth_testing.h"
#include "orl_recording.h"

namespace btstub {

// Built on first use and shared by all calls. At program exit its destructor stops the event
// thread.
State& state() {
    static State s;
    return s;
}

namespace {

// Records the call and gives its scripted answer (0 when none).
// Recorded only while recording is on (tests): the running phone calls for days.
int called(State& s, const char* name, const std::string& arg = std::string()) {
    if (orl::isRecording()) s.calls.push_back(bttest::Call{name, arg});
    auto it = s.results.find(name);
    if (it == s.results.end()) return 0;
    // Copied out first, since the erase below destroys the entry.
    const int rc = it->second.rc;
    // With times 2 the scripted answer is given twice, then the entry goes and calls succeed
    // again. With times 0 the count is never touched and the answer stays.
    if (it->second.times > 0 && --it->second.times == 0) s.results.erase(it);
    return rc;
}

// A call on a handle that is not the live adapter.
bool stale(State& s, BT_INSTANCE adapter) {
    // A null handle counts as stale even when no adapter is live, although the two would compare
    // equal.
    if (adapter != nullptr && adapter == s.handle) return false;
    ++s.staleCalls;
    return true;
}

// The pointer leads into s.devices, so it is good only while s.lock is held and the table is
// unchanged.
bttest::Device* find(State& s, const char* mac) {
    if (!mac) return nullptr;
    for (bttest::Device& d : s.devices) {
        if (d.mac == mac) return &d;
    }
    return nullptr;
}

// Clearing first and copying one byte less than each field keeps every text terminated. A name of
// 70 characters, for example, is cut to 63.
void fill(BT_DEVICE_PROPERTY* out, const std::string& mac, const std::string& name,
          const std::string& alias, bool paired) {
    std::memset(out, 0, sizeof *out);
    std::strncpy(out->bt_mac, mac.c_str(), sizeof out->bt_mac - 1);
    std::strncpy(out->name, name.c_str(), sizeof out->name - 1);
    std::strncpy(out->alias, alias.c_str(), sizeof out->alias - 1);
    out->paired = paired ? 1 : 0;
}

// A null argument is recorded as visible text, because a std::string must not be built from a null
// pointer.
std::string text(const char* value) { return value ? value : "(null)"; }

}  // namespace
}  // namespace btstub

using btstub::State;
using btstub::state;

int bt_init(const BT_INIT_PARAM* setup) {
    State& s = state();
    std::lock_guard<std::mutex> guard(s.lock);
    const int rc = btstub::called(s, "bt_init");
    // A scripted failure leaves the earlier callback in place and starts nothing. On success,
    // events queued before this call begin to flow.
    if (rc == 0 && setup) {
        s.callback = setup->callback;
        btstub::startEvents(s);
    }
    return rc;
}

BT_INSTANCE bt_create_singleton(int flag) {
    State& s = state();
    std::lock_guard<std::mutex> guard(s.lock);
    const int rc = btstub::called(s, "bt_create_singleton", std::to_string(flag));
    // A refused attempt leaves the current handle as it was.
    if (rc != 0 || !s.present) return nullptr;
    // Successive adapters alternate between two addresses, so a handle kept from just before a
    // destroy and a new create differs from the live one and is noticed by stale(). The one after
    // that has the first address again.
    s.handle = &s.adapterObject[s.generation++ % 2];
    return s.handle;
}

// Opens a function that takes an adapter. It declares s, guard and rc in the function's own scope,
// so the lock lasts until the return, and it relies on a parameter called adapter. The call is
// recorded and uses up a scripted answer before the handle is checked, so stale calls show in the
// record as well.
#define BT_ADAPTER_CALL(name, arg)               \
    State& s = state();                          \
    std::lock_guard<std::mutex> guard(s.lock);   \
    const int rc = btstub::called(s, name, arg); \
    if (btstub::stale(s, adapter)) return -1;

int bt_power(BT_INSTANCE adapter, int on) {
    BT_ADAPTER_CALL("bt_power", std::to_string(on));
    return rc;
}

int bt_destroy(BT_INSTANCE adapter) {
    BT_ADAPTER_CALL("bt_destroy", "");
    // The handle is dropped even when a failure is scripted, so later calls with it count as
    // stale.
    s.handle = nullptr;
    return rc;
}

int bt_scan_device(BT_INSTANCE adapter) {
    BT_ADAPTER_CALL("bt_scan_device", "");
    return rc;
}

int bt_scan_device_stop(BT_INSTANCE adapter) {
    BT_ADAPTER_CALL("bt_scan_device_stop", "");
    return rc;
}

int bt_dev_get_type(BT_INSTANCE adapter, const char* mac) {
    BT_ADAPTER_CALL("bt_dev_get_type", btstub::text(mac));
    (void)rc;
    const bttest::Device* d = btstub::find(s, mac);
    // The scripted result is used up but has no effect here: the answer comes from the device
    // table.
    return d ? d->type : BT_DEVICE_TYPE_UNKNOWN;
}

int bt_dev_get_property(BT_INSTANCE adapter, const char* mac, BT_DEVICE_PROPERTY* property) {
    BT_ADAPTER_CALL("bt_dev_get_property", btstub::text(mac));
    const bttest::Device* d = btstub::find(s, mac);
    // Any scripted failure comes out as -1, whatever its number, and so does an unknown device.
    // The caller's record is then left untouched.
    if (rc != 0 || !d || !property) return -1;
    btstub::fill(property, d->mac, d->name, d->alias, d->paired);
    return 0;
}

int bt_get_property(BT_INSTANCE adapter, BT_DEVICE_PROPERTY* property) {
    BT_ADAPTER_CALL("bt_get_property", "");
    if (rc != 0 || !property) return -1;
    btstub::fill(property, s.adapterMac, s.adapterName, "", false);
    return 0;
}

int bt_iterate_devices(BT_INSTANCE adapter, void* cursor, void** next,
                       BT_DEVICE_PROPERTY* property) {
    BT_ADAPTER_CALL("bt_iterate_devices", "");
    // The cursor is the 1-based place of the device it names.
    std::vector<const bttest::Device*> known;
    for (const bttest::Device& d : s.devices) {
        if (d.known) known.push_back(&d);
    }
    // With three known devices, a null cursor gives the first and sets next to 2, cursor 2 gives
    // the second and next 3, and cursor 3 gives the third and next null. The cursor is a position,
    // so removing a device during a walk shifts the rest: after the first is removed, cursor 2
    // skips the former second.
    const size_t at = reinterpret_cast<uintptr_t>(cursor);
    // Cleared before the checks, so a walk that fails also ends.
    if (next) *next = nullptr;
    if (rc != 0 || !property || known.empty() || at >= known.size() + 1) return -1;
    const size_t index = at == 0 ? 0 : at - 1;
    if (index >= known.size()) return -1;
    const bttest::Device* d = known[index];
    btstub::fill(property, d->mac, d->name, d->alias, d->paired);
    if (next && index + 1 < known.size()) *next = reinterpret_cast<void*>(index + 2);
    return 0;
}

int bt_remove_device(BT_INSTANCE adapter, const char* mac) {
    BT_ADAPTER_CALL("bt_remove_device", btstub::text(mac));
    if (rc != 0) return rc;
    for (auto it = s.devices.begin(); it != s.devices.end(); ++it) {
        if (mac && it->mac == mac) {
            s.devices.erase(it);
            // The erase makes the iterator invalid, so the loop must end here.
            break;
        }
    }
    // Removing an address that is not in the table also succeeds.
    return 0;
}

int bt_create_paired_device(BT_INSTANCE adapter, const char* mac) {
    BT_ADAPTER_CALL("bt_create_paired_device", btstub::text(mac));
    // Only the request is recorded; the device's paired flag does not change here. A test reports
    // the outcome through setPaired and emitPairChanged.
    return rc;
}

int bt_answer_pin(BT_INSTANCE adapter, const char* pin) {
    BT_ADAPTER_CALL("bt_answer_pin", btstub::text(pin));
    return rc;
}

int bt_answer_confirmation(BT_INSTANCE adapter, int accept) {
    BT_ADAPTER_CALL("bt_answer_confirmation", std::to_string(accept));
    return rc;
}

int bt_answer_authorize(BT_INSTANCE adapter, int accept) {
    BT_ADAPTER_CALL("bt_answer_authorize", std::to_string(accept));
    return rc;
}

int bt_dev_search_service(BT_INSTANCE adapter, const char* mac, int service) {
    BT_ADAPTER_CALL("bt_dev_search_service", btstub::text(mac));
    (void)rc;
    const bttest::Device* d = btstub::find(s, mac);
    if (!d) return 0;
    // Each device in the table offers the headset service; handsfree depends on its flag, and
    // other services answer 0.
    return service == BT_HEADSET_SVCLASS_ID || (service == BT_HANDSFREE_SVCLASS_ID && d->handsfree);
}

int bt_dev_set_profile(BT_INSTANCE adapter, const char* mac, int service) {
    BT_ADAPTER_CALL("bt_dev_set_profile", btstub::text(mac) + "/" + std::to_string(service));
    // The set holds address and service together, so binding twice leaves one entry. The address
    // need not be in the device table, and bt_remove_device does not clear the binding.
    if (rc == 0 && mac) s.profiles.insert(std::make_pair(std::string(mac), service));
    return rc;
}

int bt_dev_unset_profile(BT_INSTANCE adapter, const char* mac, int service) {
    BT_ADAPTER_CALL("bt_dev_unset_profile", btstub::text(mac) + "/" + std::to_string(service));
    // Unbinding something that was never bound is no error.
    if (rc == 0 && mac) s.profiles.erase(std::make_pair(std::string(mac), service));
    return rc;
}

int bt_dev_is_set_profile(BT_INSTANCE adapter, const char* mac, int service) {
    BT_ADAPTER_CALL("bt_dev_is_set_profile", btstub::text(mac) + "/" + std::to_string(service));
    (void)rc;
    // mac is tested first because the key builds a std::string from it.
    return mac && s.profiles.count(std::make_pair(std::string(mac), service)) ? 1 : 0;
}

// The whole body of a headset call, return included. These calls take no adapter, so there is no
// handle to check.
#define BT_PROFILE_CALL(name, arg)             \
    State& s = state();                        \
    std::lock_guard<std::mutex> guard(s.lock); \
    return btstub::called(s, name, arg);

int bt_pf_hs_connect() { BT_PROFILE_CALL("bt_pf_hs_connect", ""); }
int bt_pf_hs_disconnect() { BT_PROFILE_CALL("bt_pf_hs_disconnect", ""); }
int bt_pf_hs_ring(int on) { BT_PROFILE_CALL("bt_pf_hs_ring", std::to_string(on)); }
int bt_pf_hs_call_out(const char* number) {
    BT_PROFILE_CALL("bt_pf_hs_call_out", btstub::text(number));
}
int bt_pf_hs_call_in(const char* number) {
    BT_PROFILE_CALL("bt_pf_hs_call_in", btstub::text(number));
}
int bt_pf_hs_call_end() { BT_PROFILE_CALL("bt_pf_hs_call_end", ""); }
int bt_pf_hs_call_ans() { BT_PROFILE_CALL("bt_pf_hs_call_ans", ""); }

int bt_pf_hs_get_property(BT_HS_PROPERTY* property) {
    State& s = state();
    std::lock_guard<std::mutex> guard(s.lock);
    const int rc = btstub::called(s, "bt_pf_hs_get_property");
    if (rc != 0 || !property) return -1;
    // Only connected is scripted; both gains read as 0.
    std::memset(property, 0, sizeof *property);
    property->connected = s.headsetConnected ? 1 : 0;
    return 0;
}

int bt_set_name(BT_INSTANCE adapter, const char* name) {
    BT_ADAPTER_CALL("bt_set_name", btstub::text(name));
    // The new name is only recorded: bt_get_property goes on answering the name held in the state.
    return rc;
}
