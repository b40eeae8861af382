// Driver records of any length and texts without an end: read within their
// bounds.
#include <cstring>

#include "BlueToothRecord.h"
#include "BluetoothFixture.h"

namespace {

std::vector<unsigned char> Record(BT_EVENT_ID id, const void* data, size_t size) {
    // The record starts as all zeros, so data shorter than the data field is followed by zero
    // bytes and not by stack contents. The copy below has no bound of its own: the caller keeps
    // size within BT_MSG::data. The instance is the adapter's at the time of the call, which is
    // why the tests call this after Start.
    BT_MSG msg;
    std::memset(&msg, 0, sizeof msg);
    msg.bt_instance = bttest::adapter();
    msg.event = id;
    std::memcpy(msg.data, data, size);
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&msg);
    return std::vector<unsigned char>(bytes, bytes + sizeof msg);
}

TEST_F(BluetoothTest, AShortRecordIsReadWithinItsLength) {
    Start(true);
    // Shorter than the instance and the event id: nothing to handle.
    bttest::emitRaw(std::vector<unsigned char>(10, 0xFF), 10);
    Settle();
    EXPECT_TRUE(applog::capturedContains(22, "ProcessCallBackEvent: pMsg == NULL\n"));
    // The event and eight bytes of an address: the rest reads as zero.
    std::vector<unsigned char> bytes = Record(BT_FOUND_DEV, "00:11:22", 8);
    // The header up to data plus the eight characters of "00:11:22", with no NUL behind them. The
    // buffer is cut to the same length, so a read of a full BT_MSG would run past its end.
    const int length = static_cast<int>(offsetof(BT_MSG, data) + 8);
    bytes.resize(static_cast<size_t>(length));
    bttest::emitRaw(bytes, length);
    Settle();
    EXPECT_TRUE(applog::capturedContains(22, "Found device[00:11:22], but it is unkown type\n"));
}

TEST_F(BluetoothTest, TextsWithoutAnEndAreBounded) {
    bttest::addDevice(Headset("00:11:22:33:44:0A"));
    Start(true);
    // Fills the whole data field and leaves no NUL in it. The log line must still show just 17
    // characters, the length of an address such as 00:11:22:33:44:0A.
    std::vector<unsigned char> fill(sizeof(BT_MSG::data), 'A');
    bttest::emitRaw(Record(BT_FOUND_DEV, fill.data(), fill.size()), BT_MSG_SIZE);
    Settle();
    EXPECT_TRUE(applog::capturedContains(
        22, "Found device[" + std::string(17, 'A') + "], but it is unkown type\n"));

    BT_DEVICE_PROPERTY property;
    // Every byte is set first, so the name has no end either. The alias is emptied afterwards, so
    // the N's expected in strName cannot come from it.
    std::memset(&property, 'N', sizeof property);
    std::memcpy(property.bt_mac, "00:11:22:33:44:0A", 17);  // no NUL after it
    std::memset(property.alias, 0, sizeof property.alias);
    bttest::emitPropertyChanged(property);
    Settle();
    DeviceInfo info;
    ASSERT_TRUE(Bluetooth_GetBluetoothInfoByMac("00:11:22:33:44:0A", &info));
    EXPECT_EQ(std::string(BT_NAME_TEXT_LEN, 'N'), info.strName);
}

TEST_F(BluetoothTest, EventsOfAnotherAdapterAreDroppedButAdapterEventsTaken) {
    bttest::addDevice(Headset("00:11:22:33:44:0A"));
    Start(true);
    std::vector<unsigned char> bytes = Record(BT_FOUND_DEV, "00:11:22:33:44:0A", 18);
    BT_MSG* msg = reinterpret_cast<BT_MSG*>(bytes.data());
    // Only the address of this variable matters: it is a valid pointer that differs from the
    // adapter's instance.
    static char other;
    msg->bt_instance = &other;
    bttest::emitRaw(bytes, BT_MSG_SIZE);
    Settle();
    EXPECT_TRUE(applog::capturedContains(
        22, "ProcessCallBackEvent: pMsg->bt_instance != m_BTDongleInstance\n"));
    EXPECT_TRUE(Scanned().empty());
    // The adapter going away, from whatever instance: the device is paired,
    // so it keeps state 6, and the adapter is gone.
    bytes = Record(BT_ADAPTER_REMOVED, "00:11:22:33:44:0A", 18);
    // The assignment gave bytes a new buffer, so msg no longer points into it and the pointer is
    // taken again.
    reinterpret_cast<BT_MSG*>(bytes.data())->bt_instance = &other;
    bttest::emitRaw(bytes, BT_MSG_SIZE);
    Settle();
    EXPECT_EQ(DEVICE_STATE_NONE, Bluetooth_GetDeviceState());
    EXPECT_EQ(BT_STATE_DISCONNECT, StateOf("00:11:22:33:44:0A"));
    EXPECT_EQ(nullptr, bttest::adapter());
}

TEST_F(BluetoothTest, ADisappearedDeviceIsForgottenByTheAdapter) {
    bttest::addDevice(Headset("00:11:22:33:44:0A"));
    Start(true);
    Event(BT_FOUND_DEV_DISAPPEARED, "00:11:22:33:44:0A");
    EXPECT_FALSE(bttest::hasDevice("00:11:22:33:44:0A"));
    EXPECT_EQ(BT_STATE_DISCONNECT, StateOf("00:11:22:33:44:0A"));
}

TEST(BluetoothRecord, CopiesNoMoreThanGiven) {
    BT_MSG out;
    // Forty bytes more than a record holds: the copy fills out to its last byte and must stop
    // there.
    std::vector<unsigned char> big(BT_MSG_SIZE + 40, 0x11);
    ASSERT_TRUE(BtCopyDriverRecord(big.data(), static_cast<int>(big.size()), &out));
    EXPECT_EQ(0x11, out.data[sizeof out.data - 1]);
    // One data byte, 0x22. The earlier copy left 0x11 in data[1], so the zero expected there shows
    // that the rest of the record is cleared on every copy.
    std::vector<unsigned char> small(offsetof(BT_MSG, data) + 1, 0x22);
    ASSERT_TRUE(BtCopyDriverRecord(small.data(), static_cast<int>(small.size()), &out));
    EXPECT_EQ(0x22, out.data[0]);
    EXPECT_EQ(0, out.data[1]);
    EXPECT_FALSE(BtCopyDriverRecord(nullptr, 100, &out));
    // Four bytes do not reach the data field. A negative length has to be refused before it is
    // used as a size, where it would turn into a huge number.
    EXPECT_FALSE(BtCopyDriverRecord(small.data(), 4, &out));
    EXPECT_FALSE(BtCopyDriverRecord(small.data(), -1, &out));
    EXPECT_EQ("ab", BtFieldText("abc", 2));
    EXPECT_EQ("", BtEventMac(out, sizeof out.data));
}

}  // namespace
