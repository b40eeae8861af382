// The Bluetooth headset: the manager on its own thread "bluetooththread",
// its device list, and the functions the UI calls. Requests are posted to
// that thread and answered at once (Bluetooth_SetEnable waits for it); the
// getters copy from the lists under the list lock on the caller's thread.
#pragma once
#include <list>
#include <string>

// Messages handled on "bluetooththread".
#define BT_DRIVER_EVENT 0x0A55
#define BT_RELOAD_SWITCH 0x0A59
#define BT_HEADSET_RING 0x0A5A
#define BT_SET_ENABLE 0x0A5B
#define BT_SCAN 0x0A5C
#define BT_ANSWER_PIN 0x0A5D
#define BT_CONNECT_DEVICE 0x0A5E
#define BT_DELETE_DEVICE 0x0A5F
#define BT_SET_DEVICE_NAME 0x0A60
#define BT_ADJUST_DEVICE_POS 0x0A61
#define BT_SET_AUTO_CONNECT 0x0A62
#define BT_CALL_OUT 0x0A63
#define BT_CALL_END 0x0A64
#define BT_CALL_ANSWER 0x0A65
#define BT_CALL_IN 0x0A66

// Broadcasts to the UI.
#define BT_HEADSET_STATE_CHANGED 0x0A56  // wParam 1: a headset is connected
#define BT_PIN_REQUEST 0x0A57
#define BT_OPERATION_RESULT 0x0A58  // wParam OPERATION_RESULT, lParam 1 success

// Messages to the GUI thread.
#define PHONE_MSG_EXP_KEY 0xA8006
#define PHONE_MSG_HEADSET_REDIAL 0x3002A
#define PHONE_MSG_HEADSET_CALL_END 0x3002B
// PHONE_MSG_EXP_KEY's wParam for the headset's answer button: a call
// exists and the voice goes through the headset, or not.
#define BT_KEY_HEADSET_IN_CALL 0x2000085
#define BT_KEY_HEADSET_ANSWER 0x2000084

#define BT_MAC_LEN 18

// Connection state of one device.
enum BT_STATE {
    BT_STATE_INIT = 0,
    BT_STATE_PAIRING = 1,
    BT_STATE_ANSWER_PIN = 2,
    BT_STATE_PAIRED = 3,
    BT_STATE_CONNECTED = 4,
    BT_STATE_CONNECTING = 5,
    BT_STATE_DISCONNECT = 6,
};

// State of the adapter.
enum DEVICE_STATE {
    DEVICE_STATE_NONE = 0,
    DEVICE_STATE_READY = 1,
    DEVICE_STATE_OFF = 2,
    DEVICE_STATE_SCANNING = 3,
};

// wParam of BT_OPERATION_RESULT.
enum OPERATION_RESULT {
    OPERATION_LIST_CHANGED = 1,
    OPERATION_CONNECT_FAILED = 2,
    OPERATION_SCAN_FAILED = 3,
    OPERATION_DISCONNECT_FAILED = 4,
};

// One device as the UI sees it.
struct DeviceInfo {
    std::string strName;  // the alias when it has one, else the name
    char szMac[BT_MAC_LEN];
    int eType;   // 5 headset, 0 none reported
    int eState;  // BT_STATE
    bool bAutoConnect;

    DeviceInfo();
    DeviceInfo(const DeviceInfo& other);
    DeviceInfo& operator=(const DeviceInfo& other);
    void Reset();
    // Sets the address, cut to 17 characters.
    void SetMac(const char* mac);
};

int Bluetooth_Init();
// Stops the manager's thread before the services it calls (the
// configuration, Sundry's status list) go: a device list still waiting for
// its save is written, the adapter is released and the thread is joined.
// Requests made later are dropped. 1 when it stopped the thread, 0 when the
// thread was not running (called again, or without Bluetooth_Init).
int Bluetooth_Final();
int Bluetooth_SetEnable(bool on);
bool Bluetooth_IsEnable();
int Bluetooth_GetDeviceState();
bool Bluetooth_IsConnected();
int Bluetooth_StartScanDevice();
int Bluetooth_StopScanDevice();
int Bluetooth_ConnectDevice(const char* address);
int Bluetooth_DisconnectDevice(const char* address);
int Bluetooth_AnswerPin(const char* address, const char* pin);
int Bluetooth_DeleteDevice(const char* address);
int Bluetooth_SetDeviceName(const char* name);
int Bluetooth_AdjustDevicePos(const char* address, bool up);
int Bluetooth_SetAutoConnect(const char* address, bool on);
int Bluetooth_HSPlayRing();
int Bluetooth_HSStopRing();
int Bluetooth_Callout(const char* number);
int Bluetooth_CallIn(const char* number);
int Bluetooth_AnswerCall();
int Bluetooth_EndCall();
int Bluetooth_GetDeviceList(std::list<DeviceInfo>& out);
int Bluetooth_GetScanedDeviceList(std::list<DeviceInfo>& out);
bool Bluetooth_GetBluetoothInfoByMac(const char* address, DeviceInfo* out);
bool Bluetooth_GetDeviceInfo(DeviceInfo& out);
