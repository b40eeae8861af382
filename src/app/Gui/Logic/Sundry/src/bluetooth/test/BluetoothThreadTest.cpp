// The UI's getters run on their own thread while the manager finds devices,
// refreshes its scan and merges with the adapter.
#include <atomic>
#include <cstdio>
#include <thread>

#include "BluetoothFixture.h"

namespace {

std::string Mac(int i) {
    char text[18];
    std::snprintf(text, sizeof text, "00:11:22:33:%02X:%02X", i / 256, i % 256);
    return text;
}

TEST_F(BluetoothTest, GettersRunDuringDiscoveryAndMerge) {
    const int kDevices = 40;
    for (int i = 0; i < kDevices; ++i)
        bttest::addDevice(Headset(Mac(i), i % 2 == 0, i % 5 ? 5 : 0));
    Start(true);
    std::atomic<bool> stop(false);
    std::atomic<long> reads(0);
    std::thread ui([&] {
        while (!stop) {
            std::list<DeviceInfo> list;
            Bluetooth_GetDeviceList(list);
            Bluetooth_GetScanedDeviceList(list);
            DeviceInfo info;
            Bluetooth_GetBluetoothInfoByMac(Mac(3).c_str(), &info);
            Bluetooth_IsConnected();
            Bluetooth_GetDeviceInfo(info);
            Bluetooth_IsEnable();
            Bluetooth_GetDeviceState();
            ++reads;
        }
    });
    for (int round = 0; round < 3; ++round) {
        Bluetooth_StartScanDevice();
        for (int i = 0; i < kDevices; ++i) bttest::emit(BT_FOUND_DEV, Mac(i));
        Settle();
        Advance(5000);               // the scan stops and refreshes
        Bluetooth_SetEnable(false);  // frees every entry
        Bluetooth_SetEnable(true);   // reads the file, merges again
        Settle();
    }
    stop = true;
    ui.join();
    EXPECT_GT(reads.load(), 0);
    EXPECT_EQ(0, bttest::staleHandleCalls());
    // What stays: the adapter's headsets.
    int headsets = 0;
    for (int i = 0; i < kDevices; ++i) headsets += i % 5 != 0;
    EXPECT_EQ(static_cast<size_t>(headsets), Devices().size());
}

}  // namespace
