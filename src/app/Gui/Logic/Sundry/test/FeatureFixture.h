// Common set-up of the feature-code and feature-synchronisation tests: a
// private phone root, the test thread as GUI thread with a virtual clock,
// accounts, the forward and DND library and the log capture. The fixture
// plays the talk logic, which hands the SIP side's call messages and the
// timer expiries to the feature-code sender.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "AccountManager.h"
#include "DNDMng.h"
#include "DivertApi.h"
#include "FWDMng.h"
#include "FeatureCode.h"
#include "account_testing.h"
#include "app_log.h"
#include "configParser.h"
#include "orl_testing.h"
#include "sipMsgDefine.h"

class FeatureFixture : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/feature_test_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        m_root = tmpl;
        setenv("PHONE_ROOT", m_root.c_str(), 1);
        orl::resetForTest();
        orl::bindGuiThread();
        orl::useVirtualClock(true);
        configtest::reset();
        acctest::reset();
        applog::startCapture();
        OrlMsgHandler_RegisterMsgHandle(PHONE_MSG_A0002, PHONE_MSG_A0005,
                                        &FeatureFixture::TalkLogicCallMsg);
        OrlMsgHandler_RegisterMsgHandle(ORL_MSG_TIMER, ORL_MSG_TIMER,
                                        &FeatureFixture::TalkLogicTimer);
    }

    void TearDown() override {
        applog::stopCapture();
        acctest::reset();
        orl::resetForTest();
        std::error_code ec;
        std::filesystem::remove_all(m_root, ec);
    }

    static int TalkLogicCallMsg(ORL_MsgQueueHelper::msgObject& msg) {
        return CFeatureCode::GetInstance()->ProcessSIPMsg(msg) ? 1 : 0;
    }

    static int TalkLogicTimer(ORL_MsgQueueHelper::msgObject& msg) {
        return CFeatureCode::GetInstance()->OnTimer(msg.wParam) ? 1 : 0;
    }

    static CAccount* AddAccount(int id, const std::string& server = "pbx.example.test",
                                int state = LS_REGISTERED, bool enabled = true) {
        acctest::AccountSetup setup;
        setup.id = id;
        setup.server = server;
        setup.state = state;
        setup.enabled = enabled;
        return acctest::addAccount(setup);
    }

    // DND on for a line (phone-wide: for every line), without the requests
    // that the change itself posted.
    static void DndOn(int line) {
        dnd_On(line);
        acctest::clearSipClientPosts();
    }

    // The DND state per line from now on (phone-wide until then).
    static void DndPerLine() {
        configParser_SetConfigInt("DndMode", 1);
        CDNDMng::GetInstance()->ReloadConfig();
    }

    // The forward library's data per line from now on (phone-wide until then).
    static void ForwardPerLine() {
        configParser_SetConfigInt("ForwardMode", 1);
        CFWDMng::GetInstance()->ReloadConfig();
    }

    static bool Logged(const std::string& text) { return applog::capturedContains(22, text); }

    std::string m_root;
};
