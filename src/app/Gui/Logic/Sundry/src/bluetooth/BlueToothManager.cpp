// The manager's thread, its messages and timers, enabling and disabling,
// and the real initialisation of the adapter.
#include "BlueToothManager.h"

#include <cstring>

#include "BlueToothRecord.h"
#include "SundryStatus.h"
#include "app_log.h"
#include "configParser.h"
#include "orl_msg.h"

namespace {
// One period in milliseconds for all four timers; a running timer's field holds this same value.
const int kTimerMs = 5000;
const char kSwitchKey[] = "BluetoothSwitch";
const char kNameKey[] = "BluetoothAdapterName";
}  // namespace

// Built on the first call; C++11 guarantees a single construction even if several threads arrive
// at once.
CBlueToothManager& CBlueToothManager::GetInstance() {
    static CBlueToothManager instance;
    return instance;
}

// Every timer field starts at -1, the value that IsInScan and BeforeThreadShutdown read as "not
// running". The switch counts as on only when its stored value is exactly 1.
CBlueToothManager::CBlueToothManager()
    : chThreadLocal("bluetooththread"),
      m_bEnabled(configParser_GetConfigInt(kSwitchKey) == 1),
      m_hDongle(nullptr),
      m_iDeviceState(DEVICE_STATE_NONE),
      m_iInitTimer(-1),
      m_iSaveTimer(-1),
      m_iScanTimer(-1),
      m_iAutoConnectTimer(-1),
      m_iAutoConnectIndex(-1),
      m_bAutoConnectAllowed(true),
      m_bScanning(false),
      m_bFileLoaded(false) {}

// The thread has stopped by now (BeforeThreadShutdown released the adapter
// and killed the timers); only the entries are left to free.
CBlueToothManager::~CBlueToothManager() {
    ORL_BaseHelper::chCriticalSectionGuard guard(m_listLock);
    m_listScan.clear();
    for (DeviceInfo* entry : m_listDevice) delete entry;
    m_listDevice.clear();
}

// Only the library and its callback are set up here. The adapter waits for the init timer, so
// DoRealInit runs about five seconds later, from OnTimer.
bool CBlueToothManager::AfterThreadLaunched() {
    BT_INIT_PARAM setup;
    setup.callback = &CBlueToothManager::BlueToothDriverCallback;
    setup.param1 = 6;
    setup.param2 = 9;
    if (bt_init(&setup) != 0) {
        app_log(BT_LOG_MODULE, 3, "Init bluetooth fail\n");
        app_log(BT_LOG_MODULE, 3, "Init bluetooth error\n");
        return false;
    }
    app_log(BT_LOG_MODULE, 6, "Init adapter successful\n");
    m_iDeviceState = DEVICE_STATE_NONE;
    StartTimer(m_iInitTimer);
    return true;
}

// A change still waiting for its save timer is written now: the phone may
// stop within those five seconds.
void CBlueToothManager::BeforeThreadShutdown() {
    // Read before the stops below: StopTimer resets the field to -1, after which a pending save
    // could no longer be noticed.
    const bool savePending = m_iSaveTimer.load() != -1;
    StopTimer(m_iAutoConnectTimer);
    StopTimer(m_iInitTimer);
    StopTimer(m_iSaveTimer);
    StopTimer(m_iScanTimer);
    if (savePending) SaveListToFile();
    ReleaseDongle(DEVICE_STATE_NONE);
}

// Messages that OnOrlMessage does not claim, foreign timers included, fall through to the base
// class.
BOOL CBlueToothManager::TryThreadMessage(ORL_MsgQueueHelper::msgObject& msg) {
    if (OnOrlMessage(msg)) return TRUE;
    return chThreadLocal::TryThreadMessage(msg);
}

// The field's address is the timer's id and its value the running flag, so each timer needs a
// member of its own that stays at one address.
void CBlueToothManager::StartTimer(std::atomic<int>& timer) {
    timer = kTimerMs;
    timerSetThreadTimer(reinterpret_cast<UINT_PTR>(&timer), kTimerMs);
}

void CBlueToothManager::StopTimer(std::atomic<int>& timer) {
    timerKillThreadTimer(reinterpret_cast<UINT_PTR>(&timer));
    timer = -1;
}

bool CBlueToothManager::TimerIs(UINT_PTR id, const std::atomic<int>& timer) const {
    return id == reinterpret_cast<UINT_PTR>(&timer);
}

// Sundry's status list lives on the GUI thread: changes go there as posts,
// and nothing here waits for that thread (it may be waiting for this one in
// Bluetooth_SetEnable).
void CBlueToothManager::PostStatus(bool add, int id) {
    // The posted call can run after this function has returned, so add and id are captured by
    // value.
    msgThread gui = msgGetThreadByName(ORL_GUI_THREAD_NAME);
    msgPostCallToThread(gui, [add, id] {
        if (add) {
            Sundry_AddStatus(id, std::string());
        } else {
            Sundry_RemoveStatus(id);
        }
    });
}

void CBlueToothManager::PostToGui(UINT msg, WPARAM wParam) {
    msgPostMsgToThread(msgGetThreadByName(ORL_GUI_THREAD_NAME), msg, wParam, 0);
}

void CBlueToothManager::UpdateUI(int result, bool success) {
    // Results are dropped, not queued, while the scan timer runs; a caller that must be heard has
    // to report after that timer has stopped.
    if (IsInScan()) return;
    app_log(BT_LOG_MODULE, 6, "Update UI, state = %d, success = %d\n", result, success ? 1 : 0);
    OrlMsgHandler_NotifyApp(false, BT_OPERATION_RESULT, result, success ? 1 : 0);
}

// Returns TRUE for a message handled here, even if the request itself failed, and FALSE to pass it
// on. A message without extra data gives an empty text.
BOOL CBlueToothManager::OnOrlMessage(ORL_MsgQueueHelper::msgObject& msg) {
    const char* extra = static_cast<const char*>(msg.GetExtraData());
    // Texts posted by the UI functions carry their NUL; a block without one
    // is read within its size.
    const std::string text = extra ? BtFieldText(extra, msg.GetExtraSize()) : std::string();
    switch (msg.message) {
        case BT_DRIVER_EVENT: {
            BT_MSG record;
            // A missing or too short record still reaches ProcessCallBackEvent, as null, so that
            // method must accept null.
            if (BtCopyDriverRecord(extra, static_cast<int>(msg.GetExtraSize()), &record)) {
                ProcessCallBackEvent(&record);
            } else {
                ProcessCallBackEvent(nullptr);
            }
            return TRUE;
        }
        case BT_RELOAD_SWITCH:
            SetEnable(configParser_GetConfigInt(kSwitchKey) == 1);
            return TRUE;
        case BT_HEADSET_RING:
            if (msg.wParam == 1) {
                HSPlayRing();
            } else {
                HSStopRing();
            }
            return TRUE;
        case BT_SET_ENABLE:
            SetEnable(msg.wParam == 1);
            // The reply follows SetEnable, so a sender waiting for it resumes only once the switch
            // has been carried out.
            msg.ReplyMessage(1);
            return TRUE;
        case BT_SCAN:
            if (msg.wParam == 1) {
                StartScanDevice();
            } else {
                StopScanDevice();
            }
            return TRUE;
        case BT_ANSWER_PIN: {
            // Splits at the first '&': in "00:11:22:33:44:55&1234" it stands at index 17, giving
            // the 17-character address and the PIN "1234". A later '&' stays in the PIN, and a
            // text without one is ignored.
            const size_t amp = text.find('&');
            if (amp != std::string::npos) AnswerPin(text.substr(0, amp), text.substr(amp + 1));
            return TRUE;
        }
        case BT_CONNECT_DEVICE:
            if (msg.wParam == 1) {
                // A zero return is the failure, and only that is reported from here.
                if (!ConnectDevice(text)) UpdateUI(OPERATION_CONNECT_FAILED, false);
            } else if (!DisconnectDevice(text)) {
                UpdateUI(OPERATION_DISCONNECT_FAILED, false);
            }
            return TRUE;
        case BT_DELETE_DEVICE:
            // Null tells DeleteDevice that the message carried no data, which an empty text would
            // hide.
            DeleteDevice(extra ? text.c_str() : nullptr);
            return TRUE;
        case BT_SET_DEVICE_NAME:
            SetDeviceName(text.c_str());
            return TRUE;
        case BT_ADJUST_DEVICE_POS:
            // Only a move that happened is reported.
            if (AdjustDevicePos(text.c_str(), msg.wParam != 0))
                UpdateUI(OPERATION_LIST_CHANGED, true);
            return TRUE;
        case BT_SET_AUTO_CONNECT:
            SetAutoConnect(text.c_str(), msg.wParam != 0);
            return TRUE;
        case BT_CALL_OUT:
            if (bt_pf_hs_call_out(text.c_str()) != 0)
                app_log(BT_LOG_MODULE, 3, "bt_pf_hs_call_out fail\n");
            return TRUE;
        case BT_CALL_END:
            if (bt_pf_hs_call_end() != 0) app_log(BT_LOG_MODULE, 3, "bt_pf_hs_call_end fail\n");
            return TRUE;
        case BT_CALL_ANSWER:
            if (bt_pf_hs_call_ans() != 0) app_log(BT_LOG_MODULE, 3, "bt_pf_hs_call_ans fail\n");
            return TRUE;
        case BT_CALL_IN:
            if (bt_pf_hs_call_in(text.c_str()) != 0)
                app_log(BT_LOG_MODULE, 3, "bt_pf_hs_call_in fail\n");
            return TRUE;
        case ORL_MSG_TIMER:
            if (TimerIs(msg.wParam, m_iInitTimer) || TimerIs(msg.wParam, m_iSaveTimer) ||
                TimerIs(msg.wParam, m_iScanTimer) || TimerIs(msg.wParam, m_iAutoConnectTimer)) {
                OnTimer(msg.wParam);
                return TRUE;
            }
            return FALSE;
        case ORL_MSG_IDLE:
            msg.lResult = 500;
            return TRUE;
        default:
            return FALSE;
    }
}

void CBlueToothManager::OnTimer(UINT_PTR id) {
    if (TimerIs(id, m_iInitTimer)) {
        // Stopped before the work, as the save timer is below, so each start leads to one run.
        StopTimer(m_iInitTimer);
        if (IsEnable()) PostStatus(true, PHONE_STATE_BLUETOOTH_ON);
        DoRealInit();
    } else if (TimerIs(id, m_iSaveTimer)) {
        StopTimer(m_iSaveTimer);
        SaveListToFile();
    } else if (TimerIs(id, m_iScanTimer)) {
        // The order matters: UpdateUI stays silent for as long as m_iScanTimer is not -1.
        StopScanDevice();
        UpdateUI(OPERATION_LIST_CHANGED, true);
    } else if (TimerIs(id, m_iAutoConnectTimer)) {
        AutoConnectTick();
    }
}

// Asking for the current state does nothing, so the configuration is not rewritten and the adapter
// is not rebuilt. m_bEnabled changes before the rest because DoRealInit consults it.
void CBlueToothManager::SetEnable(bool on) {
    if (on == IsEnable()) return;
    m_bEnabled = on;
    configParser_SetConfigInt(kSwitchKey, on ? 1 : 0);
    app_log(BT_LOG_MODULE, 6, "Set enable = %d\n", on ? 1 : 0);
    if (on) {
        StartTimer(m_iAutoConnectTimer);
    } else {
        StopTimer(m_iAutoConnectTimer);
    }
    app_log(BT_LOG_MODULE, 6, "Set auto connect timer: %s\n", on ? "enable" : "disable");
    m_bAutoConnectAllowed = on;
    if (on) {
        PostStatus(true, PHONE_STATE_BLUETOOTH_ON);
        DoRealInit();
    } else {
        PostStatus(false, PHONE_STATE_BLUETOOTH_ON);
        // The steps of switching off depend on their order. The device is disconnected while the
        // adapter still exists, and the list is saved before it is freed, since SaveListToFile
        // writes nothing for an empty list and unsaved changes would be lost.
        if (!m_strCurrentDevice.empty()) DisconnectDevice(m_strCurrentDevice);
        app_log(BT_LOG_MODULE, 6, "Destroy dongle and clear device list\n");
        ReleaseDongle(DEVICE_STATE_OFF);
        SaveListToFile();
        FreeAllDevices();
        OrlMsgHandler_NotifyApp(false, BT_HEADSET_STATE_CHANGED, 0, 0);
    }
    m_strCurrentDevice.clear();
}

// Saved entries are loaded before the driver's devices are fetched. The later steps run even if
// InitDongle created no adapter, so they must cope with a null handle.
void CBlueToothManager::DoRealInit() {
    LoadConfig();
    InitDongle();
    const std::string name = configParser_GetConfigString(kNameKey);
    if (!name.empty()) SetDeviceName(name.c_str());
    GetDeviceFromDrive();
    // After start-up this is what starts automatic connection, and only with a paired device; on a
    // switch-on SetEnable has already started the timer.
    if (IsEnable() && GetPairedNum() > 0) StartTimer(m_iAutoConnectTimer);
}

void CBlueToothManager::InitDongle() {
    app_log(BT_LOG_MODULE, 6, "InitDongle\n");
    // An adapter can already exist: with the switch off at start-up, the init timer still creates
    // one, and a later SetEnable(true) arrives here again. It is destroyed before its successor is
    // created.
    if (IsDongleValid()) ReleaseDongle(DEVICE_STATE_OFF);
    BT_INSTANCE dongle = bt_create_singleton(0);
    if (!dongle) {
        m_iDeviceState = DEVICE_STATE_NONE;
        app_log(BT_LOG_MODULE, 3, "Create dongle failed\n");
        return;
    }
    app_log(BT_LOG_MODULE, 6, "Init dongle successful\n");
    {
        ORL_BaseHelper::chCriticalSectionGuard guard(m_listLock);
        m_hDongle = dongle;
    }
    bt_power(dongle, 1);
    m_iDeviceState = DEVICE_STATE_READY;
}

// The handle goes under the list lock, so a getter that reads the adapter's
// own record never meets a destroyed one.
void CBlueToothManager::ReleaseDongle(int newState) {
    BT_INSTANCE dongle = nullptr;
    {
        ORL_BaseHelper::chCriticalSectionGuard guard(m_listLock);
        // The exchange takes the handle and clears the member in one step, so a repeated call
        // finds null and destroys nothing twice.
        dongle = m_hDongle.exchange(nullptr);
        if (dongle) {
            bt_power(dongle, 0);
            bt_destroy(dongle);
        }
    }
    if (dongle) app_log(BT_LOG_MODULE, 6, "Destroy dongle\n");
    // Set even when there was no adapter to release; the caller picks the state, OFF when
    // switching off and NONE at shutdown.
    m_iDeviceState = newState;
}
