// The exported Bluetooth_ functions: requests are posted to
// "bluetooththread", the getters copy under the list lock.
#include <cstring>

#include "BlueToothManager.h"

namespace {

CBlueToothManager& manager() { return CBlueToothManager::GetInstance(); }

// Asked for anew with each message, so no handle is kept here across a Bluetooth_Final and a later
// Bluetooth_Init.
msgThread thread() { return manager().GetThreadHandle(); }

// A text with its terminating NUL.
int postText(UINT msg, WPARAM wParam, const char* text) {
    // The length counts the NUL: "200" goes out as 4 bytes and an empty text as 1, so the receiver
    // can read the block as a C string.
    return msgPostMsgToThreadEx(thread(), msg, wParam, 0, static_cast<int>(std::strlen(text) + 1),
                                text)
               ? 1
               : 0;
}

// A request about a text: 0 and nothing posted for a null text.
int postRequest(UINT msg, WPARAM wParam, const char* text) {
    if (!text) return 0;
    // The outcome of the post is not passed on: the 1 says that there was a text to post. What
    // became of the request arrives later, as a broadcast such as BT_OPERATION_RESULT.
    postText(msg, wParam, text);
    return 1;
}

}  // namespace

int Bluetooth_Init() {
    return ORL_MsgQueueHelper::chProcessLocal::GetInstance().LaunchLocalThread(&manager()) ? 1 : 0;
}

int Bluetooth_Final() {
    ORL_MsgQueueHelper::chProcessLocal& threads = ORL_MsgQueueHelper::chProcessLocal::GetInstance();
    return threads.ShutdownLocalThread(&manager()) ? 1 : 0;
}

int Bluetooth_SetEnable(bool on) {
    // Sent, not posted: the caller waits until the manager's thread has handled the switch and
    // gets its answer, so Bluetooth_IsEnable already tells the new state on return.
    return static_cast<int>(msgSendMsgToThread(thread(), BT_SET_ENABLE, on ? 1 : 0, 0));
}

bool Bluetooth_IsEnable() { return manager().IsEnable(); }

int Bluetooth_GetDeviceState() { return manager().GetDeviceState(); }

bool Bluetooth_IsConnected() { return manager().HasConnectedDevice(); }

int Bluetooth_StartScanDevice() {
    msgPostMsgToThread(thread(), BT_SCAN, 1, 0);
    return 1;
}

int Bluetooth_StopScanDevice() {
    msgPostMsgToThread(thread(), BT_SCAN, 0, 0);
    return 1;
}

int Bluetooth_ConnectDevice(const char* address) {
    // Connect and disconnect share one message; wParam 1 connects, 0 disconnects.
    return postRequest(BT_CONNECT_DEVICE, 1, address);
}

int Bluetooth_DisconnectDevice(const char* address) {
    return postRequest(BT_CONNECT_DEVICE, 0, address);
}

int Bluetooth_AnswerPin(const char* address, const char* pin) {
    if (!address || !pin) return 0;
    // Both texts travel in one block, as in "00:11:22:33:44:0A&8642". An empty PIN is let through
    // and leaves the text ending in "&"; the manager takes that as a refusal.
    const std::string text = std::string(address) + "&" + pin;
    postText(BT_ANSWER_PIN, 0, text.c_str());
    return 1;
}

int Bluetooth_DeleteDevice(const char* address) {
    // A null address is a request of its own here: the message goes out without a text and deletes
    // every device.
    if (address) {
        postText(BT_DELETE_DEVICE, 0, address);
    } else {
        msgPostMsgToThread(thread(), BT_DELETE_DEVICE, 0, 0);
    }
    return 1;
}

int Bluetooth_SetDeviceName(const char* name) { return postRequest(BT_SET_DEVICE_NAME, 0, name); }

int Bluetooth_AdjustDevicePos(const char* address, bool up) {
    return postRequest(BT_ADJUST_DEVICE_POS, up ? 1 : 0, address);
}

int Bluetooth_SetAutoConnect(const char* address, bool on) {
    if (!address) return 0;
    // Returns the outcome of the post, where postRequest would give 1 for a text that is not null.
    return postText(BT_SET_AUTO_CONNECT, on ? 1 : 0, address);
}

int Bluetooth_HSPlayRing() { return msgPostMsgToThread(thread(), BT_HEADSET_RING, 1, 0) ? 1 : 0; }

int Bluetooth_HSStopRing() { return msgPostMsgToThread(thread(), BT_HEADSET_RING, 0, 0) ? 1 : 0; }

int Bluetooth_Callout(const char* number) { return postRequest(BT_CALL_OUT, 0, number); }

int Bluetooth_CallIn(const char* number) { return postRequest(BT_CALL_IN, 0, number); }

int Bluetooth_AnswerCall() {
    msgPostMsgToThread(thread(), BT_CALL_ANSWER, 0, 0);
    return 1;
}

int Bluetooth_EndCall() {
    msgPostMsgToThread(thread(), BT_CALL_END, 0, 0);
    return 1;
}

// The entries are appended; what the caller's list already holds stays in front.
int Bluetooth_GetDeviceList(std::list<DeviceInfo>& out) { return manager().CopyDeviceList(out); }

int Bluetooth_GetScanedDeviceList(std::list<DeviceInfo>& out) {
    return manager().CopyScanList(out);
}

bool Bluetooth_GetBluetoothInfoByMac(const char* address, DeviceInfo* out) {
    if (!address) return false;
    return manager().CopyInfoByMac(address, out);
}

bool Bluetooth_GetDeviceInfo(DeviceInfo& out) { return manager().GetAdapterInfo(out); }
