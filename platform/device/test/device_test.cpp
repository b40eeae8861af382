/*
 * Checks the device functions by calling them as a program would and reading the result back
 * through devtest. The records outlive a single test, so the fixture resets them before each one.
 * The tests never switch recording on at their start, so it has to be on already, and the one test
 * that turns it off turns it on again.
 */
#include <gtest/gtest.h>

#include <thread>

#include "devBacklight.h"
#include "devLed.h"
#include "devNetwork.h"
#include "devWatchdog.h"
#include "device_testing.h"
#include "inputHook.h"
#include "orl_recording.h"

namespace {

class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override { devtest::reset(); }
};

TEST_F(DeviceTest, RecordsLedAndBacklightWritesInOrder) {
    dev_set_led_status(0x5);
    dev_set_led_status(0);
    dev_set_backlight_level(70);
    // Vector equality checks count and order too, so the write of 0 must be kept like any other.
    EXPECT_EQ(devtest::ledWrites(), (std::vector<int>{0x5, 0}));
    EXPECT_EQ(devtest::backlightLevels(), (std::vector<int>{70}));
    devtest::reset();
    EXPECT_TRUE(devtest::ledWrites().empty());
    EXPECT_TRUE(devtest::backlightLevels().empty());
}

TEST_F(DeviceTest, NetworkAnswersAreScripted) {
    // These three answers come straight after the reset: ready, cable in, no address conflict.
    EXPECT_EQ(netIsNetworkReady(), 1);
    EXPECT_EQ(netIsCableConnected(), 1);
    EXPECT_EQ(netIsIPConflictting(), 0);
    devtest::setNetworkReady(false);
    devtest::setCableConnected(false);
    devtest::setIPConflict(true);
    devtest::setNetworkStatus(3, 4);
    devtest::setWanIP("10.0.0.7");
    EXPECT_EQ(netIsNetworkReady(), 0);
    EXPECT_EQ(netIsCableConnected(), 0);
    EXPECT_EQ(netIsIPConflictting(), 1);
    EXPECT_EQ(netGetNetworkSta(), 3);
    EXPECT_EQ(netGetIPv6Status(), 4);
    EXPECT_EQ(netGetWanIP(), "10.0.0.7");
}

TEST_F(DeviceTest, MacTextHasSixGroupsJoinedBySeparator) {
    const unsigned char mac[6] = {0x00, 0x15, 0x65, 0xAB, 0x0C, 0xFE};
    devtest::setMAC(mac);
    // The second argument picks the case of the hex digits, 0 for upper and 1 for lower; 0x0C must
    // keep its leading zero.
    EXPECT_EQ(netGetMACText('-', 0), "00-15-65-AB-0C-FE");
    EXPECT_EQ(netGetMACText(':', 1), "00:15:65:ab:0c:fe");
}

TEST_F(DeviceTest, WatchdogCallsFromAnotherThreadAreRecorded) {
    std::thread feeder([] {
        feed_watch_dog(15);
        close_watch_dog();
    });
    // Joining first means both calls have finished, so exactly two entries are expected.
    feeder.join();
    auto calls = devtest::watchdogCalls();
    // ASSERT ends the test here on a wrong size, before calls[0] and calls[1] are indexed.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_FALSE(calls[0].close);
    EXPECT_EQ(calls[0].interval, 15);
    EXPECT_TRUE(calls[1].close);
}

TEST_F(DeviceTest, InputHookRecordsKeys) {
    // After a reset the hook state reads -1, which keeps "never set" apart from the 0 stored
    // below.
    EXPECT_EQ(devtest::hookEnabled(), -1);
    inputHook_EnableHook(0);
    inputHook_SendKey(0x30, true);
    auto keys = devtest::injectedKeys();
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].key, 0x30);
    EXPECT_TRUE(keys[0].pressed);
    EXPECT_EQ(devtest::hookEnabled(), 0);
}

}  // namespace

namespace {

// In the running program the stand-in keeps nothing: a watchdog fed every
// 100 ms for days, LED and backlight writes and injected keys never pile up.
TEST_F(DeviceTest, KeepsNothingWhileRecordingIsOff) {
    orl::setRecording(false);
    for (int i = 0; i < 1000; ++i) {
        feed_watch_dog(3);
        dev_set_led_status(i);
        dev_set_backlight_level(i % 100);
        inputHook_SendKey(i, true);
    }
    close_watch_dog();
    orl::setRecording(true);
    EXPECT_TRUE(devtest::watchdogCalls().empty());
    EXPECT_TRUE(devtest::ledWrites().empty());
    EXPECT_TRUE(devtest::backlightLevels().empty());
    EXPECT_TRUE(devtest::injectedKeys().empty());
    // One entry, not 1002, shows that recording resumes without bringing back the calls dropped
    // meanwhile.
    feed_watch_dog(3);
    EXPECT_EQ(devtest::watchdogCalls().size(), 1u);
}

}  // namespace
