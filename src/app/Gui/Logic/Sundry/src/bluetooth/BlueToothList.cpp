// The device list and the scan results: lookups, state changes, the merge
// with the adapter, the scan, and the UI's getters. Every change of either
// list, or of an entry's fields, holds the list lock, since the getters copy
// them on other threads.
#include <cstring>

#include "BlueToothManager.h"
#include "BlueToothRecord.h"
#include "app_log.h"
#include "configParser.h"

namespace {

struct StateName {
    int value;
    const char* name;
};

const StateName kStateNames[] = {
    {BT_STATE_INIT, "BT_STATE_INIT"},
    {BT_STATE_PAIRING, "BT_STATE_PAIRING"},
    {BT_STATE_ANSWER_PIN, "BT_STATE_ANSWER_PIN"},
    {BT_STATE_PAIRED, "BT_STATE_PAIRED"},
    {BT_STATE_CONNECTED, "BT_STATE_CONNECTED"},
    {BT_STATE_CONNECTING, "BT_STATE_CONNECTING"},
    {BT_STATE_DISCONNECT, "BT_STATE_DISCONNECT"},
    {0, ""},
};

const char* stateName(int value) {
    // Ends at the empty name rather than at value 0, so a state whose value is 0 is still found.
    for (const StateName* s = kStateNames; s->name[0] != '\0'; ++s) {
        if (s->value == value) return s->name;
    }
    return "";
}

// Depends on the order of the state values: each state numbered between these two counts as
// paired, so a state that does not imply pairing must not be placed there.
bool isPaired(int state) { return state >= BT_STATE_PAIRED && state <= BT_STATE_DISCONNECT; }

bool sameMac(const DeviceInfo& entry, const char* mac) {
    // strncmp alone would accept a longer text that begins with the address, which the length test
    // rules out. The comparison is case-sensitive, and null matches nothing.
    return mac && std::strncmp(entry.szMac, mac, BT_MAC_LEN - 1) == 0 &&
           std::strlen(mac) < BT_MAC_LEN;
}

const int kMaxDriverDevices = 256;

}  // namespace

// Hands out the list's own entry, not a copy, and takes no lock. The pointer is good until
// RemoveEntry or FreeAllDevices deletes the entry, so other threads need CopyInfoByMac instead.
DeviceInfo* CBlueToothManager::GetBluetoothInfoByMac(const char* mac) {
    if (!mac) return nullptr;
    for (DeviceInfo* entry : m_listDevice) {
        if (sameMac(*entry, mac)) return entry;
    }
    return nullptr;
}

int CBlueToothManager::GetPairedNum() {
    int n = 0;
    for (DeviceInfo* entry : m_listDevice) n += isPaired(entry->eState);
    return n;
}

int CBlueToothManager::GetAutoConnectNum() {
    int n = 0;
    for (DeviceInfo* entry : m_listDevice) n += entry->bAutoConnect;
    return n;
}

// True during pairing, after the PIN was answered and while the profile connects; ConnectDevice
// then queues a request instead of starting it. Each attempt must therefore end in another state.
bool CBlueToothManager::IsConnectingDevice() {
    for (DeviceInfo* entry : m_listDevice) {
        const int s = entry->eState;
        if (s == BT_STATE_PAIRING || s == BT_STATE_ANSWER_PIN || s == BT_STATE_CONNECTING) {
            app_log(BT_LOG_MODULE, 6, "mac[%s] is in connecting, state = %d\n", entry->szMac, s);
            return true;
        }
    }
    return false;
}

void CBlueToothManager::SetEntryState(DeviceInfo& entry, int state) {
    ORL_BaseHelper::chCriticalSectionGuard guard(m_listLock);
    entry.eState = state;
}

void CBlueToothManager::ChangeBTState(const char* mac, int state) {
    DeviceInfo* entry = GetBluetoothInfoByMac(mac);
    if (!entry || entry->eState == state) return;
    app_log(BT_LOG_MODULE, 6, "Change BT[%s] State [%s]==>[%s]\n", entry->szMac,
            stateName(entry->eState), stateName(state));
    SetEntryState(*entry, state);
}

// Fills an entry from the driver's property and leaves bAutoConnect alone, because the property
// does not supply that switch. Callers in this file already hold the list lock when it is taken
// again here, so the lock has to allow nesting on one thread.
void CBlueToothManager::CopyBluetoothInfo(DeviceInfo& entry, int type,
                                          const BT_DEVICE_PROPERTY& property) {
    const std::string alias = BtFieldText(property.alias, sizeof property.alias);
    const std::string name = BtFieldText(property.name, sizeof property.name);
    const std::string mac = BtFieldText(property.bt_mac, BT_MAC_TEXT_LEN - 1);
    // Unpaired gives BT_STATE_INIT and a live connection BT_STATE_CONNECTED. Otherwise a paired
    // state is kept, so BT_STATE_DISCONNECT stays as it is, while an entry in BT_STATE_INIT moves
    // to BT_STATE_PAIRED.
    int state = entry.eState;
    if (!property.paired) {
        state = BT_STATE_INIT;
    } else if (IsDeviceConnected(mac.c_str())) {
        state = BT_STATE_CONNECTED;
    } else if (!isPaired(state)) {
        state = BT_STATE_PAIRED;
    }
    ORL_BaseHelper::chCriticalSectionGuard guard(m_listLock);
    entry.eType = type;
    entry.SetMac(mac.c_str());
    entry.strName = alias.empty() ? name : alias;
    entry.eState = state;
}

void CBlueToothManager::SetSaveTimer() { StartTimer(m_iSaveTimer); }

void CBlueToothManager::ShowBluetoothList() {
    app_log(BT_LOG_MODULE, 6, "Bluetooth list size is: %d\n",
            static_cast<int>(m_listDevice.size()));
    for (DeviceInfo* entry : m_listDevice) {
        app_log(BT_LOG_MODULE, 6, "mac [%s], state[%d]\n", entry->szMac, entry->eState);
    }
}

// Lock held by the caller. Also drops the entry from the scan results.
void CBlueToothManager::RemoveEntry(std::list<DeviceInfo*>::iterator it) {
    DeviceInfo* entry = *it;
    // Both lists can hold the same pointer, so it leaves both before the delete. The iterator is
    // dead afterwards, which is why callers take the next one first.
    m_listScan.remove(entry);
    m_listDevice.erase(it);
    delete entry;
}

// m_listDevice owns the entries and m_listScan only points at them, so the scan results are
// cleared before the entries are deleted. m_bFileLoaded is reset too, as nothing from the file is
// left in the list.
void CBlueToothManager::FreeAllDevices() {
    ORL_BaseHelper::chCriticalSectionGuard guard(m_listLock);
    m_listScan.clear();
    for (DeviceInfo* entry : m_listDevice) delete entry;
    m_listDevice.clear();
    m_bFileLoaded = false;
}

// Walks the adapter's devices into a temporary list of headsets and lets SyncDevice merge it.
// SyncDevice copies what it keeps, so the temporary entries are deleted here. The lock is held
// from the walk to the end of the merge.
void CBlueToothManager::GetDeviceFromDrive() {
    BT_INSTANCE dongle = m_hDongle.load();
    if (!dongle) return;
    ORL_BaseHelper::chCriticalSectionGuard guard(m_listLock);
    std::list<DeviceInfo*> fromDriver;
    void* cursor = nullptr;
    // A walk that keeps failing on one cursor would never end: it is bounded.
    for (int step = 0; step < kMaxDriverDevices; ++step) {
        BT_DEVICE_PROPERTY property;
        std::memset(&property, 0, sizeof property);
        // Null before each call, so a failing step that sets no next cursor ends the walk instead
        // of reusing the last one.
        void* next = nullptr;
        if (bt_iterate_devices(dongle, cursor, &next, &property) != 0) {
            // The walk's first step answers no device when the adapter
            // knows none, as on every phone without a paired headset: an
            // empty list, not a fault.
            if (cursor == nullptr && next == nullptr) {
                app_log(BT_LOG_MODULE, 6, "bt_iterate_devices: the adapter knows no device\n");
            } else {
                app_log(BT_LOG_MODULE, 3, "bt_iterate_devices error\n");
            }
        } else {
            const std::string mac = BtFieldText(property.bt_mac, BT_MAC_TEXT_LEN - 1);
            const int type = bt_dev_get_type(dongle, mac.c_str());
            app_log(BT_LOG_MODULE, 6, "Get device: eType=[%d], mac=[%s]\n", type, mac.c_str());
            if (type == BT_DEVICE_TYPE_UNKNOWN) {
                bt_remove_device(dongle, mac.c_str());
            } else if (type == BT_DEVICE_TYPE_HEADSET) {
                DeviceInfo* entry = new DeviceInfo;
                CopyBluetoothInfo(*entry, type, property);
                fromDriver.push_back(entry);
            }
        }
        if (!next) break;
        cursor = next;
    }
    if (fromDriver.empty()) app_log(BT_LOG_MODULE, 6, "List from driver is empty\n");
    SyncDevice(fromDriver);
    for (DeviceInfo* entry : fromDriver) delete entry;
    SetSaveTimer();
}

// Lock held by the caller.
void CBlueToothManager::SyncDevice(std::list<DeviceInfo*>& fromDriver) {
    // Makes the list match the adapter while keeping the user's order: entries the adapter does
    // not know are removed, the rest are updated in place and new ones are added at the end. With
    // A, B, C listed and C, D, A from the driver, the result is A, C, D. An empty fromDriver
    // empties the list.
    app_log(BT_LOG_MODULE, 6, "Sync Device\n");
    for (auto it = m_listDevice.begin(); it != m_listDevice.end();) {
        bool known = false;
        for (DeviceInfo* d : fromDriver) known = known || sameMac(*d, (*it)->szMac);
        if (known) {
            ++it;
        } else {
            auto next = std::next(it);
            RemoveEntry(it);
            it = next;
        }
    }
    for (DeviceInfo* d : fromDriver) {
        DeviceInfo* entry = GetBluetoothInfoByMac(d->szMac);
        if (entry) {
            // Field by field, since copying the whole entry would reset the user's bAutoConnect to
            // the default.
            entry->eType = d->eType;
            entry->strName = d->strName;
            entry->eState = d->eState;
        } else {
            m_listDevice.push_back(new DeviceInfo(*d));
        }
    }
    ShowBluetoothList();
}

int CBlueToothManager::StartScanDevice() {
    BT_INSTANCE dongle = m_hDongle.load();
    if (!dongle) {
        app_log(BT_LOG_MODULE, 3, "Dongle error\n");
        UpdateUI(OPERATION_SCAN_FAILED, false);
        return 0;
    }
    if (IsInScan()) {
        app_log(BT_LOG_MODULE, 6, "Already in scaning\n");
        return 1;
    }
    {
        ORL_BaseHelper::chCriticalSectionGuard guard(m_listLock);
        m_listScan.clear();
    }
    app_log(BT_LOG_MODULE, 6, "Start to scan bluetooth\n");
    if (bt_scan_device(dongle) != 0) {
        app_log(BT_LOG_MODULE, 3, "Scan device error\n");
        return 0;
    }
    m_iDeviceState = DEVICE_STATE_SCANNING;
    StartTimer(m_iScanTimer);
    // While the scan lasts, ConnectDevice refuses requests and AutoConnectTick does nothing;
    // StopScanDevice lifts both.
    m_bAutoConnectAllowed = false;
    m_bScanning = true;
    return 1;
}

int CBlueToothManager::StopScanDevice() {
    if (!m_bScanning && !IsInScan()) return 1;
    StopTimer(m_iScanTimer);
    BT_INSTANCE dongle = m_hDongle.load();
    int result = 1;
    if (!dongle) {
        result = 0;
    } else if (bt_scan_device_stop(dongle) != 0) {
        app_log(BT_LOG_MODULE, 3, "Stop scan error\n");
        result = 0;
    } else {
        app_log(BT_LOG_MODULE, 6, "Stop scan bluetooth\n");
    }
    // Even a failed stop ends the scan as far as the manager goes: otherwise
    // its results would stay suppressed and reconnection off for good.
    if (dongle) {
        m_iDeviceState = DEVICE_STATE_READY;
        UpdateScanedDeviceInfo();
    }
    m_bAutoConnectAllowed = true;
    m_bScanning = false;
    return result;
}

// Adds a found headset to the scan results, with a new entry in m_listDevice if it has none. An
// unknown type is let through for now, as the driver may know it by the end of the scan;
// UpdateScanedDeviceInfo drops the result if it is still unknown then.
void CBlueToothManager::OnFoundDevice(const char* mac) {
    BT_INSTANCE dongle = m_hDongle.load();
    if (!dongle || !mac || !*mac) return;
    const int type = bt_dev_get_type(dongle, mac);
    if (type == BT_DEVICE_TYPE_UNKNOWN) {
        app_log(BT_LOG_MODULE, 6, "Found device[%s], but it is unkown type\n", mac);
    } else if (type != BT_DEVICE_TYPE_HEADSET) {
        app_log(BT_LOG_MODULE, 6, "Found device[%s], but the type is not headset, is[%d]\n", mac,
                type);
        return;
    }
    ORL_BaseHelper::chCriticalSectionGuard guard(m_listLock);
    DeviceInfo* entry = GetBluetoothInfoByMac(mac);
    if (!entry) {
        entry = new DeviceInfo;
        entry->SetMac(mac);
        m_listDevice.push_back(entry);
    }
    // A device the driver reports twice is one row.
    for (DeviceInfo* found : m_listScan) {
        if (found == entry) return;
    }
    m_listScan.push_back(entry);
}

// Two passes after the scan. The first asks the driver again for each result, drops the rows still
// unknown and fills in the others. The second deletes the entries of m_listDevice whose own eType
// is unknown, since dropping a row does not free its entry.
void CBlueToothManager::UpdateScanedDeviceInfo() {
    app_log(BT_LOG_MODULE, 6, "Update unknown device\n");
    BT_INSTANCE dongle = m_hDongle.load();
    ORL_BaseHelper::chCriticalSectionGuard guard(m_listLock);
    for (auto it = m_listScan.begin(); it != m_listScan.end();) {
        DeviceInfo* entry = *it;
        const int type = dongle ? bt_dev_get_type(dongle, entry->szMac) : 0;
        if (type == BT_DEVICE_TYPE_UNKNOWN) {
            if (dongle) bt_remove_device(dongle, entry->szMac);
            it = m_listScan.erase(it);
            continue;
        }
        BT_DEVICE_PROPERTY property;
        std::memset(&property, 0, sizeof property);
        if (bt_dev_get_property(dongle, entry->szMac, &property) == 0) {
            CopyBluetoothInfo(*entry, type, property);
            app_log(BT_LOG_MODULE, 6, "Property mac[%s], paired[%d]\n", entry->szMac,
                    property.paired);
        }
        ++it;
    }
    for (auto it = m_listDevice.begin(); it != m_listDevice.end();) {
        if ((*it)->eType == BT_DEVICE_TYPE_UNKNOWN) {
            auto next = std::next(it);
            RemoveEntry(it);
            it = next;
        } else {
            ++it;
        }
    }
}

// Deletes one device, or all of them when mac is null. Returns 0 if nothing was deleted, and then
// neither a save nor a UI update follows.
int CBlueToothManager::DeleteDevice(const char* mac) {
    ShowBluetoothList();
    app_log(BT_LOG_MODULE, 6, "Delete device index[%s]\n", mac ? mac : "all");
    int deleted = 0;
    {
        ORL_BaseHelper::chCriticalSectionGuard guard(m_listLock);
        for (auto it = m_listDevice.begin(); it != m_listDevice.end();) {
            if (mac && !sameMac(**it, mac)) {
                ++it;
                continue;
            }
            BT_INSTANCE dongle = m_hDongle.load();
            if (dongle) {
                app_log(BT_LOG_MODULE, 6, "Delete device [%s]\n", (*it)->szMac);
                // Disconnected before removal, while the list and the adapter still know the
                // device. Without an adapter only the list entry goes.
                DisconnectDevice((*it)->szMac);
                bt_remove_device(dongle, (*it)->szMac);
            }
            auto next = std::next(it);
            RemoveEntry(it);
            it = next;
            ++deleted;
            if (mac) break;
        }
    }
    // A delete of an address that is not listed did nothing: no success.
    if (deleted == 0) return 0;
    SetSaveTimer();
    UpdateUI(OPERATION_LIST_CHANGED, true);
    return 1;
}

// The timer is shared by all devices: turning one switch on starts it, and turning one off stops
// it only when no entry has the switch on.
int CBlueToothManager::SetAutoConnect(const char* mac, bool on) {
    DeviceInfo* entry = GetBluetoothInfoByMac(mac);
    if (!entry) return 0;
    {
        ORL_BaseHelper::chCriticalSectionGuard guard(m_listLock);
        entry->bAutoConnect = on;
    }
    SetSaveTimer();
    if (on) {
        app_log(BT_LOG_MODULE, 6, "set auto connect, begin timer\n");
        StartTimer(m_iAutoConnectTimer);
    } else if (GetAutoConnectNum() == 0) {
        StopTimer(m_iAutoConnectTimer);
    }
    return 1;
}

// Moves a device past its nearest paired neighbour, stepping over unpaired entries between them.
// Returns 0 when it is unlisted or has nowhere to go.
int CBlueToothManager::AdjustDevicePos(const char* mac, bool up) {
    if (!mac) return 0;
    bool moved = false;
    {
        ORL_BaseHelper::chCriticalSectionGuard guard(m_listLock);
        app_log(BT_LOG_MODULE, 6, "Adjust device[%s] pos %s\n", mac, up ? "up" : "down");
        auto it = m_listDevice.begin();
        while (it != m_listDevice.end() && !sameMac(**it, mac)) ++it;
        if (it == m_listDevice.end()) return 0;
        if (up) {
            if (it != m_listDevice.begin()) {
                // Just before the nearest paired entry above, or to the top.
                auto target = m_listDevice.begin();
                for (auto above = it; above != m_listDevice.begin();) {
                    --above;
                    if (isPaired((*above)->eState)) {
                        target = above;
                        break;
                    }
                }
                // splice relinks the node without copying, so pointers to entries stay valid. With
                // paired P and R around an unpaired u, moving R up turns P, u, R into R, P, u.
                m_listDevice.splice(target, m_listDevice, it);
                moved = true;
            }
        } else {
            auto below = std::next(it);
            while (below != m_listDevice.end() && !isPaired((*below)->eState)) ++below;
            if (below != m_listDevice.end()) {
                m_listDevice.splice(it, m_listDevice, below);
                moved = true;
            }
        }
    }
    if (!moved) return 0;
    SetSaveTimer();
    UpdateUI(OPERATION_LIST_CHANGED, true);
    // The new order may put another device first, so with nothing connected the first one with
    // auto-connect on is tried. The lock was released at the end of the block above.
    if (m_strCurrentDevice.empty() || !IsDeviceConnected(m_strCurrentDevice.c_str()))
        AutoConnect(-1);
    return 1;
}

// The name is stored before the driver is asked, so it stays configured even when bt_set_name
// fails and 0 is returned. Without an adapter or with an empty name nothing is stored.
int CBlueToothManager::SetDeviceName(const char* name) {
    BT_INSTANCE dongle = m_hDongle.load();
    if (!dongle || !name || !*name) return 0;
    configParser_SetConfigString("BluetoothAdapterName", name);
    return bt_set_name(dongle, name) == 0 ? 1 : 0;
}

// Appends copies to out without clearing it, so the caller can use them after the lock is gone.
int CBlueToothManager::CopyDeviceList(std::list<DeviceInfo>& out) {
    ORL_BaseHelper::chCriticalSectionGuard guard(m_listLock);
    for (DeviceInfo* entry : m_listDevice) out.push_back(*entry);
    return 1;
}

int CBlueToothManager::CopyScanList(std::list<DeviceInfo>& out) {
    ORL_BaseHelper::chCriticalSectionGuard guard(m_listLock);
    for (DeviceInfo* entry : m_listScan) out.push_back(*entry);
    return 1;
}

// Searches and copies under one lock, so the entry cannot be deleted in between. out may be null
// to ask only whether the device is listed.
bool CBlueToothManager::CopyInfoByMac(const char* mac, DeviceInfo* out) {
    if (!mac) return false;
    ORL_BaseHelper::chCriticalSectionGuard guard(m_listLock);
    for (DeviceInfo* entry : m_listDevice) {
        app_log(BT_LOG_MODULE, 6, "GetBluetoothInfoByMac %s,%s\n", entry->szMac, mac);
        if (sameMac(*entry, mac)) {
            if (out) *out = *entry;
            return true;
        }
    }
    return false;
}

// Goes by the recorded state and does not ask the driver, unlike IsDeviceConnected.
bool CBlueToothManager::HasConnectedDevice() {
    ORL_BaseHelper::chCriticalSectionGuard guard(m_listLock);
    for (DeviceInfo* entry : m_listDevice) {
        if (entry->eState == BT_STATE_CONNECTED) {
            app_log(BT_LOG_MODULE, 6, "mac[%s] is in connected, state = %d\n", entry->szMac,
                    entry->eState);
            return true;
        }
    }
    return false;
}

// The adapter's handle is read and used under the list lock, which its
// release also holds.
bool CBlueToothManager::GetAdapterInfo(DeviceInfo& out) {
    ORL_BaseHelper::chCriticalSectionGuard guard(m_listLock);
    BT_INSTANCE dongle = m_hDongle.load();
    BT_DEVICE_PROPERTY property;
    std::memset(&property, 0, sizeof property);
    if (!dongle || bt_get_property(dongle, &property) != 0) {
        app_log(BT_LOG_MODULE, 3, "Get device info fail\n");
        return false;
    }
    // Only name and address are set; the other fields of out keep what the caller had there.
    out.strName = BtFieldText(property.name, sizeof property.name);
    out.SetMac(BtFieldText(property.bt_mac, BT_MAC_TEXT_LEN - 1).c_str());
    app_log(BT_LOG_MODULE, 6, "Get device info, mac=%s, name=%s\n", out.szMac, out.strName.c_str());
    return true;
}
