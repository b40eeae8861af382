// The Bluetooth manager: one thread, "bluetooththread", on which every
// request of the UI, every driver event and the four timers are handled.
// The UI's getters run on their own threads: every change of the lists, and
// of the entries' fields they copy, holds the list lock; the enabled flag and
// the adapter state are atomics.
#pragma once
#include <atomic>
#include <list>
#include <string>

#include "BlueToothLog.h"
#include "SundryBluetooth.h"
#include "btLib.h"
#include "orl_lock.h"
#include "orl_thread.h"

class CBlueToothManager : public ORL_MsgQueueHelper::chThreadLocal {
public:
    static CBlueToothManager& GetInstance();

    BOOL TryThreadMessage(ORL_MsgQueueHelper::msgObject& msg) override;
    ~CBlueToothManager() override;
    bool AfterThreadLaunched() override;
    void BeforeThreadShutdown() override;
    BOOL OnOrlMessage(ORL_MsgQueueHelper::msgObject& msg);

    // Requests, on "bluetooththread".
    void SetEnable(bool on);
    int StartScanDevice();
    int StopScanDevice();
    int ConnectDevice(const std::string& mac);
    int DisconnectDevice(const std::string& mac);
    int AnswerPin(const std::string& mac, const std::string& pin);
    // Answers a passkey confirmation; offered, no request uses it yet.
    int AnswerConfirmPIN(bool accept);
    void HSPlayRing();
    void HSStopRing();
    void UpdateUI(int result, bool success);
    int DeleteDevice(const char* mac);
    int SetAutoConnect(const char* mac, bool on);
    int AdjustDevicePos(const char* mac, bool up);
    int SetDeviceName(const char* name);

    // Safe on any thread.
    bool IsEnable() const { return m_bEnabled.load(); }
    int GetDeviceState() const { return m_iDeviceState.load(); }
    bool IsDongleValid() const { return m_hDongle.load() != nullptr; }
    bool IsInScan() const { return m_iScanTimer.load() != -1; }
    bool IsBTHSUsable();

    // The UI's getters: copies made under the list lock.
    int CopyDeviceList(std::list<DeviceInfo>& out);
    int CopyScanList(std::list<DeviceInfo>& out);
    bool CopyInfoByMac(const char* mac, DeviceInfo* out);
    bool HasConnectedDevice();
    bool GetAdapterInfo(DeviceInfo& out);

    // The Bluetooth library's callback: copies the record and posts it.
    static void BlueToothDriverCallback(const void* record, int length);

private:
    CBlueToothManager();
    CBlueToothManager(const CBlueToothManager&) = delete;
    CBlueToothManager& operator=(const CBlueToothManager&) = delete;

    // Thread start, real initialisation, the adapter.
    void DoRealInit();
    void InitDongle();
    void ReleaseDongle(int newState);
    void OnTimer(UINT_PTR id);
    void StartTimer(std::atomic<int>& timer);
    void StopTimer(std::atomic<int>& timer);
    bool TimerIs(UINT_PTR id, const std::atomic<int>& timer) const;
    void PostStatus(bool add, int id);
    void PostToGui(UINT msg, WPARAM wParam);

    // Driver events.
    void ProcessCallBackEvent(const BT_MSG* msg);
    void OnFoundDevice(const char* mac);
    void OnRequestPin(const char* mac);
    void OnPairChanged(const char* mac, bool paired);
    void OnHeadsetConnected(const char* mac);
    void OnHeadsetDisconnected(const char* mac);
    void OnAdapterRemoved(const char* mac);
    void OnPropertyChanged(const BT_DEVICE_PROPERTY& property);
    void OnHeadsetButton(uint32_t event);
    bool TakeWaitingConnect();

    // Connections.
    int ConnectPairedHS(const std::string& mac);
    bool IsDeviceConnected(const char* mac);
    int ServiceOf(const char* mac);
    void UnsetProfile(const char* mac);
    void AutoConnectTick();
    void AutoConnect(int index);

    // The lists (on "bluetooththread").
    DeviceInfo* GetBluetoothInfoByMac(const char* mac);
    int GetPairedNum();
    int GetAutoConnectNum();
    bool IsConnectingDevice();
    void ChangeBTState(const char* mac, int state);
    void SetEntryState(DeviceInfo& entry, int state);
    void CopyBluetoothInfo(DeviceInfo& entry, int type, const BT_DEVICE_PROPERTY& property);
    void SetSaveTimer();
    int SaveListToFile();
    int LoadConfig();
    void GetDeviceFromDrive();
    void SyncDevice(std::list<DeviceInfo*>& fromDriver);
    void UpdateScanedDeviceInfo();
    void RemoveEntry(std::list<DeviceInfo*>::iterator it);
    void ShowBluetoothList();
    void FreeAllDevices();

    std::atomic<bool> m_bEnabled;
    std::atomic<BT_INSTANCE> m_hDongle;
    std::list<DeviceInfo*> m_listDevice;
    std::atomic<int> m_iDeviceState;
    std::atomic<int> m_iInitTimer;
    std::string m_strCurrentDevice;
    std::atomic<int> m_iSaveTimer;  // 5000 while it runs, -1 otherwise
    std::atomic<int> m_iScanTimer;
    std::atomic<int> m_iAutoConnectTimer;
    int m_iAutoConnectIndex;
    std::list<DeviceInfo*> m_listScan;
    bool m_bAutoConnectAllowed;
    bool m_bScanning;
    ORL_BaseHelper::chCriticalSection m_listLock;
    std::list<std::string> m_listWaitConnect;
    // The device file is read once per switch-on: enabling after start-up,
    // when the init timer read it already, must not list its devices twice.
    bool m_bFileLoaded;
};
