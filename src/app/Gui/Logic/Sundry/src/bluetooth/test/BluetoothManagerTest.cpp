// The manager's start, switch, scan, connections, PIN and headset buttons.
#include <atomic>
#include <mutex>

#include "BluetoothFixture.h"

namespace {

const char kA[] = "00:11:22:33:44:0A";
const char kB[] = "00:11:22:33:44:0B";
const char kC[] = "00:11:22:33:44:0C";

TEST_F(BluetoothTest, SwitchedOffAtStartStillMakesTheAdapterAfterFiveSeconds) {
    bttest::addDevice(Headset(kA));
    m_root.writeFile(
        "/config/data//bluetoothconfig.xml",
        DeviceFile({"<device mac=\"00:11:22:33:44:0A\" name=\"Mine\" autoconnect=\"1\"/>"}));
    // Without the init step, so that the test can move the clock up to the timer's edge itself:
    // nothing at 4999 ms, the adapter at 5000 ms.
    Start(false, false);
    Advance(4999);
    EXPECT_EQ(0, bttest::callCount("bt_create_singleton"));
    EXPECT_EQ(DEVICE_STATE_NONE, Bluetooth_GetDeviceState());
    Advance(1);
    EXPECT_EQ(1, bttest::callCount("bt_create_singleton"));
    // The adapter is powered on although the switch is off; the switch decides about the status
    // entry and reconnection, not about making the adapter or loading the list.
    EXPECT_EQ(std::vector<std::string>{"1"}, CallArgs("bt_power"));
    EXPECT_EQ(DEVICE_STATE_READY, Bluetooth_GetDeviceState());
    EXPECT_EQ(std::vector<std::string>{kA}, Macs(Devices()));
    EXPECT_FALSE(HasStatus(PHONE_STATE_BLUETOOTH_ON));
    EXPECT_FALSE(Bluetooth_IsEnable());
    // No automatic reconnection.
    Advance(20000);
    EXPECT_EQ(0, bttest::callCount("bt_pf_hs_connect"));
    EXPECT_EQ(0, bttest::callCount("bt_create_paired_device"));
}

TEST_F(BluetoothTest, SwitchedOnAtStartAddsTheStatusAndReconnects) {
    bttest::addDevice(Headset(kA));
    Start(true);
    EXPECT_TRUE(HasStatus(PHONE_STATE_BLUETOOTH_ON));
    EXPECT_EQ(BT_STATE_PAIRED, StateOf(kA));
    // Start has used up the five seconds of the init timer; reconnection waits another five before
    // its first attempt.
    Advance(5000);
    EXPECT_EQ(1, bttest::callCount("bt_pf_hs_connect"));
    EXPECT_EQ(BT_STATE_CONNECTING, StateOf(kA));
    // The connect call leaves A in BT_STATE_CONNECTING. It takes the driver's event to make it
    // connected, add the headset status and announce the change with wParam 1.
    HeadsetConnected(kA);
    EXPECT_EQ(BT_STATE_CONNECTED, StateOf(kA));
    EXPECT_TRUE(HasStatus(PHONE_STATE_BLUETOOTH_HEADSET));
    EXPECT_TRUE(Bluetooth_IsConnected());
    EXPECT_EQ((std::vector<std::pair<WPARAM, LPARAM>>{{1, 0}}), Notes(BT_HEADSET_STATE_CHANGED));
}

TEST_F(BluetoothTest, EnablingPostsTheStatusToTheGuiThread) {
    Start(false);
    // No Settle here: it would pump the GUI queue and hide the moment in which the switch is on
    // but the status is not yet listed.
    EXPECT_EQ(1, Bluetooth_SetEnable(true));
    // The manager's thread has done its part; the status list changes only
    // when the GUI thread runs its queue.
    EXPECT_TRUE(Bluetooth_IsEnable());
    EXPECT_FALSE(HasStatus(PHONE_STATE_BLUETOOTH_ON));
    orl::pumpUntilIdle();
    EXPECT_TRUE(HasStatus(PHONE_STATE_BLUETOOTH_ON));
    EXPECT_EQ(1, configParser_GetConfigInt("BluetoothSwitch"));

    EXPECT_EQ(1, Bluetooth_SetEnable(false));
    Settle();
    EXPECT_FALSE(HasStatus(PHONE_STATE_BLUETOOTH_ON));
    EXPECT_EQ(DEVICE_STATE_OFF, Bluetooth_GetDeviceState());
    EXPECT_EQ(0, configParser_GetConfigInt("BluetoothSwitch"));
    // Enabling made the adapter again (one release), disabling released it.
    EXPECT_EQ(2, bttest::callCount("bt_destroy"));
}

// The list must neither double when the switch goes on after a start that has already read the
// file, nor stay empty when it goes on again after being off.
TEST_F(BluetoothTest, TheFileIsReadOncePerSwitchOn) {
    bttest::addDevice(Headset(kA));
    bttest::addDevice(Headset(kB));
    m_root.writeFile(
        "/config/data//bluetoothconfig.xml",
        DeviceFile({"<device mac=\"00:11:22:33:44:0A\" name=\"a\" autoconnect=\"1\"/>",
                    "<device mac=\"00:11:22:33:44:0A\" name=\"again\" autoconnect=\"0\"/>",
                    "<device mac=\"00:11:22:33:44:0B\" name=\"b\" autoconnect=\"0\"/>"}));
    Start(false);
    // A stands in the file twice and is taken once.
    EXPECT_EQ((std::vector<std::string>{kA, kB}), Macs(Devices()));
    Bluetooth_SetEnable(true);
    Settle();
    EXPECT_EQ((std::vector<std::string>{kA, kB}), Macs(Devices()));
    Bluetooth_SetEnable(false);
    Settle();
    // Switching off empties the list in memory, so the next switching on has to read the file
    // again.
    EXPECT_TRUE(Devices().empty());
    Bluetooth_SetEnable(true);
    Settle();
    EXPECT_EQ((std::vector<std::string>{kA, kB}), Macs(Devices()));
}

TEST_F(BluetoothTest, ScanKeepsHeadsetsAndUnknownTypesAndStopsAtFiveSeconds) {
    Start(true);
    // Unpaired and added after the start, so they can be found by the scan alone. Their types are
    // 5 (a headset), 0 (unknown) and 3 (something else).
    bttest::addDevice(Headset(kA, false));
    bttest::addDevice(Headset(kB, false, 0));
    bttest::addDevice(Headset(kC, false, 3));
    orl::clearNotifications();
    ASSERT_EQ(1, Bluetooth_StartScanDevice());
    Settle();
    EXPECT_EQ(DEVICE_STATE_SCANNING, Bluetooth_GetDeviceState());
    Event(BT_FOUND_DEV, kA);
    Event(BT_FOUND_DEV, kB);
    Event(BT_FOUND_DEV, kC);
    // A device reported twice is listed once.
    Event(BT_FOUND_DEV, kA);
    // B is kept although its type is not known yet, while C has a known type that is not a headset
    // and is left out.
    EXPECT_EQ((std::vector<std::string>{kA, kB}), Macs(Scanned()));
    EXPECT_TRUE(
        applog::capturedContains(22, "Found device[00:11:22:33:44:0B], but it is unkown type\n"));
    EXPECT_TRUE(applog::capturedContains(
        22, "Found device[00:11:22:33:44:0C], but the type is not headset, is[3]\n"));
    // A second start neither restarts the limit nor the scan.
    Advance(3000);
    ASSERT_EQ(1, Bluetooth_StartScanDevice());
    Settle();
    EXPECT_EQ(1, bttest::callCount("bt_scan_device"));
    // Counted from the first start: 3000 + 1999 = 4999 ms and the scan still runs; the next
    // millisecond ends it. Had the second start set the limit anew, it would end at 8000 ms.
    Advance(1999);
    EXPECT_EQ(0, bttest::callCount("bt_scan_device_stop"));
    EXPECT_TRUE(Notes(BT_OPERATION_RESULT).empty());
    Advance(1);
    EXPECT_EQ(1, bttest::callCount("bt_scan_device_stop"));
    EXPECT_EQ(DEVICE_STATE_READY, Bluetooth_GetDeviceState());
    EXPECT_EQ((std::vector<std::pair<WPARAM, LPARAM>>{{OPERATION_LIST_CHANGED, 1}}),
              Notes(BT_OPERATION_RESULT));
    // The refresh drops what is still of no type.
    EXPECT_EQ(std::vector<std::string>{kA}, Macs(Scanned()));
    // A found headset enters the device list too, though it is not paired.
    EXPECT_EQ(std::vector<std::string>{kA}, Macs(Devices()));
}

// The refusal is seen in the log alone: no failure result is broadcast and the driver is not
// called.
TEST_F(BluetoothTest, ConnectDuringAScanFailsQuietly) {
    bttest::addDevice(Headset(kA));
    Start(true);
    Bluetooth_StartScanDevice();
    Settle();
    orl::clearNotifications();
    Bluetooth_ConnectDevice(kA);
    Settle();
    EXPECT_TRUE(applog::capturedContains(22, "Connect not avaliable while device is scaning\n"));
    EXPECT_TRUE(Notes(BT_OPERATION_RESULT).empty());
    EXPECT_EQ(0, bttest::callCount("bt_pf_hs_connect"));
}

TEST_F(BluetoothTest, AFailedScanStopStillEndsTheScan) {
    bttest::addDevice(Headset(kA));
    Start(true);
    Bluetooth_StartScanDevice();
    Settle();
    // Set once the scan is running, so that the stop at the five-second limit is the call that
    // fails.
    bttest::setResult("bt_scan_device_stop", -1);
    Advance(5000);
    EXPECT_TRUE(applog::capturedContains(22, "Stop scan error\n"));
    // The scan state must be left even so; otherwise a later connect would be turned away as if
    // the scan still ran.
    EXPECT_FALSE(Manager().IsInScan());
    EXPECT_EQ(DEVICE_STATE_READY, Bluetooth_GetDeviceState());
    // Results reach the UI again, and reconnection goes on.
    orl::clearNotifications();
    Bluetooth_DeleteDevice("00:00:00:00:00:99");
    // A is the only entry and has nothing above it, so this changes nothing, like the delete of an
    // unknown address.
    Bluetooth_AdjustDevicePos(kA, true);
    Settle();
    EXPECT_TRUE(Notes(BT_OPERATION_RESULT).empty()) << "nothing was done";
    Bluetooth_SetAutoConnect(kA, true);
    Settle();
    Advance(5000);
    EXPECT_EQ(1, bttest::callCount("bt_pf_hs_connect"));
}

// One connection is made at a time. Requests that come in meanwhile wait in a single place, where
// a newer one replaces the older.
TEST_F(BluetoothTest, TheLastQueuedConnectWins) {
    bttest::addDevice(Headset(kA, false));
    bttest::addDevice(Headset(kB));
    bttest::addDevice(Headset(kC));
    Start(false);
    Bluetooth_SetEnable(true);
    Settle();
    ASSERT_EQ(1, Bluetooth_ConnectDevice(kA));
    Settle();
    // A is not paired, so its connect begins with pairing; until the driver reports an end, B and
    // C have to wait.
    EXPECT_EQ(BT_STATE_PAIRING, StateOf(kA));
    Bluetooth_ConnectDevice(kB);
    Bluetooth_ConnectDevice(kC);
    Settle();
    EXPECT_EQ(0, bttest::callCount("bt_pf_hs_connect"));
    orl::clearNotifications();
    // A connects: C is connected instead of the rest of A's handling.
    HeadsetConnected(kA);
    EXPECT_EQ(BT_STATE_CONNECTED, StateOf(kA));
    // B was replaced by C before its turn and has kept its state.
    EXPECT_EQ(BT_STATE_PAIRED, StateOf(kB));
    EXPECT_EQ(BT_STATE_CONNECTING, StateOf(kC));
    // The waiting request takes the place of the announcement and the headset status that A would
    // have got, as A is no longer the wanted device.
    EXPECT_TRUE(Notes(BT_HEADSET_STATE_CHANGED).empty());
    EXPECT_FALSE(HasStatus(PHONE_STATE_BLUETOOTH_HEADSET));
}

TEST_F(BluetoothTest, AutoConnectTriesTheSecondOfThreeWhenOnlyItMayConnect) {
    for (const char* mac : {kA, kB, kC}) bttest::addDevice(Headset(mac));
    m_root.writeFile(
        "/config/data//bluetoothconfig.xml",
        DeviceFile({"<device mac=\"00:11:22:33:44:0A\" name=\"a\" autoconnect=\"0\"/>",
                    "<device mac=\"00:11:22:33:44:0B\" name=\"b\" autoconnect=\"1\"/>",
                    "<device mac=\"00:11:22:33:44:0C\" name=\"c\" autoconnect=\"0\"/>"}));
    Start(true);
    Advance(5000);
    // The first round falls to A, which may not connect, and ends without a call; the second, five
    // seconds later, reaches B.
    EXPECT_EQ(0, bttest::callCount("bt_pf_hs_connect"));
    Advance(5000);
    EXPECT_EQ(1, bttest::callCount("bt_pf_hs_connect"));
    EXPECT_EQ(BT_STATE_CONNECTING, StateOf(kB));
    // No driver event has come for B, so it is still connecting, and the time of three more rounds
    // brings no second attempt.
    Advance(15000);
    EXPECT_EQ(1, bttest::callCount("bt_pf_hs_connect"));
}

TEST_F(BluetoothTest, AConnectToAnUnknownAddressLeavesReconnectionOn) {
    bttest::addDevice(Headset(kA));
    Start(true);
    Bluetooth_ConnectDevice("00:00:00:00:00:99");
    Settle();
    // The API call itself returned 1; the failure is told by this broadcast.
    EXPECT_EQ((std::vector<std::pair<WPARAM, LPARAM>>{{OPERATION_CONNECT_FAILED, 0}}),
              Notes(BT_OPERATION_RESULT));
    // The failed request must not hold reconnection up: A, which is known, is tried after the
    // usual five seconds.
    Advance(5000);
    EXPECT_EQ(1, bttest::callCount("bt_pf_hs_connect"));
}

TEST_F(BluetoothTest, AnUnrequestedPinIsRefusedAndTheDeviceGoesBackToZero) {
    bttest::addDevice(Headset(kA));
    Start(false);
    ASSERT_EQ(BT_STATE_PAIRED, StateOf(kA));
    orl::clearNotifications();
    // No connect was asked for, so the manager answers with an empty PIN on its own and does not
    // ask the UI. A loses its paired state by this.
    Event(BT_REQ_PIN, kA);
    EXPECT_EQ(std::vector<std::string>{""}, CallArgs("bt_answer_pin"));
    EXPECT_EQ(BT_STATE_INIT, StateOf(kA));
    EXPECT_TRUE(Notes(BT_PIN_REQUEST).empty());
}

TEST_F(BluetoothTest, ARequestedPinAsksTheUiAndItsAnswerIsNeverLogged) {
    bttest::addDevice(Headset(kA, false));
    Start(true);
    Bluetooth_ConnectDevice(kA);
    Settle();
    Event(BT_REQ_PIN, kA);
    // The connect before it makes the difference: the PIN request now goes to the UI and the
    // driver gets no answer until the user has given one.
    EXPECT_EQ(1u, Notes(BT_PIN_REQUEST).size());
    ASSERT_EQ(1, Bluetooth_AnswerPin(kA, "8642"));
    Settle();
    EXPECT_EQ(std::vector<std::string>{"8642"}, CallArgs("bt_answer_pin"));
    EXPECT_EQ(BT_STATE_ANSWER_PIN, StateOf(kA));
    // Searched after the answer has reached the driver, so the lines of the whole way from the API
    // to the adapter are covered.
    for (const auto& line : applog::captured()) {
        EXPECT_EQ(std::string::npos, line.text.find("8642")) << "a log line carries the PIN";
    }
    // A null address or PIN is stopped before anything is posted.
    EXPECT_EQ(0, Bluetooth_AnswerPin(nullptr, "1"));
    EXPECT_EQ(0, Bluetooth_AnswerPin(kA, nullptr));
    // An empty PIN is a valid request: it refuses, and the device goes back to BT_STATE_INIT.
    ASSERT_EQ(1, Bluetooth_AnswerPin(kA, ""));
    Settle();
    EXPECT_EQ(BT_STATE_INIT, StateOf(kA));
}

// The parameters are whether a talk session exists, whether the voice runs over Bluetooth, and the
// key that must then arrive.
class HeadsetButtonTest : public BluetoothTest,
                          public ::testing::WithParamInterface<std::tuple<bool, bool, WPARAM>> {};

std::mutex g_keyLock;
std::vector<std::pair<UINT, WPARAM>> g_keys;

// Notes each message by number and wParam in the order of arrival, which the test compares as a
// whole.
int onKey(ORL_MsgQueueHelper::msgObject& msg) {
    std::lock_guard<std::mutex> guard(g_keyLock);
    g_keys.emplace_back(msg.message, msg.wParam);
    return 1;
}

TEST_P(HeadsetButtonTest, AnswerReachesTheGuiThreadAsAKey) {
    const bool session = std::get<0>(GetParam());
    const bool bluetoothVoice = std::get<1>(GetParam());
    bttest::addDevice(Headset(kA));
    Start(true);
    // A handler is registered for a range of numbers, first and last included; here the range is a
    // single number, below it runs from redial to call end.
    ASSERT_TRUE(OrlMsgHandler_RegisterMsgHandle(PHONE_MSG_EXP_KEY, PHONE_MSG_EXP_KEY, &onKey));
    ASSERT_TRUE(OrlMsgHandler_RegisterMsgHandle(PHONE_MSG_HEADSET_REDIAL,
                                                PHONE_MSG_HEADSET_CALL_END, &onKey));
    talktest::setSessionExist(session);
    voicetest::setBluetoothMode(bluetoothVoice);
    // Both answer events must give the same key message. Redial and termination have messages of
    // their own with wParam 0, whatever the session and the voice channel are.
    Event(BT_PF_HS_ANSWER_REQUEST, kA);
    Event(BT_PF_HS_CALL_ANSWER, kA);
    Event(BT_PF_HS_CALL_REDIAL, kA);
    Event(BT_PF_HS_CALL_TERMINATED, kA);
    const WPARAM key = std::get<2>(GetParam());
    std::lock_guard<std::mutex> guard(g_keyLock);
    EXPECT_EQ((std::vector<std::pair<UINT, WPARAM>>{{PHONE_MSG_EXP_KEY, key},
                                                    {PHONE_MSG_EXP_KEY, key},
                                                    {PHONE_MSG_HEADSET_REDIAL, 0},
                                                    {PHONE_MSG_HEADSET_CALL_END, 0}}),
              g_keys);
}

// The in-call key needs both a session and Bluetooth voice; with one of them missing the button
// still means answer.
INSTANTIATE_TEST_SUITE_P(
    Calls, HeadsetButtonTest,
    ::testing::Values(std::make_tuple(false, false, WPARAM{BT_KEY_HEADSET_ANSWER}),
                      std::make_tuple(true, false, WPARAM{BT_KEY_HEADSET_ANSWER}),
                      std::make_tuple(false, true, WPARAM{BT_KEY_HEADSET_ANSWER}),
                      std::make_tuple(true, true, WPARAM{BT_KEY_HEADSET_IN_CALL})));

TEST_F(BluetoothTest, APasskeyConfirmationNeedsTheAdapter) {
    bttest::setAdapterPresent(false);
    Start(true);
    // Called on the manager directly, not through its queue, so the result is there at once.
    EXPECT_EQ(0, Manager().AnswerConfirmPIN(true));
    bttest::setAdapterPresent(true);
    Event(BT_ADAPTER_ADDED, "");
    EXPECT_EQ(1, Manager().AnswerConfirmPIN(false));
    bttest::setResult("bt_answer_confirmation", -1);
    EXPECT_EQ(0, Manager().AnswerConfirmPIN(true));
    // Three calls but two entries: the first, without an adapter, never got to the driver. The
    // last one did, and its 0 comes from the driver's failure.
    EXPECT_EQ((std::vector<std::string>{"0", "1"}), CallArgs("bt_answer_confirmation"));
}

TEST_F(BluetoothTest, IncomingConnectionsAreRefused) {
    Start(true);
    // The manager decides alone and answers "0"; A is not even known to the adapter here.
    Event(BT_AUTHORIZE, kA);
    EXPECT_EQ(std::vector<std::string>{"0"}, CallArgs("bt_answer_authorize"));
    EXPECT_TRUE(applog::capturedContains(22, "Reject answer connect request\n"));
}

TEST_F(BluetoothTest, ADisconnectOfAnotherDeviceOnlyChangesItsState) {
    bttest::addDevice(Headset(kA));
    bttest::addDevice(Headset(kB));
    Start(true);
    Advance(5000);  // A is the current device now
    HeadsetConnected(kA);
    orl::clearNotifications();
    // Sent as a bare event: HeadsetDisconnected would also clear the adapter's connected flag,
    // which has to stay set for A.
    Event(BT_PF_HS_DISCONNECTED, kB);
    EXPECT_EQ(BT_STATE_DISCONNECT, StateOf(kB));
    EXPECT_EQ(BT_STATE_CONNECTED, StateOf(kA));
    // Nothing at all is broadcast, since B is not the current device.
    EXPECT_TRUE(orl::notifications().empty());
    EXPECT_TRUE(HasStatus(PHONE_STATE_BLUETOOTH_HEADSET));
    // The current one going down is announced and reconnection resumes.
    HeadsetDisconnected(kA);
    EXPECT_EQ((std::vector<std::pair<WPARAM, LPARAM>>{{0, 0}}), Notes(BT_HEADSET_STATE_CHANGED));
    EXPECT_TRUE(HasStatus(PHONE_STATE_BLUETOOTH_ON));
    // The headset status is gone while the plain Bluetooth one is listed, as the switch is still
    // on.
    EXPECT_FALSE(HasStatus(PHONE_STATE_BLUETOOTH_HEADSET));
}

TEST_F(BluetoothTest, RingAndCallIndicationsGoToAConnectedHeadset) {
    bttest::addDevice(Headset(kA));
    Start(true);
    // Accepted into the queue, but dropped by the manager as no headset is connected.
    Bluetooth_HSPlayRing();
    Settle();
    EXPECT_EQ(0, bttest::callCount("bt_pf_hs_ring"));
    Advance(5000);
    HeadsetConnected(kA);
    // Posted in a row without waiting; the manager's queue keeps their order.
    EXPECT_EQ(1, Bluetooth_HSPlayRing());
    EXPECT_EQ(1, Bluetooth_HSStopRing());
    EXPECT_EQ(1, Bluetooth_Callout("200"));
    EXPECT_EQ(1, Bluetooth_CallIn("300"));
    EXPECT_EQ(1, Bluetooth_AnswerCall());
    EXPECT_EQ(1, Bluetooth_EndCall());
    EXPECT_EQ(0, Bluetooth_Callout(nullptr));
    Settle();
    // The ring from before the connection is not made up for: just the later start and stop are
    // seen.
    EXPECT_EQ((std::vector<std::string>{"1", "0"}), CallArgs("bt_pf_hs_ring"));
    // The null number gave 0 and was not posted, so "200" is the single entry.
    EXPECT_EQ(std::vector<std::string>{"200"}, CallArgs("bt_pf_hs_call_out"));
    EXPECT_EQ(std::vector<std::string>{"300"}, CallArgs("bt_pf_hs_call_in"));
    EXPECT_EQ(1, bttest::callCount("bt_pf_hs_call_ans"));
    EXPECT_EQ(1, bttest::callCount("bt_pf_hs_call_end"));
}

TEST_F(BluetoothTest, NoAdapterMeansNoScanAndAFailureResult) {
    bttest::setAdapterPresent(false);
    Start(true);
    // The switch is on, yet without an adapter the state remains DEVICE_STATE_NONE.
    EXPECT_EQ(DEVICE_STATE_NONE, Bluetooth_GetDeviceState());
    orl::clearNotifications();
    Bluetooth_StartScanDevice();
    Settle();
    // Starting the scan was accepted, so this broadcast is how the UI learns that it failed.
    EXPECT_EQ((std::vector<std::pair<WPARAM, LPARAM>>{{OPERATION_SCAN_FAILED, 0}}),
              Notes(BT_OPERATION_RESULT));
    DeviceInfo own;
    EXPECT_FALSE(Bluetooth_GetDeviceInfo(own));
    // The adapter plugged in later is taken.
    bttest::setAdapterPresent(true);
    // The event carries no address; it makes the manager try again to get the adapter, without the
    // switch being touched.
    Event(BT_ADAPTER_ADDED, "");
    EXPECT_EQ(DEVICE_STATE_READY, Bluetooth_GetDeviceState());
    ASSERT_TRUE(Bluetooth_GetDeviceInfo(own));
    EXPECT_STREQ("00:15:65:00:00:01", own.szMac);
    EXPECT_EQ("phone", own.strName);
}

}  // namespace
