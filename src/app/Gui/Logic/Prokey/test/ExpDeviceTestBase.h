// Expansion-device tests: the key library's set-up with the device stand-in
// scripted, the GUI thread's messages about modules recorded, and the scan
// and drawing threads ended before the next test.
#pragma once
#include <mutex>
#include <vector>

#include "src/exp/EXPDrawThread.h"
#include "src/exp/ExpDevice.h"
#include "ManagerTestBase.h"
#include "ProkeyApi.h"
#include "VoiceEHS.h"
#include "expdev_testing.h"

// One recorded message with both parameters widened to signed 64 bits, so a test can compare them
// with plain numbers.
struct SeenMsg {
    UINT msg;
    long long w;
    long long l;
};

class ExpDeviceTestBase : public ManagerTestBase {
protected:
    void SetUp() override {
        ManagerTestBase::SetUp();
        expdevtest::reset();
        Seen().clear();
        // The test owns a queue under the SIP thread's name, so what is sent to that thread
        // collects here until SipMessages() takes it.
        m_sip = orl::createQueue(SIP_SERVER_THREAD_NAME);
        for (UINT m : {PHONE_MSG_EXP_INSERTED, PHONE_MSG_EXP_REMOVED, PHONE_MSG_EHS_INSERTED,
                       PHONE_MSG_EHS_REMOVED, PHONE_MSG_EXP_KEY, BROAD_MSG_EXP_CHANGE})
            OrlMsgHandler_RegisterMsgHandle(m, m, &Record);
    }
    void TearDown() override {
        // Has to come before the base's tear-down, because the scan and drawing threads may still
        // post messages until they have ended.
        GetEXPHelperInstance()->ShutdownEXP();
        ManagerTestBase::TearDown();
    }
    static int Record(ORL_MsgQueueHelper::msgObject& msg) {
        // The first parameter is unsigned. Casting it through LPARAM keeps -1 as -1 instead of a
        // huge positive number, which the tests for keys without a number rely on.
        Seen().push_back({msg.message, static_cast<long long>(static_cast<LPARAM>(msg.wParam)),
                          static_cast<long long>(msg.lParam)});
        return 0;
    }
    // GUI-thread only.
    static std::vector<SeenMsg>& Seen() {
        static std::vector<SeenMsg> seen;
        return seen;
    }
    static std::vector<SeenMsg> SeenOf(UINT msg) {
        std::vector<SeenMsg> out;
        for (const SeenMsg& m : Seen())
            if (m.msg == msg) out.push_back(m);
        return out;
    }
    // Pumps the GUI thread until n messages of that number arrived.
    static bool WaitFor(UINT msg, size_t n = 1) {
        return orl::pumpUntil([&] { return SeenOf(msg).size() >= n; });
    }
    std::vector<ORL_MsgQueueHelper::msgObject> SipMessages() { return orl::takeMessages(m_sip); }
    // Drawing happens on its own thread, so a test must wait here before it reads the recorded
    // device requests.
    static bool DrawIdle() {
        return orl::waitQueueIdle(msgGetThreadByName(EXP_DRAW_THREAD_NAME));
    }
    // The payload is the raw ints, four bytes each; l carries a value next to them, such as the
    // LED state.
    static void Draw(int command, const std::vector<int32_t>& ints, LPARAM l = 0) {
        msgPostMsgToThreadEx(msgGetThreadByName(EXP_DRAW_THREAD_NAME), EXP_DRAW_COMMAND, command,
                             l, static_cast<int>(ints.size() * 4), ints.data());
    }
    static void DrawBytes(int command, const std::vector<unsigned char>& bytes, LPARAM l) {
        msgPostMsgToThreadEx(msgGetThreadByName(EXP_DRAW_THREAD_NAME), EXP_DRAW_COMMAND, command,
                             l, static_cast<int>(bytes.size()), bytes.data());
    }
    // Modules of one device code at start-up.
    static void StartWith(int count, int code) {
        expdevtest::setCount(count);
        for (int i = 0; i < count; ++i) expdevtest::setTypeCode(i, code);
        GetEXPHelperInstance()->InitEXP();
    }

    msgThread m_sip = nullptr;
};
