// The stand-in behaves as the manager expects a real adapter to.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <thread>

#include "bluetooth_testing.h"

namespace {

// Guards both vectors, which the callback fills on the event thread while the tests read them on
// their own.
std::mutex g_lock;
std::vector<std::pair<uint32_t, std::thread::id>> g_seen;
std::vector<int> g_lengths;

void onEvent(const void* record, int length) {
    std::lock_guard<std::mutex> guard(g_lock);
    // Recorded before the null check, so a call without a record still leaves its length.
    g_lengths.push_back(length);
    if (!record) return;
    BT_MSG msg;
    std::memcpy(&msg, record, sizeof msg);
    g_seen.emplace_back(msg.event, std::this_thread::get_id());
}

class BtStandIn : public ::testing::Test {
protected:
    void SetUp() override {
        bttest::reset();
        BT_INIT_PARAM setup{&onEvent, 6, 9};
        ASSERT_EQ(0, bt_init(&setup));
    }
    void TearDown() override { bttest::reset(); }
};

TEST_F(BtStandIn, EventsArriveOnTheLibrarysOwnThread) {
    bttest::emit(BT_FOUND_DEV, "00:11:22:33:44:55");
    bttest::emitPairChanged("00:11:22:33:44:55", true);
    // Wait before taking g_lock: the callback needs that lock, so holding it here would keep the
    // events from being delivered.
    ASSERT_TRUE(bttest::waitEventsDelivered());
    std::lock_guard<std::mutex> guard(g_lock);
    ASSERT_EQ(2u, g_seen.size());
    EXPECT_EQ(BT_FOUND_DEV, g_seen[0].first);
    EXPECT_EQ(BT_DEV_PAIR_CHANGED, g_seen[1].first);
    EXPECT_NE(std::this_thread::get_id(), g_seen[0].second);
    EXPECT_EQ(std::vector<int>({BT_MSG_SIZE, BT_MSG_SIZE}), g_lengths);
}

TEST_F(BtStandIn, AbsentAdapterAndStaleHandles) {
    bttest::setAdapterPresent(false);
    EXPECT_EQ(nullptr, bt_create_singleton(0));
    bttest::setAdapterPresent(true);
    BT_INSTANCE adapter = bt_create_singleton(0);
    ASSERT_NE(nullptr, adapter);
    EXPECT_EQ(0, bt_power(adapter, 1));
    EXPECT_EQ(0, bt_destroy(adapter));
    // The handle was destroyed just above, so this call fails and is the one the stale count
    // reports.
    EXPECT_EQ(-1, bt_scan_device(adapter));
    EXPECT_EQ(1, bttest::staleHandleCalls());
}

TEST_F(BtStandIn, ScriptedResultsAndTheDeviceWalk) {
    BT_INSTANCE adapter = bt_create_singleton(0);
    bttest::Device a;
    a.mac = "00:00:00:00:00:0A";
    a.paired = true;
    // b starts as a copy of a, so both are paired; only the address and type differ. a keeps the
    // default type, read back as 5 below.
    bttest::Device b = a;
    b.mac = "00:00:00:00:00:0B";
    b.type = 0;
    bttest::addDevice(a);
    bttest::addDevice(b);
    // One scripted answer: the first scan gives -3, the second falls back to 0, and both count as
    // calls.
    bttest::setResult("bt_scan_device", -3, 1);
    EXPECT_EQ(-3, bt_scan_device(adapter));
    EXPECT_EQ(0, bt_scan_device(adapter));
    std::vector<std::string> walked;
    void* cursor = nullptr;
    BT_DEVICE_PROPERTY property;
    // A null cursor starts the walk and a null next ends it, so two devices take two rounds.
    do {
        void* next = nullptr;
        ASSERT_EQ(0, bt_iterate_devices(adapter, cursor, &next, &property));
        walked.push_back(property.bt_mac);
        cursor = next;
    } while (cursor != nullptr);
    EXPECT_EQ(std::vector<std::string>({a.mac, b.mac}), walked);
    EXPECT_EQ(0, bt_dev_get_type(adapter, b.mac.c_str()));
    EXPECT_EQ(5, bt_dev_get_type(adapter, a.mac.c_str()));
    EXPECT_EQ(2, bttest::callCount("bt_scan_device"));
}

}  // namespace
