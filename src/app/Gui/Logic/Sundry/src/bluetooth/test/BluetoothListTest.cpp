// The device list: the file, the merge with the adapter, moves, deletes and
// the getters.
#include "BlueToothFile.h"
#include "BluetoothFixture.h"

namespace {

// They differ in the last two characters, from which Headset() makes the names "HS 0A", "HS 0B"
// and "HS 0C".
const char kA[] = "00:11:22:33:44:0A";
const char kB[] = "00:11:22:33:44:0B";
const char kC[] = "00:11:22:33:44:0C";

TEST_F(BluetoothTest, AFileOfThreeElementsOneWithoutAddressLoadsTwo) {
    bttest::addDevice(Headset(kA));
    bttest::addDevice(Headset(kB));
    // The file has to be there before Start, whose five seconds run the init timer that reads it.
    m_root.writeFile(
        "/config/data//bluetoothconfig.xml",
        DeviceFile({"<device mac=\"00:11:22:33:44:0B\" name=\"first\" autoconnect=\"0\"/>",
                    "<device name=\"no address\" autoconnect=\"1\"/>",
                    "<device mac=\"00:11:22:33:44:0A\" name=\"second\"/>"}));
    Start(false);
    const std::list<DeviceInfo> list = Devices();
    // The order of the file wins: B comes first although the adapter was given A first. The
    // element without an address is dropped and does not end the reading.
    ASSERT_EQ((std::vector<std::string>{kB, kA}), Macs(list));
    EXPECT_FALSE(list.front().bAutoConnect);
    // A missing autoconnect attribute counts as on.
    EXPECT_TRUE(list.back().bAutoConnect);
}

// The parser alone, without the manager's thread or an adapter: what it cuts, skips and fills in
// by default, and which texts it refuses.
TEST(BluetoothFile, ParsesWithinItsRules) {
    std::list<DeviceInfo> out;
    // Three elements, two entries: the first address has eight pairs and is cut to six (17
    // characters), the second is empty and skipped, the third is short but kept as it is. "yes" is
    // not read as on, "1" is.
    const std::string text =
        "<bluetooth><device mac=\"00:11:22:33:44:55:66:77\" name=\"n\" autoconnect=\"yes\"/>"
        "<device mac=\"\"/><device mac=\"aa\" autoconnect=\"1\"/></bluetooth>";
    ASSERT_TRUE(BtParseDeviceFile(text.data(), text.size(), out));
    ASSERT_EQ(2u, out.size());
    EXPECT_STREQ("00:11:22:33:44:55", out.front().szMac);
    EXPECT_FALSE(out.front().bAutoConnect);
    EXPECT_EQ(BT_STATE_INIT, out.front().eState);
    EXPECT_EQ(0, out.front().eType);
    EXPECT_STREQ("aa", out.back().szMac);
    EXPECT_TRUE(out.back().bAutoConnect);
    EXPECT_EQ("", out.back().strName);
    std::list<DeviceInfo> none;
    // A wrong root element and a root that is not closed both fail, and the list stays empty. The
    // lengths 8 and 11 are those of the texts without a NUL.
    EXPECT_FALSE(BtParseDeviceFile("<other/>", 8, none));
    EXPECT_FALSE(BtParseDeviceFile("<bluetooth>", 11, none));
    EXPECT_TRUE(none.empty());
}

// Four entries, two lines: B has an address but is still in BT_STATE_INIT, and the third is paired
// but has no address. A connected or a disconnected device counts as paired, so A and C are
// written.
TEST(BluetoothFile, WritesOnlyPairedDevicesWithAnAddress) {
    std::list<DeviceInfo> devices(4);
    auto it = devices.begin();
    it->SetMac(kA);
    // The ampersand must come out as an entity, or the file could not be parsed again.
    it->strName = "a & b";
    it->eState = BT_STATE_CONNECTED;
    (++it)->SetMac(kB);
    it->eState = BT_STATE_INIT;
    (++it)->SetMac("");
    it->eState = BT_STATE_PAIRED;
    (++it)->SetMac(kC);
    it->eState = BT_STATE_DISCONNECT;
    it->bAutoConnect = false;
    EXPECT_EQ(
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<bluetooth>\n"
        "\t<device mac=\"00:11:22:33:44:0A\" name=\"a &amp; b\" autoconnect=\"1\" />\n"
        "\t<device mac=\"00:11:22:33:44:0C\" name=\"\" autoconnect=\"0\" />\n</bluetooth>\n",
        BtFormatDeviceFile(devices));
}

TEST_F(BluetoothTest, TheMergeDropsWhatTheAdapterForgotAndAppendsWhatItKnows) {
    bttest::addDevice(Headset(kB));
    bttest::addDevice(Headset(kC));
    // Type 0 and paired: the merge does not list it and also has the adapter remove it.
    bttest::addDevice(Headset("00:11:22:33:44:0D", true, 0));
    m_root.writeFile(
        "/config/data//bluetoothconfig.xml",
        DeviceFile({"<device mac=\"00:11:22:33:44:0A\" name=\"gone\" autoconnect=\"1\"/>",
                    "<device mac=\"00:11:22:33:44:0B\" name=\"kept\" autoconnect=\"0\"/>"}));
    Start(false);
    const std::list<DeviceInfo> list = Devices();
    // A is in the file but not known to the adapter, so it goes; B keeps its place from the file,
    // and C, known to the adapter alone, is appended.
    EXPECT_EQ((std::vector<std::string>{kB, kC}), Macs(list));
    EXPECT_FALSE(list.front().bAutoConnect);
    // The name comes from the adapter ("HS 0B", not "kept"), while the auto-connect choice above
    // stays that of the file.
    EXPECT_EQ("HS 0B", list.front().strName);
    EXPECT_EQ(BT_STATE_PAIRED, list.front().eState);
    // A device of no type is forgotten by the adapter.
    EXPECT_FALSE(bttest::hasDevice("00:11:22:33:44:0D"));
    // The merged list is saved five seconds later.
    Advance(5000);
    // C was not in the file and is written with auto-connect on, the default.
    EXPECT_EQ(DeviceFile({"<device mac=\"00:11:22:33:44:0B\" name=\"HS 0B\" autoconnect=\"0\" />",
                          "<device mac=\"00:11:22:33:44:0C\" name=\"HS 0C\" autoconnect=\"1\" />"}),
              ReadPhone("/config/data//bluetoothconfig.xml"));
}

// A phone without a paired headset: the adapter's walk has no first device,
// which is an empty list and no error line.
TEST_F(BluetoothTest, AnAdapterThatKnowsNoDeviceGivesAnEmptyListWithoutAnError) {
    m_root.writeFile("/config/data//bluetoothconfig.xml", DeviceFile({}));
    Start(false);
    EXPECT_TRUE(Devices().empty());
    EXPECT_EQ(1, bttest::callCount("bt_iterate_devices"));
    EXPECT_TRUE(Logged(22, "bt_iterate_devices: the adapter knows no device\n"));
    EXPECT_TRUE(Logged(22, "List from driver is empty\n"));
    for (const applog::Line& line : applog::captured()) {
        if (line.module != 22) continue;
        EXPECT_NE(3, line.level) << line.text;
    }
}

// One move from the starting order A, B, C, where B is not paired.
struct MoveCase {
    const char* name;
    const char* mac;
    bool up;
    int result;  // moved or not
    std::vector<std::string> order;
};

class BluetoothMoveTest : public BluetoothTest, public ::testing::WithParamInterface<MoveCase> {};

// Found by GoogleTest through the argument's type; a failing case is then shown by its name and
// not as raw bytes.
void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

TEST_P(BluetoothMoveTest, FollowsThePairedNeighbours) {
    const MoveCase& c = GetParam();
    // A paired, B not paired (found by a scan), C paired.
    bttest::addDevice(Headset(kA));
    bttest::addDevice(Headset(kC));
    Start(false);
    // Added after Start, so the merge has not seen it and it can enter the list through the scan
    // alone.
    bttest::addDevice(Headset(kB, false));
    Bluetooth_StartScanDevice();
    Settle();
    Event(BT_FOUND_DEV, kB);
    // Lets the scan run into its five-second limit; the refresh that follows puts B at the end of
    // the device list.
    Advance(5000);
    ASSERT_EQ((std::vector<std::string>{kA, kC, kB}), Macs(Devices()));
    // B goes just above the nearest paired entry, C.
    ASSERT_EQ(1, Bluetooth_AdjustDevicePos(kB, true));
    Settle();
    ASSERT_EQ((std::vector<std::string>{kA, kB, kC}), Macs(Devices()));
    ASSERT_EQ(BT_STATE_INIT, StateOf(kB));
    // The move of B has sent results of its own, which must not be counted below.
    orl::clearNotifications();

    ASSERT_EQ(1, Bluetooth_AdjustDevicePos(c.mac, c.up));
    Settle();
    EXPECT_EQ(c.order, Macs(Devices()));
    // A move that changes the order is announced by two results, one that changes nothing by none.
    const size_t results = Notes(BT_OPERATION_RESULT).size();
    if (c.result) {
        EXPECT_EQ(2u, results);
    } else {
        EXPECT_EQ(0u, results) << "nothing moved";
    }
}

// Up puts the device just above the nearest paired one, passing over B: C goes above A. Down lifts
// the next paired device above this one, so ADown moves C and gives C, A, B, the same as CUp, not
// B, C, A. TopUp and LastDown have no paired neighbour on that side, and an unknown address moves
// nothing. BDown shows that the device moved need not be paired itself.
INSTANTIATE_TEST_SUITE_P(
    Moves, BluetoothMoveTest,
    ::testing::Values(MoveCase{"CUp", kC, true, 1, {kC, kA, kB}},
                      MoveCase{"ADown", kA, false, 1, {kC, kA, kB}},
                      MoveCase{"TopUp", kA, true, 0, {kA, kB, kC}},
                      MoveCase{"LastDown", kC, false, 0, {kA, kB, kC}},
                      MoveCase{"BDown", kB, false, 1, {kA, kC, kB}},
                      MoveCase{"UnknownUp", "00:00:00:00:00:01", true, 0, {kA, kB, kC}}),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

TEST_F(BluetoothTest, DeletingEveryDeviceLeavesTheFileAlone) {
    bttest::addDevice(Headset(kA));
    bttest::addDevice(Headset(kB));
    const std::string file =
        DeviceFile({"<device mac=\"00:11:22:33:44:0A\" name=\"a\" autoconnect=\"1\"/>",
                    "<device mac=\"00:11:22:33:44:0B\" name=\"b\" autoconnect=\"1\"/>"});
    m_root.writeFile("/config/data//bluetoothconfig.xml", file);
    Start(false);
    orl::clearNotifications();
    ASSERT_EQ(1, Bluetooth_DeleteDevice(nullptr));
    Settle();
    EXPECT_TRUE(Devices().empty());
    EXPECT_FALSE(bttest::hasDevice(kA));
    // One result for the whole delete, not one for each device.
    EXPECT_EQ((std::vector<std::pair<WPARAM, LPARAM>>{{OPERATION_LIST_CHANGED, 1}}),
              Notes(BT_OPERATION_RESULT));
    // Long enough for the save that follows a merge. It would have written the adapter's names,
    // "HS 0A" for "a", so an unchanged file shows that neither the merge nor the delete has saved.
    Advance(5000);
    EXPECT_EQ(file, ReadPhone("/config/data//bluetoothconfig.xml"));
}

TEST_F(BluetoothTest, DeletingOneDeviceOrAnUnknownOne) {
    bttest::addDevice(Headset(kA));
    bttest::addDevice(Headset(kB));
    Start(false);
    orl::clearNotifications();
    // The request is accepted whatever the address; that nothing was found shows only in the
    // missing result.
    Bluetooth_DeleteDevice("00:00:00:00:00:01");
    Settle();
    EXPECT_TRUE(Notes(BT_OPERATION_RESULT).empty()) << "nothing was deleted";
    Bluetooth_DeleteDevice(kA);
    Settle();
    EXPECT_EQ(std::vector<std::string>{kB}, Macs(Devices()));
    EXPECT_EQ(1u, Notes(BT_OPERATION_RESULT).size());
}

TEST_F(BluetoothTest, GettersAppendCopies) {
    bttest::addDevice(Headset(kA));
    Start(false);
    std::list<DeviceInfo> list(1);
    // Stands for an entry the caller already had; the getter must leave it in front of its own.
    list.front().SetMac("kept");
    Bluetooth_GetDeviceList(list);
    EXPECT_EQ((std::vector<std::string>{"kept", kA}), Macs(list));
    DeviceInfo info;
    EXPECT_TRUE(Bluetooth_GetBluetoothInfoByMac(kA, &info));
    EXPECT_EQ("HS 0A", info.strName);
    EXPECT_FALSE(Bluetooth_GetBluetoothInfoByMac(nullptr, &info));
    EXPECT_FALSE(Bluetooth_GetBluetoothInfoByMac(kB, &info));
    EXPECT_FALSE(Bluetooth_IsConnected());
}

TEST_F(BluetoothTest, AutoConnectSwitchIsSavedAndStartsReconnection) {
    bttest::addDevice(Headset(kA));
    m_root.writeFile(
        "/config/data//bluetoothconfig.xml",
        DeviceFile({"<device mac=\"00:11:22:33:44:0A\" name=\"a\" autoconnect=\"0\"/>"}));
    Start(true);
    // Time enough for reconnection to have tried A, had the file allowed it.
    Advance(10000);
    EXPECT_EQ(0, bttest::callCount("bt_pf_hs_connect"));
    ASSERT_EQ(1, Bluetooth_SetAutoConnect(kA, true));
    EXPECT_EQ(0, Bluetooth_SetAutoConnect(nullptr, true));
    Settle();
    // The same five seconds cover both effects of the switch: the first connect and the save of
    // the file.
    Advance(5000);
    EXPECT_EQ(1, bttest::callCount("bt_pf_hs_connect"));
    EXPECT_NE(std::string::npos,
              ReadPhone("/config/data//bluetoothconfig.xml").find("autoconnect=\"1\""));
}

TEST_F(BluetoothTest, AdapterNameIsAppliedAndKept) {
    ASSERT_TRUE(configParser_SetConfigString("BluetoothAdapterName", "Desk"));
    Start(true);
    // The name from the configuration is given to the adapter once during the start.
    EXPECT_EQ(std::vector<std::string>{"Desk"}, CallArgs("bt_set_name"));
    EXPECT_EQ(0, Bluetooth_SetDeviceName(nullptr));
    ASSERT_EQ(1, Bluetooth_SetDeviceName("Office"));
    Settle();
    EXPECT_EQ((std::vector<std::string>{"Desk", "Office"}), CallArgs("bt_set_name"));
    // A new name goes both to the adapter and into the configuration, from which the next start
    // takes it.
    EXPECT_EQ("Office", configParser_GetConfigString("BluetoothAdapterName"));
}

}  // namespace
