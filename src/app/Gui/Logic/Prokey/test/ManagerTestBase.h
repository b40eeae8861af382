// Key manager tests: the key library's test set-up, the stand-in key classes,
// and the GUI thread's timer, SIP and manager messages routed to the one
// manager as the library's start-up registers them.
#pragma once
#include "KeyStatus.h"
#include "ProkeyManager.h"
#include "ProkeyMessage.h"
#include "ProkeyTestBase.h"
#include "TestKeys.h"
#include "VoiceChannel.h"
#include "device_testing.h"

class ManagerTestBase : public ProkeyTestBase {
protected:
    void SetUp() override {
        ProkeyTestBase::SetUp();
        devtest::reset();
        voicetest::setEHSIndex(-1);
        ASSERT_TRUE(acctest::startSipServer());
        ASSERT_TRUE(m_root.makeDirs("/config/user"));
        OrlMsgHandler_RegisterMsgHandle(ORL_MSG_TIMER, ORL_MSG_TIMER, &OnTimerMsg);
        OrlMsgHandler_RegisterMsgHandle(PHONE_MSG_SIP_FIRST, PHONE_MSG_SIP_LAST, &OnSipMsg);
    }
    void TearDown() override {
        // Ends any burst, so no timer is left to the manager's exit.
        orl::advanceClock(2000);
        ProkeyTestBase::TearDown();
    }
    static int OnTimerMsg(ORL_MsgQueueHelper::msgObject& msg) {
        return GetProkeyManagerInstance()->OnTimer(msg.wParam) ? 1 : 0;
    }
    static int OnSipMsg(ORL_MsgQueueHelper::msgObject& msg) {
        return GetProkeyManagerInstance()->OnSIPMSG(msg) ? 1 : 0;
    }
    static CProkeyManager* Manager() { return GetProkeyManagerInstance(); }
    // The key-status arrays posted to the UI.
    static std::vector<orl::AppNotification> StatusPosts() {
        std::vector<orl::AppNotification> out;
        for (const orl::AppNotification& n : orl::notifications())
            if (n.msg == PHONE_MSG_BLF_KEY_STATUS) out.push_back(n);
        return out;
    }
    static void Post(UINT msg, WPARAM w, LPARAM l, const std::string& data = std::string()) {
        msgPostMsgToThreadEx(msgGetThreadByName(ORL_GUI_THREAD_NAME), msg, w, l,
                             static_cast<int>(data.size()), data.empty() ? nullptr : data.data());
        orl::pumpUntilIdle();
    }
    static int LogCount(const std::string& text) {
        int n = 0;
        for (const applog::Line& line : applog::captured())
            if (line.module == 27 && line.text.find(text) != std::string::npos) ++n;
        return n;
    }
    static std::vector<UINT> SipServerCommands() {
        acctest::serveSipServer();
        std::vector<UINT> out;
        for (const acctest::SipPost& post : acctest::sipServerPosts()) out.push_back(post.msg);
        return out;
    }

    CTestKeyRegistration m_classes;
};
