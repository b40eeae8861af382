// Pairing, the PIN, connecting and disconnecting the headset profile, the
// connection events, automatic reconnection and the ring.
#include "BlueToothManager.h"
#include "SundryStatus.h"
#include "VoiceChannel.h"
#include "app_log.h"
#include "talkLogic.h"

// Chooses the profile that the other methods set, test and unset for this device: hands-free when
// the device offers it, headset otherwise, also when there is no adapter.
int CBlueToothManager::ServiceOf(const char* mac) {
    BT_INSTANCE dongle = m_hDongle.load();
    if (dongle && bt_dev_search_service(dongle, mac, BT_HANDSFREE_SVCLASS_ID) == 1) {
        return BT_HANDSFREE_SVCLASS_ID;
    }
    return BT_HEADSET_SVCLASS_ID;
}

bool CBlueToothManager::IsDeviceConnected(const char* mac) {
    BT_INSTANCE dongle = m_hDongle.load();
    // bt_pf_hs_get_property takes no address, so the profile being set for this device is what
    // ties the connected flag to it.
    if (!dongle || !bt_dev_is_set_profile(dongle, mac, ServiceOf(mac))) return false;
    BT_HS_PROPERTY property;
    if (bt_pf_hs_get_property(&property) != 0) {
        app_log(BT_LOG_MODULE, 4, "Get hs property error\n");
        return false;
    }
    return property.connected != 0;
}

bool CBlueToothManager::IsBTHSUsable() {
    DeviceInfo* entry = GetBluetoothInfoByMac(m_strCurrentDevice.c_str());
    return entry && entry->eState >= BT_STATE_PAIRED && IsDeviceConnected(entry->szMac);
}

// Starts a connection and returns before it is complete: 1 means started, queued or already
// connected, 0 refused or failed. An unpaired device is paired first, and OnPairChanged then
// connects its profile; a paired one goes straight to ConnectPairedHS. The outcome arrives later
// as a driver event.
int CBlueToothManager::ConnectDevice(const std::string& mac) {
    if (m_bScanning) {
        app_log(BT_LOG_MODULE, 6, "Connect not avaliable while device is scaning\n");
        return 0;
    }
    if (IsConnectingDevice()) {
        app_log(BT_LOG_MODULE, 6, "There is already one device connecting to device\n");
        // The request waits until a headset connects or disconnects, when TakeWaitingConnect picks
        // it up.
        m_listWaitConnect.push_back(mac);
        return 1;
    }
    app_log(BT_LOG_MODULE, 6, "ready connect device\n");
    // Held off during the attempt so that AutoConnectTick does not start a second one; each
    // failing return below turns it on again.
    m_bAutoConnectAllowed = false;
    // One headset at a time: with A current and B asked for, A is disconnected first. Once B's
    // attempt has started B is current, so the later event for A does not report the headset as
    // gone.
    if (!m_strCurrentDevice.empty() && m_strCurrentDevice != mac &&
        !DisconnectDevice(m_strCurrentDevice)) {
        m_bAutoConnectAllowed = true;
        return 0;
    }
    DeviceInfo* entry = GetBluetoothInfoByMac(mac.c_str());
    if (!entry) {
        // Nothing was tried: automatic reconnection may go on.
        m_bAutoConnectAllowed = true;
        return 0;
    }
    int result = 1;
    BT_INSTANCE dongle = m_hDongle.load();
    BT_DEVICE_PROPERTY property;
    const bool paired =
        dongle && bt_dev_get_property(dongle, mac.c_str(), &property) == 0 && property.paired != 0;
    if (!paired) {
        app_log(BT_LOG_MODULE, 6, "begin to pair device mac=%s\n", mac.c_str());
        ChangeBTState(mac.c_str(), BT_STATE_PAIRING);
        if (!dongle || bt_create_paired_device(dongle, mac.c_str()) != 0) {
            app_log(BT_LOG_MODULE, 3, "Create paired device[%s] error\n", mac.c_str());
            ChangeBTState(mac.c_str(), BT_STATE_INIT);
            result = 0;
        }
    } else if (!IsDeviceConnected(mac.c_str())) {
        result = ConnectPairedHS(mac);
    } else {
        app_log(BT_LOG_MODULE, 6, "mac[%s] is already connected\n", mac.c_str());
        m_strCurrentDevice = mac;
        OnHeadsetConnected(mac.c_str());
        return 1;
    }
    if (result == 0) {
        m_bAutoConnectAllowed = true;
        m_strCurrentDevice.clear();
    } else {
        // OnPairChanged compares against this to know that a finished pairing has to go on to a
        // connection.
        m_strCurrentDevice = mac;
    }
    return result;
}

// Sets the profile if the device lacks it and asks the driver to connect; BT_PF_HS_CONNECTED later
// confirms it. The state becomes BT_STATE_CONNECTING before the driver is asked, so other requests
// queue meanwhile, and a refused connect puts it back to BT_STATE_PAIRED, or they would go on
// queueing.
int CBlueToothManager::ConnectPairedHS(const std::string& mac) {
    app_log(BT_LOG_MODULE, 6, "Connect paired hs device mac=%s\n", mac.c_str());
    ChangeBTState(mac.c_str(), BT_STATE_CONNECTING);
    BT_INSTANCE dongle = m_hDongle.load();
    if (!dongle) {
        ChangeBTState(mac.c_str(), BT_STATE_PAIRED);
        return 0;
    }
    const int service = ServiceOf(mac.c_str());
    if (!bt_dev_is_set_profile(dongle, mac.c_str(), service)) {
        app_log(BT_LOG_MODULE, 6, "Set profile paired hs device mac=%s\n", mac.c_str());
        if (bt_dev_set_profile(dongle, mac.c_str(), service) != 0) {
            app_log(BT_LOG_MODULE, 3, "Set profile BT_HEADSET_SVCLASS_ID error\n");
            ChangeBTState(mac.c_str(), BT_STATE_PAIRED);
        }
    }
    if (bt_pf_hs_connect() != 0) {
        app_log(BT_LOG_MODULE, 3, "Connect paired hs device error\n");
        ChangeBTState(mac.c_str(), BT_STATE_PAIRED);
        return 0;
    }
    return 1;
}

// Without its profile a device no longer passes IsDeviceConnected. Nothing happens when no profile
// is set, so DisconnectDevice and the event that follows it can both call this.
void CBlueToothManager::UnsetProfile(const char* mac) {
    BT_INSTANCE dongle = m_hDongle.load();
    if (!dongle) return;
    const int service = ServiceOf(mac);
    if (!bt_dev_is_set_profile(dongle, mac, service)) {
        app_log(BT_LOG_MODULE, 6, "no profile set hs device mac=%s\n", mac);
        return;
    }
    app_log(BT_LOG_MODULE, 6, "Unset profile paired hs device mac=%s\n", mac);
    if (bt_dev_unset_profile(dongle, mac, service) != 0) {
        app_log(BT_LOG_MODULE, 3, "Unset profile BT_HEADSET_SVCLASS_ID error\n");
    }
}

// Returns 1 when the device is down or going down. After a successful request the entry keeps its
// state until OnHeadsetDisconnected sets BT_STATE_DISCONNECT; a device that was not connected gets
// that state here, since nothing is asked of the driver.
int CBlueToothManager::DisconnectDevice(const std::string& mac) {
    DeviceInfo* entry = GetBluetoothInfoByMac(mac.c_str());
    if (!entry) {
        app_log(BT_LOG_MODULE, 3, "Get mac[%s] info error\n", mac.c_str());
        return 0;
    }
    if (!IsDeviceConnected(mac.c_str())) {
        app_log(BT_LOG_MODULE, 4, "Disconnect device[%s], no need disconnect\n", mac.c_str());
        ChangeBTState(mac.c_str(), BT_STATE_DISCONNECT);
        return 1;
    }
    if (bt_pf_hs_disconnect() != 0) {
        app_log(BT_LOG_MODULE, 3, "Disconnect paired hs device[%s] error\n", mac.c_str());
        return 0;
    }
    UnsetProfile(mac.c_str());
    app_log(BT_LOG_MODULE, 6, "Ready to disconnect device[%s]\n", mac.c_str());
    return 1;
}

// Starts the newest queued request and drops the older ones: with B and then C queued, C is tried
// and B is forgotten. True means a request was taken, even if ConnectDevice refuses it.
bool CBlueToothManager::TakeWaitingConnect() {
    if (m_listWaitConnect.empty()) return false;
    const std::string next = m_listWaitConnect.back();
    // Cleared before the call, because ConnectDevice may queue a request again.
    m_listWaitConnect.clear();
    ConnectDevice(next);
    return true;
}

void CBlueToothManager::OnHeadsetConnected(const char* mac) {
    ChangeBTState(mac, BT_STATE_CONNECTED);
    // A waiting request comes first, so this headset is not announced.
    if (TakeWaitingConnect()) return;
    UpdateUI(OPERATION_LIST_CHANGED, true);
    // The next automatic round begins at ordinal 0, as -1 + 1 gives 0.
    m_iAutoConnectIndex = -1;
    PostStatus(true, PHONE_STATE_BLUETOOTH_HEADSET);
    if (voice_IsBluetoothMode()) {
        voice_SwitchChannel(4);
        voice_SwitchChannel(6);
    }
    OrlMsgHandler_NotifyApp(false, BT_HEADSET_STATE_CHANGED, 1, 0);
}

// Runs for a requested disconnect as well as a lost link. Profile and state are settled in both
// cases, but status, notification and reconnection follow only when the device is still the
// current one and no request was waiting.
void CBlueToothManager::OnHeadsetDisconnected(const char* mac) {
    UnsetProfile(mac);
    ChangeBTState(mac, BT_STATE_DISCONNECT);
    if (TakeWaitingConnect()) return;
    app_log(BT_LOG_MODULE, 6, "----------current mac = %s,%s\n", m_strCurrentDevice.c_str(), mac);
    if (m_strCurrentDevice != mac) return;
    PostStatus(false, PHONE_STATE_BLUETOOTH_HEADSET);
    if (IsEnable()) PostStatus(true, PHONE_STATE_BLUETOOTH_ON);
    OrlMsgHandler_NotifyApp(false, BT_HEADSET_STATE_CHANGED, 0, 0);
    m_bAutoConnectAllowed = true;
    StartTimer(m_iAutoConnectTimer);
    UpdateUI(OPERATION_LIST_CHANGED, true);
}

void CBlueToothManager::OnRequestPin(const char* mac) {
    DeviceInfo* entry = GetBluetoothInfoByMac(mac);
    // Only a device in BT_STATE_PAIRING, which ConnectDevice sets, leads to a question to the
    // user; others are refused with an empty PIN.
    if (entry && entry->eState == BT_STATE_PAIRING) {
        OrlMsgHandler_NotifyApp(false, BT_PIN_REQUEST, 0, 0);
        return;
    }
    AnswerPin(mac, std::string());
}

int CBlueToothManager::AnswerPin(const std::string& mac, const std::string& pin) {
    BT_INSTANCE dongle = m_hDongle.load();
    // An empty PIN is a refusal, which needs only the address.
    if (!dongle || mac.empty()) return 0;
    app_log(BT_LOG_MODULE, 6, "Answer PIN for mac[%s]\n", mac.c_str());
    if (bt_answer_pin(dongle, pin.c_str()) != 0) {
        app_log(BT_LOG_MODULE, 3, "Answer PIN error\n");
        ChangeBTState(mac.c_str(), BT_STATE_INIT);
        return 0;
    }
    ChangeBTState(mac.c_str(), pin.empty() ? BT_STATE_INIT : BT_STATE_ANSWER_PIN);
    return 1;
}

int CBlueToothManager::AnswerConfirmPIN(bool accept) {
    BT_INSTANCE dongle = m_hDongle.load();
    if (!dongle) return 0;
    return bt_answer_confirmation(dongle, accept ? 1 : 0) == 0 ? 1 : 0;
}

void CBlueToothManager::OnPairChanged(const char* mac, bool paired) {
    app_log(BT_LOG_MODULE, 6, "Pair state mac[%s], state[%d]\n", mac, paired ? 1 : 0);
    DeviceInfo* entry = GetBluetoothInfoByMac(mac);
    if (!entry) return;
    if (!paired) {
        ChangeBTState(mac, BT_STATE_INIT);
        UpdateUI(OPERATION_LIST_CHANGED, true);
        return;
    }
    // Only raised, not lowered: a device already connected keeps its state.
    if (entry->eState < BT_STATE_PAIRED) ChangeBTState(mac, BT_STATE_PAIRED);
    if (m_strCurrentDevice == mac) {
        if (!IsDeviceConnected(mac)) {
            ConnectPairedHS(mac);
        } else {
            OnHeadsetConnected(mac);
        }
        return;
    }
    if (!m_strCurrentDevice.empty() && !IsDeviceConnected(m_strCurrentDevice.c_str()) &&
        entry->bAutoConnect && !IsDeviceConnected(mac)) {
        ConnectPairedHS(mac);
    }
    UpdateUI(OPERATION_LIST_CHANGED, true);
}

// Tries one paired device at each call, and returns early while automatic reconnection is off, a
// scan or a talk is running, or the current device is connected.
void CBlueToothManager::AutoConnectTick() {
    app_log(BT_LOG_MODULE, 6, "auto connect %s\n", m_bAutoConnectAllowed ? "enable" : "disable");
    if (!m_bAutoConnectAllowed) return;
    if (m_bScanning) {
        app_log(BT_LOG_MODULE, 6, "Device is Scaning\n");
        return;
    }
    if (talkLogic_SessionExist(false)) {
        app_log(BT_LOG_MODULE, 6, "Talk exist, auto connect disable\n");
        return;
    }
    if (!m_strCurrentDevice.empty() && IsDeviceConnected(m_strCurrentDevice.c_str())) {
        app_log(BT_LOG_MODULE, 6, "one device is already connecting\n");
        return;
    }
    const int paired = GetPairedNum();
    app_log(BT_LOG_MODULE, 6, "Begin auto connect, paried num is = %d\n", paired);
    if (paired < 1) return;
    // Round robin: with 3 paired devices and -1 at the start, the calls try 0, 1, 2 and 0 again.
    // The remainder also brings an old index back into range after devices were deleted.
    m_iAutoConnectIndex = (m_iAutoConnectIndex + 1) % paired;
    AutoConnect(m_iAutoConnectIndex);
}

// The paired device with that ordinal when its auto-connect is on; -1: the
// first paired device with auto-connect on.
void CBlueToothManager::AutoConnect(int index) {
    int i = 0;
    std::string target;
    for (DeviceInfo* entry : m_listDevice) {
        if (entry->eState < BT_STATE_PAIRED) continue;
        app_log(BT_LOG_MODULE, 6, "----------state = %d, iIndex = %d, i = %d\n", entry->eState,
                index, i);
        // i is never -1, so -1 matches only by the switch. An ordinal whose auto-connect is off
        // ends the walk with no target, and this turn connects nothing.
        if ((index == -1 && entry->bAutoConnect) || i == index) {
            if (entry->bAutoConnect) target = entry->szMac;
            break;
        }
        ++i;
    }
    if (target.empty()) return;
    app_log(BT_LOG_MODULE, 6, "Auto connect, mac = [%s]\n", target.c_str());
    ConnectDevice(target);
}

// Rings only the current device while it is connected; otherwise the driver is not called.
void CBlueToothManager::HSPlayRing() {
    if (!IsDongleValid() || !IsDeviceConnected(m_strCurrentDevice.c_str())) return;
    if (bt_pf_hs_ring(1) != 0) app_log(BT_LOG_MODULE, 3, "Bluetooth headset play ring error\n");
}

void CBlueToothManager::HSStopRing() {
    if (!IsDongleValid() || !IsDeviceConnected(m_strCurrentDevice.c_str())) return;
    if (bt_pf_hs_ring(0) != 0) app_log(BT_LOG_MODULE, 3, "Bluetooth headset stop ring error\n");
}
