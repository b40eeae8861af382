// The manager's stop at the phone's shut-down: the thread joined, the
// adapter released, nothing lost, and safe to call again.
#include "BluetoothFixture.h"

namespace {

const char kA[] = "00:11:22:33:44:0A";
const char kFile[] = "/config/data//bluetoothconfig.xml";

TEST_F(BluetoothTest, FinalJoinsTheThreadReleasesTheAdapterAndWritesAWaitingSave) {
    bttest::addDevice(Headset(kA));
    m_root.writeFile(kFile, DeviceFile({"<device mac=\"00:11:22:33:44:0A\" name=\"a\" "
                                        "autoconnect=\"0\"/>"}));
    Start(true);
    ASSERT_NE(nullptr, bttest::adapter());
    // The change waits for its five-second save timer when the phone stops.
    ASSERT_EQ(1, Bluetooth_SetAutoConnect(kA, true));
    Settle();
    ASSERT_EQ(std::string::npos, ReadPhone(kFile).find("autoconnect=\"1\""));

    EXPECT_EQ(1, Bluetooth_Final());
    EXPECT_FALSE(Manager().IsThreadRunning());
    EXPECT_EQ(nullptr, msgGetThreadByName("bluetooththread"));
    EXPECT_EQ(nullptr, bttest::adapter());
    EXPECT_EQ(DEVICE_STATE_NONE, Bluetooth_GetDeviceState());
    EXPECT_NE(std::string::npos, ReadPhone(kFile).find("autoconnect=\"1\"")) << ReadPhone(kFile);
    EXPECT_EQ(0, bttest::staleHandleCalls());

    // Again: nothing to stop. Requests made now reach no adapter.
    EXPECT_EQ(0, Bluetooth_Final());
    bttest::clearCalls();
    Bluetooth_StartScanDevice();
    EXPECT_NE(1, Bluetooth_SetEnable(false)) << "no thread answers";
    orl::advanceClock(10000);
    orl::pumpUntilIdle();
    EXPECT_TRUE(bttest::calls().empty());
    EXPECT_EQ(1, configParser_GetConfigInt("BluetoothSwitch"));
}

TEST_F(BluetoothTest, FinalWithoutAWaitingSaveLeavesTheFileAsItIs) {
    bttest::addDevice(Headset(kA));
    const std::string file =
        DeviceFile({"<device mac=\"00:11:22:33:44:0A\" name=\"a\" autoconnect=\"0\"/>"});
    Start(true);
    Advance(5000);  // the merged list is saved
    const std::string saved = ReadPhone(kFile);
    m_root.writeFile(kFile, file);
    EXPECT_EQ(1, Bluetooth_Final());
    EXPECT_EQ(file, ReadPhone(kFile)) << "written only when a change waited";
    EXPECT_NE(file, saved);
}

TEST_F(BluetoothTest, FinalWithoutInitStopsNothing) {
    EXPECT_EQ(0, Bluetooth_Final());
    EXPECT_EQ(0, Bluetooth_Final());
    EXPECT_FALSE(Manager().IsThreadRunning());
    EXPECT_EQ(0, bttest::callCount("bt_init"));
}

}  // namespace
