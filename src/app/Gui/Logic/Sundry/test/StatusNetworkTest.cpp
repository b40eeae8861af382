#include <fstream>
#include <sstream>

#include "StatusTestBase.h"

namespace {

class StatusNetworkTest : public StatusTestBase {};

TEST_F(StatusNetworkTest, FaultyNetworkAtStartRaisesStatusLampAndBacklight) {
    devtest::setCableConnected(false);
    Sundry_TurnOffStatusMgr();
    EXPECT_EQ(Top(), (std::vector<Entry>{{10, "", 1}}));
    EXPECT_TRUE(NetworkLampOn());
    EXPECT_TRUE(NetworkBacklightOn());
    // The manager is still turned off, so the entry, lamp and backlight appear without a
    // broadcast.
    EXPECT_EQ(Broadcasts(), 0);
}

// The phone shell's start-up order: the status list (which finds the network
// down and posts the network-fault lamp event) before the lamps read their
// resource. The lamp must light all the same: the LED mask shows it.
class StatusShellOrderTest : public StatusTestBase {
protected:
    // Leaves glowbar_Init to the test, so that the lamp event is posted before the lamps have
    // started.
    bool StartLampsFirst() const override { return false; }
};

TEST_F(StatusShellOrderTest, NetworkFaultAtBootLightsItsLampOnceTheLampsStart) {
    std::ifstream in(
        std::string(PHONE_SOURCE_DIR) + "/resource/phone/resource/device-res/glowbar/Glowbar.xml",
        std::ios::binary);
    std::stringstream resource;
    resource << in.rdbuf();
    // The lamps read their resource from the private root, so the file has to be there before
    // glowbar_Init runs.
    ASSERT_TRUE(m_root.writeFile("/phone/resource/device-res/glowbar/Glowbar.xml", resource.str()));
    ASSERT_TRUE(configParser_SetConfigInt("ClosePowerLight", 1));
    devtest::setCableConnected(false);
    Sundry_TurnOffStatusMgr();
    glowbar::glowbar_Init();
    // "abnormalNetwork" flashes lamp 0 every 300 ms: lit, dark, lit.
    orl::advanceClock(100);
    std::vector<int> writes = devtest::ledWrites();
    ASSERT_FALSE(writes.empty());
    // Bit 0 of the LED mask is lamp 0.
    EXPECT_EQ(writes.back() & 1, 1);
    // The checks fall at 100, 300 and 600 ms after the lamps start. With a change every 300 ms
    // these are the first lit phase, the dark one and the next lit one.
    orl::advanceClock(200);
    EXPECT_EQ(devtest::ledWrites().back() & 1, 0);
    orl::advanceClock(300);
    EXPECT_EQ(devtest::ledWrites().back() & 1, 1);
}

TEST_F(StatusNetworkTest, HealthyNetworkAtStartRaisesNothing) {
    Sundry_TurnOffStatusMgr();
    EXPECT_TRUE(Top().empty());
    EXPECT_FALSE(NetworkLampOn());
    EXPECT_FALSE(NetworkBacklightOn());
}

TEST_F(StatusNetworkTest, VpnLinkUpAtStart) {
    // The path ends in a space, which belongs to the file name.
    ASSERT_TRUE(m_root.writeFile("/tmp/openvpn_status ", "[link_status]\nlink=1\n"));
    Sundry_TurnOffStatusMgr();
    EXPECT_EQ(Top(), (std::vector<Entry>{{8, "", 3}}));
}

TEST_F(StatusNetworkTest, NetworkLostAndBack) {
    StartOn();
    devtest::setNetworkReady(false);
    devtest::setNetworkStatus(2, 5);
    Post(NETWORK_STATUS_CHANGED);
    // The log prints the message number in decimal: 8193 is 0x2001. The two values after it are
    // those set on the device above.
    EXPECT_TRUE(Logged(22, "StatusManager: Receive MSG=[8193] IPV4Status=[2] IPV6Status=[5]\n"));
    EXPECT_EQ(Top(), (std::vector<Entry>{{10, "Network Unavailable", 1}}));
    EXPECT_TRUE(NetworkLampOn());
    EXPECT_TRUE(NetworkBacklightOn());

    devtest::setNetworkReady(true);
    // An address change with the network ready withdraws entry, lamp and backlight together, and
    // also sends action URL 38.
    Post(NETWORK_IP_CHANGED);
    EXPECT_TRUE(Top().empty());
    EXPECT_FALSE(NetworkLampOn());
    EXPECT_FALSE(NetworkBacklightOn());
    EXPECT_EQ(uitest::actionUrls(), std::vector<int>{38});
    EXPECT_TRUE(Logged(22, "StatusManager: SendURL ACTION_URL_IP_CHANGED\n"));

    // A status change (not an address change) sends no action URL.
    Post(NETWORK_STATUS_CHANGED);
    EXPECT_EQ(uitest::actionUrls(), std::vector<int>{38});
}

TEST_F(StatusNetworkTest, CableMessagesFollowTheCableState) {
    StartOn();
    Post(NETWORK_CABLE_DISCONNECTED);  // the cable still reads as connected
    EXPECT_TRUE(Top().empty());
    EXPECT_EQ(Broadcasts(), 0);

    devtest::setCableConnected(false);
    // Now message and device agree, and only then is the fault raised.
    Post(NETWORK_CABLE_DISCONNECTED);
    EXPECT_EQ(Top(), (std::vector<Entry>{{10, "Cable Disconnect", 1}}));
    EXPECT_TRUE(NetworkLampOn());
    EXPECT_TRUE(NetworkBacklightOn());

    // Plugging it back does not clear the entry by itself.
    devtest::setCableConnected(true);
    Post(NETWORK_CABLE_CONNECTED);
    EXPECT_EQ(Top().size(), 1u);
    // A conflict message with wParam 0 clears the network entry whatever raised it, here a pulled
    // cable.
    Post(NETWORK_IP_CONFLICT, 0);
    EXPECT_TRUE(Top().empty());
    EXPECT_FALSE(NetworkLampOn());
}

TEST_F(StatusNetworkTest, IpConflictMessages) {
    StartOn();
    Post(NETWORK_IP_CONFLICT, 1, 0);
    EXPECT_EQ(Top(), (std::vector<Entry>{{10, "IP conflict", 1}}));
    EXPECT_TRUE(NetworkLampOn());

    Post(NETWORK_IP_CONFLICT, 2, 1);
    EXPECT_EQ(Top(), (std::vector<Entry>{{10, "IP Conflicted", 1}}));
    orl::clearNotifications();
    // The second "IP Conflicted" is dropped as a duplicate, so nothing is broadcast after the
    // clearing above.
    Post(NETWORK_IP_CONFLICT, 2, 1);
    EXPECT_EQ(Broadcasts(), 0);

    devtest::setCableConnected(false);
    Post(NETWORK_IP_CONFLICT, 0);  // cleared only with the cable in
    EXPECT_EQ(Top().size(), 1u);
    devtest::setCableConnected(true);
    Post(NETWORK_IP_CONFLICT, 0);
    EXPECT_TRUE(Top().empty());
    EXPECT_FALSE(NetworkBacklightOn());
}

TEST_F(StatusNetworkTest, TestModeLeavesTheLampAlone) {
    uitest::setTestRunning(true);
    StartOn();
    devtest::setNetworkReady(false);
    // During the test mode the fault still switches the backlight on; only the lamp is left out.
    Post(NETWORK_STATUS_CHANGED);
    EXPECT_FALSE(NetworkLampOn());
    EXPECT_TRUE(NetworkBacklightOn());

    // A lamp raised before the test mode is not withdrawn during it.
    uitest::setTestRunning(false);
    // The network is still not ready, so this call raises the lamp that the test mode held back.
    Sundry_RefreshNetStatus();
    EXPECT_TRUE(NetworkLampOn());
    uitest::setTestRunning(true);
    devtest::setNetworkReady(true);
    Post(NETWORK_STATUS_CHANGED);
    EXPECT_TRUE(NetworkLampOn());
    EXPECT_FALSE(NetworkBacklightOn());
}

TEST_F(StatusNetworkTest, RefreshNetStatusOnlyRaisesTheLamp) {
    StartOn();
    Sundry_RefreshNetStatus();
    EXPECT_FALSE(NetworkLampOn());
    // One fault per row: no cable, an address conflict, network not ready. Each must be enough to
    // raise the lamp by itself.
    const struct {
        bool cable, conflict, ready;
    } faults[] = {{false, false, true}, {true, true, true}, {true, false, false}};
    for (const auto& f : faults) {
        devtest::setCableConnected(f.cable);
        devtest::setIPConflict(f.conflict);
        devtest::setNetworkReady(f.ready);
        Sundry_RefreshNetStatus();
        EXPECT_TRUE(NetworkLampOn());
        // The call under test does not withdraw the lamp, so it is put out by hand; otherwise the
        // next row would pass on the lamp of the previous one.
        glowbar::glowbar_PostEvent(glowbar::LAMP_EVENT_ABNORMALNETWORK, false);
    }
    EXPECT_FALSE(NetworkBacklightOn());
}

TEST_F(StatusNetworkTest, StatusFiveAndVpnMessages) {
    StartOn();
    Post(PHONESTATE_5_UPDATE, 1);
    EXPECT_EQ(Top(), (std::vector<Entry>{{5, "", 3}}));
    Post(PHONESTATE_5_UPDATE, 0);
    EXPECT_TRUE(Top().empty());

    Post(BROAD_MSG_OPENVPN_STATUS, 1);
    EXPECT_EQ(Top(), (std::vector<Entry>{{8, "", 3}}));
    // This line is logged under module 2, not 22 like the others checked here.
    EXPECT_TRUE(Logged(2, "VPN OnMessageProcess: BROAD_MSG_OPENVPN_STATUS (wParam = 1)\n"));
    Post(BROAD_MSG_OPENVPN_STATUS, 0);
    EXPECT_TRUE(Top().empty());
    int before = Broadcasts();
    // A message in the same number range that must leave the list unannounced.
    Post(0x2008);
    EXPECT_EQ(Broadcasts(), before);
}

}  // namespace
