// The device list saved to and read from its file.
#include "BlueToothFile.h"
#include "BlueToothManager.h"
#include "app_log.h"
#include "orl_registry.h"

int CBlueToothManager::SaveListToFile() {
    std::list<DeviceInfo> copy;
    CopyDeviceList(copy);
    if (copy.empty()) return 0;
    app_log(BT_LOG_MODULE, 6, "Save Bluetooth file\n");
    const std::string text = BtFormatDeviceFile(copy);
    if (!ORL_FileHelper::orlWriteBinFile(BT_CONFIG_FILE, text.data(), text.size())) {
        app_log(BT_LOG_MODULE, 3, "Save Bluetooth file failed\n");
        return 0;
    }
    return 1;
}

int CBlueToothManager::LoadConfig() {
    // Once per switch-on: the list still holds what the last load gave.
    if (m_bFileLoaded) return 0;
    app_log(BT_LOG_MODULE, 6, "Load Bluetooth file\n");
    std::string bytes;
    std::list<DeviceInfo> loaded;
    if (!ORL_FileHelper::orlReadBinFile(BT_CONFIG_FILE, bytes) ||
        !BtParseDeviceFile(bytes.data(), bytes.size(), loaded)) {
        return 0;
    }
    m_bFileLoaded = true;
    ORL_BaseHelper::chCriticalSectionGuard guard(m_listLock);
    for (const DeviceInfo& d : loaded) {
        if (!GetBluetoothInfoByMac(d.szMac)) m_listDevice.push_back(new DeviceInfo(d));
    }
    return 1;
}
