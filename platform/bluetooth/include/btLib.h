// The Bluetooth library: one adapter (the dongle), discovery, pairing with a
// PIN and the headset profile. Calls answer 0 for success, a negative value
// for failure, unless said otherwise. Events come through the callback given
// to bt_init, on the library's own thread.
#pragma once
#include <cstddef>
#include <cstdint>

#define BT_MAC_TEXT_LEN 18  // "00:11:22:33:44:55" and its NUL
#define BT_NAME_TEXT_LEN 64
#define BT_MSG_SIZE 460

// Service classes (Bluetooth assigned numbers).
#define BT_HEADSET_SVCLASS_ID 0x1108
#define BT_HANDSFREE_SVCLASS_ID 0x111E

typedef void* BT_INSTANCE;

// Device types the library reports.
enum BT_DEVICE_TYPE { BT_DEVICE_TYPE_UNKNOWN = 0, BT_DEVICE_TYPE_HEADSET = 5 };

// Event ids of BT_MSG.
enum BT_EVENT_ID : uint32_t {
    BT_ADAPTER_ADDED = 0x10000,
    BT_ADAPTER_REMOVED = 0x10001,
    BT_FOUND_DEV = 0x20002,
    BT_CREATE_DEV = 0x20003,
    BT_REQ_PIN = 0x20004,
    BT_PIN_CONFIRM = 0x20005,
    BT_PAIR_CANCEL = 0x20006,
    BT_AUTHORIZE = 0x20007,
    BT_DEV_DISCONNECT_REQUESTED = 0x30001,
    BT_DEV_PROPERTY_CHANGED = 0x30002,
    BT_FOUND_DEV_DISAPPEARED = 0x30003,
    BT_DEV_PAIR_CHANGED = 0x30004,
    BT_PF_HS_DISCONNECTED = 0x40001,
    BT_PF_HS_ANSWER_REQUEST = 0x40002,
    BT_PF_HS_CALL_TERMINATED = 0x40003,
    BT_PF_HS_SPK_GAIN = 0x40004,
    BT_PF_HS_MIC_GAIN = 0x40005,
    BT_PF_HS_CONNECTED = 0x40006,
    BT_PF_HS_CALL_REDIAL = 0x40007,
    BT_PF_HS_CALL_ANSWER = 0x40008,
};

// A device's (or the adapter's own) properties. Texts are NUL-terminated
// within their fields when the library writes them.
struct BT_DEVICE_PROPERTY {
    char bt_mac[BT_MAC_TEXT_LEN];
    char name[BT_NAME_TEXT_LEN];
    char alias[BT_NAME_TEXT_LEN];
    int32_t paired;
};
static_assert(sizeof(BT_DEVICE_PROPERTY) == 152, "fixed layout");

// The headset profile's properties.
struct BT_HS_PROPERTY {
    int32_t connected;
    int32_t spk_gain;
    int32_t mic_gain;
};
static_assert(sizeof(BT_HS_PROPERTY) == 12, "fixed layout");

// One driver event as the callback delivers it: the adapter it comes from
// (a pointer-sized field), the event id, then the event's data: a device
// address text for device events; for BT_DEV_PAIR_CHANGED an int32 (non-zero
// paired) then the address; for BT_DEV_PROPERTY_CHANGED a BT_DEVICE_PROPERTY.
#pragma pack(push, 4)
struct BT_MSG {
    BT_INSTANCE bt_instance;
    uint32_t event;
    unsigned char data[BT_MSG_SIZE - sizeof(void*) - sizeof(uint32_t)];
};
#pragma pack(pop)
static_assert(sizeof(BT_MSG) == BT_MSG_SIZE, "fixed layout");

// The callback gets the record and its length in bytes.
typedef void (*BT_EVENT_CALLBACK)(const void* record, int length);

// bt_init's set-up: the callback, then two numbers of the library's own.
struct BT_INIT_PARAM {
    BT_EVENT_CALLBACK callback;
    intptr_t param1;
    intptr_t param2;
};
static_assert(sizeof(BT_INIT_PARAM) == 3 * sizeof(void*), "three words");

int bt_init(const BT_INIT_PARAM* setup);
// The adapter, or null when there is none.
BT_INSTANCE bt_create_singleton(int flag);
int bt_power(BT_INSTANCE adapter, int on);
int bt_destroy(BT_INSTANCE adapter);
int bt_scan_device(BT_INSTANCE adapter);
int bt_scan_device_stop(BT_INSTANCE adapter);
// The device's BT_DEVICE_TYPE (0 for an unknown device).
int bt_dev_get_type(BT_INSTANCE adapter, const char* mac);
int bt_dev_get_property(BT_INSTANCE adapter, const char* mac, BT_DEVICE_PROPERTY* property);
int bt_get_property(BT_INSTANCE adapter, BT_DEVICE_PROPERTY* property);
// Walks the devices the adapter knows: a null cursor starts, *next is the
// cursor of the following step, null after the last device.
int bt_iterate_devices(BT_INSTANCE adapter, void* cursor, void** next,
                       BT_DEVICE_PROPERTY* property);
int bt_remove_device(BT_INSTANCE adapter, const char* mac);
int bt_create_paired_device(BT_INSTANCE adapter, const char* mac);
int bt_answer_pin(BT_INSTANCE adapter, const char* pin);
int bt_answer_confirmation(BT_INSTANCE adapter, int accept);
int bt_answer_authorize(BT_INSTANCE adapter, int accept);
// 1 when the device offers the service class, else 0.
int bt_dev_search_service(BT_INSTANCE adapter, const char* mac, int service);
int bt_dev_set_profile(BT_INSTANCE adapter, const char* mac, int service);
int bt_dev_unset_profile(BT_INSTANCE adapter, const char* mac, int service);
// 1 when the profile is bound for the device, else 0.
int bt_dev_is_set_profile(BT_INSTANCE adapter, const char* mac, int service);
int bt_pf_hs_connect();
int bt_pf_hs_disconnect();
int bt_pf_hs_get_property(BT_HS_PROPERTY* property);
int bt_pf_hs_ring(int on);
int bt_pf_hs_call_out(const char* number);
int bt_pf_hs_call_in(const char* number);
int bt_pf_hs_call_end();
int bt_pf_hs_call_ans();
int bt_set_name(BT_INSTANCE adapter, const char* name);
