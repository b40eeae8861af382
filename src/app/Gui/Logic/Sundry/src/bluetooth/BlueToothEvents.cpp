// Driver events: the callback on the Bluetooth library's thread only copies
// and posts; everything else happens on "bluetooththread".
#include <cstring>

#include "BlueToothManager.h"
#include "BlueToothRecord.h"
#include "SundryStatus.h"
#include "VoiceChannel.h"
#include "app_log.h"
#include "talkLogic.h"

namespace {

struct EventName {
    uint32_t id;
    const char* name;
};

// Also the filter of ProcessCallBackEvent: an event without a row is logged by number and dropped
// before the switch, so a newly handled event needs a row here too.
const EventName kEventNames[] = {
    {BT_ADAPTER_ADDED, "BT_ADAPTER_ADDED"},
    {BT_ADAPTER_REMOVED, "BT_ADAPTER_REMOVED"},
    {BT_FOUND_DEV, "BT_FOUND_DEV"},
    {BT_CREATE_DEV, "BT_CREATE_DEV"},
    {BT_REQ_PIN, "BT_REQ_PIN"},
    {BT_PIN_CONFIRM, "BT_PIN_CONFIRM"},
    {BT_PAIR_CANCEL, "BT_PAIR_CANCEL"},
    {BT_AUTHORIZE, "BT_AUTHORIZE"},
    {BT_DEV_DISCONNECT_REQUESTED, "BT_DEV_DISCONNECT_REQUESTED"},
    {BT_DEV_PROPERTY_CHANGED, "BT_DEV_PROPERTY_CHANGED"},
    {BT_FOUND_DEV_DISAPPEARED, "BT_FOUND_DEV_DISAPPEARED"},
    {BT_DEV_PAIR_CHANGED, "BT_DEV_PAIR_CHANGED"},
    {BT_PF_HS_DISCONNECTED, "BT_PF_HS_DISCONNECTED"},
    {BT_PF_HS_ANSWER_REQUEST, "BT_PF_HS_ANSWER_REQUEST"},
    {BT_PF_HS_CALL_TERMINATED, "BT_PF_HS_CALL_TERMINATED"},
    {BT_PF_HS_SPK_GAIN, "BT_PF_HS_SPK_GAIN"},
    {BT_PF_HS_MIC_GAIN, "BT_PF_HS_MIC_GAIN"},
    {BT_PF_HS_CONNECTED, "BT_PF_HS_CONNECTED"},
    {BT_PF_HS_CALL_REDIAL, "BT_PF_HS_CALL_REDIAL"},
    {BT_PF_HS_CALL_ANSWER, "BT_PF_HS_CALL_ANSWER"},
};

const char* eventName(uint32_t id) {
    for (const EventName& e : kEventNames) {
        if (e.id == id) return e.name;
    }
    return nullptr;
}

}  // namespace

// The record is copied within the length the driver gives (never more than
// one record), so a short record is never read past its end.
void CBlueToothManager::BlueToothDriverCallback(const void* record, int length) {
    if (!record || length <= 0) return;
    const int size =
        length < static_cast<int>(sizeof(BT_MSG)) ? length : static_cast<int>(sizeof(BT_MSG));
    CBlueToothManager& manager = GetInstance();
    msgPostMsgToThreadEx(manager.GetThreadHandle(), BT_DRIVER_EVENT, 0, 0, size, record);
}

// Checks the record, then hands it to the handler for its event. The sender is compared with the
// current adapter before anything else is done, so a late event from a released adapter changes no
// state.
void CBlueToothManager::ProcessCallBackEvent(const BT_MSG* msg) {
    if (!msg) {
        app_log(BT_LOG_MODULE, 3, "ProcessCallBackEvent: pMsg == NULL\n");
        return;
    }
    // Adapter events skip the comparison, as an added adapter cannot match a handle that is not
    // yet held.
    const bool adapterEvent = msg->event == BT_ADAPTER_ADDED || msg->event == BT_ADAPTER_REMOVED;
    if (!adapterEvent && msg->bt_instance != m_hDongle.load()) {
        app_log(BT_LOG_MODULE, 3,
                "ProcessCallBackEvent: pMsg->bt_instance != m_BTDongleInstance\n");
        return;
    }
    const char* name = eventName(msg->event);
    if (name) {
        app_log(BT_LOG_MODULE, 6, "BlutTooth CallBack Event: %s\n", name);
    } else {
        app_log(BT_LOG_MODULE, 4, "BlutTooth CallBack Event: 0x%x\n", msg->event);
        return;
    }
    // Does not serve BT_DEV_PAIR_CHANGED and BT_DEV_PROPERTY_CHANGED, whose cases read the data in
    // their own layout.
    const std::string mac = BtEventMac(*msg);
    switch (msg->event) {
        case BT_ADAPTER_ADDED:
            // With one adapter already in use, a further one is ignored.
            if (GetDeviceState() == DEVICE_STATE_NONE) DoRealInit();
            break;
        case BT_ADAPTER_REMOVED:
            if (GetDeviceState() != DEVICE_STATE_NONE) OnAdapterRemoved(mac.c_str());
            break;
        case BT_FOUND_DEV:
            OnFoundDevice(mac.c_str());
            break;
        case BT_REQ_PIN:
            OnRequestPin(mac.c_str());
            break;
        case BT_AUTHORIZE: {
            BT_INSTANCE dongle = m_hDongle.load();
            if (!dongle) break;
            app_log(BT_LOG_MODULE, 6, "Reject answer connect request\n");
            // 0 refuses: a device that asks to connect is turned away.
            if (bt_answer_authorize(dongle, 0) != 0) {
                app_log(BT_LOG_MODULE, 3, "Answer connect request error\n");
            }
            break;
        }
        case BT_DEV_PROPERTY_CHANGED: {
            BT_DEVICE_PROPERTY property;
            // Copied out, since the data need not be aligned for the struct.
            std::memcpy(&property, msg->data, sizeof property);
            OnPropertyChanged(property);
            break;
        }
        case BT_FOUND_DEV_DISAPPEARED: {
            BT_INSTANCE dongle = m_hDongle.load();
            if (!dongle) break;
            bt_remove_device(dongle, mac.c_str());
            ChangeBTState(mac.c_str(), BT_STATE_DISCONNECT);
            break;
        }
        case BT_DEV_PAIR_CHANGED: {
            int32_t paired = 0;
            std::memcpy(&paired, msg->data, sizeof paired);
            // The flag takes the first 4 bytes of the data, hence the offset for the address. The
            // temporary string lives until the call returns, so its c_str() stays valid inside
            // OnPairChanged.
            OnPairChanged(BtEventMac(*msg, sizeof paired).c_str(), paired != 0);
            break;
        }
        case BT_PF_HS_CONNECTED: {
            const int service = ServiceOf(mac.c_str());
            BT_INSTANCE dongle = m_hDongle.load();
            // IsDeviceConnected is false for a device without its profile, so a connection that
            // came up without one gets it before OnHeadsetConnected runs.
            if (dongle && !bt_dev_is_set_profile(dongle, mac.c_str(), service)) {
                bt_dev_set_profile(dongle, mac.c_str(), service);
            }
            OnHeadsetConnected(mac.c_str());
            break;
        }
        case BT_PF_HS_DISCONNECTED:
            OnHeadsetDisconnected(mac.c_str());
            break;
        case BT_PF_HS_ANSWER_REQUEST:
        case BT_PF_HS_CALL_ANSWER:
        case BT_PF_HS_CALL_REDIAL:
        case BT_PF_HS_CALL_TERMINATED:
            OnHeadsetButton(msg->event);
            break;
        default:
            break;
    }
}

// Turns headset keys into messages for the GUI thread. The answer key has two meanings: during a
// talk in Bluetooth mode it is sent as BT_KEY_HEADSET_IN_CALL, otherwise as BT_KEY_HEADSET_ANSWER,
// so a talk on another channel still gives the answer key.
void CBlueToothManager::OnHeadsetButton(uint32_t event) {
    switch (event) {
        case BT_PF_HS_ANSWER_REQUEST:
        case BT_PF_HS_CALL_ANSWER: {
            // Both queries are safe off the GUI thread.
            const bool inCall = talkLogic_SessionExist(false) && voice_IsBluetoothMode();
            PostToGui(PHONE_MSG_EXP_KEY, inCall ? BT_KEY_HEADSET_IN_CALL : BT_KEY_HEADSET_ANSWER);
            break;
        }
        case BT_PF_HS_CALL_REDIAL:
            PostToGui(PHONE_MSG_HEADSET_REDIAL, 0);
            break;
        // Of the four events handed over, only BT_PF_HS_CALL_TERMINATED gets here.
        default:
            PostToGui(PHONE_MSG_HEADSET_CALL_END, 0);
            break;
    }
}

// Settles the listed device that the event names, if there is one, and releases the adapter in
// either case.
void CBlueToothManager::OnAdapterRemoved(const char* mac) {
    DeviceInfo* entry = GetBluetoothInfoByMac(mac);
    if (entry) {
        // The notification depends on the old state, so it comes before ChangeBTState overwrites
        // that.
        if (entry->eState == BT_STATE_CONNECTED) {
            OrlMsgHandler_NotifyApp(false, BT_HEADSET_STATE_CHANGED, 0, 0);
        }
        const bool paired = entry->eState >= BT_STATE_PAIRED;
        // A paired device goes to BT_STATE_DISCONNECT and not to BT_STATE_INIT, because only the
        // paired states are written to the device file.
        ChangeBTState(mac, paired ? BT_STATE_DISCONNECT : BT_STATE_INIT);
    }
    ReleaseDongle(DEVICE_STATE_NONE);
}

// Takes over only the name; the paired flag is just logged, as pairing is followed through
// BT_DEV_PAIR_CHANGED. A device that is not listed is ignored.
void CBlueToothManager::OnPropertyChanged(const BT_DEVICE_PROPERTY& property) {
    const std::string mac = BtFieldText(property.bt_mac, BT_MAC_TEXT_LEN - 1);
    const std::string alias = BtFieldText(property.alias, sizeof property.alias);
    const std::string name = BtFieldText(property.name, sizeof property.name);
    app_log(BT_LOG_MODULE, 6, "Property mac[%s], name[%s], alias[%s], paired[%d]\n", mac.c_str(),
            name.c_str(), alias.c_str(), property.paired);
    DeviceInfo* entry = GetBluetoothInfoByMac(mac.c_str());
    if (!entry) return;
    ORL_BaseHelper::chCriticalSectionGuard guard(m_listLock);
    entry->strName = alias.empty() ? name : alias;
}
