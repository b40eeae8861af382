// Bluetooth tests: the manager's thread over the scripted adapter, on the
// virtual clock, with the status list on the test's (GUI) thread.
#pragma once
#include <fstream>
#include <list>
#include <sstream>
#include <string>
#include <vector>

#include "BlueToothManager.h"
#include "StatusTestBase.h"
#include "SundryBluetooth.h"
#include "VoiceChannel.h"
#include "bluetooth_testing.h"
#include "orl_root.h"
#include "talkLogic.h"

class BluetoothTest : public StatusTestBase {
protected:
    void SetUp() override {
        StatusTestBase::SetUp();
        bttest::reset();
        voicetest::reset();
        talktest::setSessionExist(false);
        StartOn();
    }
    void TearDown() override {
        ORL_MsgQueueHelper::chProcessLocal::GetInstance().ShutdownLocalThread(&Manager());
        bttest::reset();
        StatusTestBase::TearDown();
    }

    static CBlueToothManager& Manager() { return CBlueToothManager::GetInstance(); }

    // A headset the adapter knows.
    static bttest::Device Headset(const std::string& mac, bool paired = true, int type = 5) {
        bttest::Device d;
        d.mac = mac;
        d.name = "HS " + mac.substr(mac.size() - 2);
        d.type = type;
        d.paired = paired;
        return d;
    }
    static std::string DeviceFile(const std::vector<std::string>& elements) {
        std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<bluetooth>\n";
        for (const std::string& e : elements) text += "\t" + e + "\n";
        return text + "</bluetooth>\n";
    }

    // Starts the thread with the switch as given, then lets the init timer
    // run (the adapter made, the file read, the merge done).
    void Start(bool enabled, bool runInit = true) {
        ASSERT_TRUE(configParser_SetConfigInt("BluetoothSwitch", enabled ? 1 : 0));
        ASSERT_EQ(1, Bluetooth_Init());
        // Answered once the thread's own set-up (and so the init timer) is done.
        msgSendMsgToThread(Manager().GetThreadHandle(), ORL_MSG_IDLE, 0, 0);
        Settle();
        if (runInit) Advance(5000);
    }
    // Until the driver's events, the manager's queue and the GUI queue are
    // all quiet.
    void Settle() {
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(bttest::waitEventsDelivered());
            EXPECT_TRUE(orl::waitQueueIdle(Manager().GetThreadHandle()));
            orl::pumpUntilIdle();
        }
    }
    void Advance(int ms) {
        orl::advanceClock(ms);
        Settle();
    }
    void Event(BT_EVENT_ID id, const std::string& mac) {
        bttest::emit(id, mac);
        Settle();
    }
    void HeadsetConnected(const std::string& mac) {
        bttest::setHeadsetConnected(true);
        Event(BT_PF_HS_CONNECTED, mac);
    }
    void HeadsetDisconnected(const std::string& mac) {
        bttest::setHeadsetConnected(false);
        Event(BT_PF_HS_DISCONNECTED, mac);
    }

    // A file under the test's root, by its phone path.
    static std::string ReadPhone(const std::string& path) {
        std::ifstream in(phoneRealPath(path), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static std::vector<std::string> Macs(const std::list<DeviceInfo>& list) {
        std::vector<std::string> macs;
        for (const DeviceInfo& d : list) macs.push_back(d.szMac);
        return macs;
    }
    static std::list<DeviceInfo> Devices() {
        std::list<DeviceInfo> list;
        EXPECT_EQ(1, Bluetooth_GetDeviceList(list));
        return list;
    }
    static std::list<DeviceInfo> Scanned() {
        std::list<DeviceInfo> list;
        EXPECT_EQ(1, Bluetooth_GetScanedDeviceList(list));
        return list;
    }
    static int StateOf(const std::string& mac) {
        DeviceInfo info;
        return Bluetooth_GetBluetoothInfoByMac(mac.c_str(), &info) ? info.eState : -1;
    }
    // Broadcasts of one number, as (wParam, lParam) pairs.
    static std::vector<std::pair<WPARAM, LPARAM>> Notes(UINT msg) {
        std::vector<std::pair<WPARAM, LPARAM>> found;
        for (const orl::AppNotification& n : orl::notifications()) {
            if (n.msg == msg) found.emplace_back(n.wParam, n.lParam);
        }
        return found;
    }
    static std::vector<std::string> CallArgs(const std::string& name) {
        std::vector<std::string> args;
        for (const bttest::Call& c : bttest::calls()) {
            if (c.name == name) args.push_back(c.arg);
        }
        return args;
    }
    static bool HasStatus(int id) {
        for (const Entry& e : Top()) {
            if (e.id == id) return true;
        }
        return false;
    }
};
