// Common set-up of the forward and DND tests: a private phone root, the test
// thread as GUI thread with a virtual clock, six registered lines whose SIP
// clients and the action-URL sender record what they are sent (both up, as
// in the running phone once it has started), the server feature
// synchronisation switched on and subscribed, and the log capture.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AccountManager.h"
#include "ActionURL.h"
#include "DivertApi.h"
#include "FeatureCode.h"
#include "PhoneTempRoot.h"
#include "ProkeyLightKeys.h"
#include "SundryFeatureSync.h"
#include "SundryStatus.h"
#include "account_testing.h"
#include "app_log.h"
#include "configParser.h"
#include "MenuController.h"
#include "MenuTitleManager.h"
#include "orl_registry.h"
#include "orl_testing.h"
#include "sipMsgDefine.h"
#include "talk_testing.h"
#include "ui_testing.h"

class DivertFixture : public ::testing::Test {
protected:
    static constexpr const char* kServer = "pbx.example.test";
    static constexpr const char* kUserIni = "/config/user/user.ini";

    void SetUp() override {
        ASSERT_TRUE(m_root.ok());
        orl::resetForTest();
        orl::bindGuiThread();
        orl::useVirtualClock(true);
        configtest::reset();
        acctest::reset();
        uitest::reset();
        talktest::reset();
        applog::startCapture();
        ASSERT_TRUE(m_root.makeDirs("/config/user"));
        configParser_SetConfigInt("BroadsoftFeatureKeySync", 1);
        for (int line = 0; line < 6; ++line) {
            acctest::AccountSetup setup;
            setup.id = line;
            setup.server = kServer;
            setup.user = "10" + std::to_string(line);
            acctest::addAccount(setup)->SetSyncSubscribeResult(true);
        }
        // The key library's DND, forward and line keys show the refreshes
        // this library asks for (prokeytest::refreshes).
        ASSERT_TRUE(prokeytest::loadLightKeys(m_root));
        divert_SetServicesUp(true);
    }

    void TearDown() override {
        NS_MENU::CMenuController::ReleaseInstance();
        NS_MENU::CMenuTitleManager::ReleaseInstance();
        applog::stopCapture();
        acctest::reset();
        orl::resetForTest();
    }

    // Forgets what the stand-ins recorded so far.
    static void ClearRecords() {
        acctest::clearSipClientPosts();
        uitest::reset();
        keyuitest::clear();
        applog::stopCapture();
        applog::startCapture();
    }

    // The CSTA requests posted, as "<line>:<body>".
    static std::vector<std::string> SyncPosts() {
        std::vector<std::string> out;
        for (const acctest::SipPost& post : acctest::sipClientPosts(SIP_CMD_FEATURE_SYNC)) {
            out.push_back(std::to_string(post.account) + ":" + post.text());
        }
        return out;
    }

    // The code calls placed, as "<line>:<URI>".
    static std::vector<std::string> CodeDials() {
        std::vector<std::string> out;
        for (const acctest::SipPost& post : acctest::sipClientPosts(SIP_CMD_CALL_OUT)) {
            std::string uri = post.text();
            if (!uri.empty() && uri.back() == '\0') uri.pop_back();
            out.push_back(std::to_string(post.account) + ":" + uri);
        }
        return out;
    }

    // The action-URL events, as "<event>:<s0>|<s1>|<s2>|<s11>|<s12>|<s13>".
    // The strings this library never fills must stay empty.
    static std::vector<std::string> ActionUrls() {
        std::vector<std::string> out;
        for (const uitest::ActionUrlEvent& sent : uitest::actionUrlEvents()) {
            for (int i = 3; i <= 10; ++i) EXPECT_EQ(sent.data[i], "") << "string " << i;
            out.push_back(std::to_string(sent.event) + ":" + sent.data[0] + "|" + sent.data[1] +
                          "|" + sent.data[2] + "|" + sent.data[11] + "|" + sent.data[12] + "|" +
                          sent.data[13]);
        }
        return out;
    }

    // The forward request body of a kind, as the Sundry library builds it.
    static std::string ForwardBody(const std::string& type, bool on, const std::string& target,
                                   int rings = -100) {
        std::string body =
            "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><SetForwarding "
            "xmlns=\"http://www.ecma-international.org/standards/ecma-323/csta/ed3\">"
            "<forwardingType>" +
            type + "</forwardingType><activateForward>" + (on ? "true" : "false") +
            "</activateForward>" + (target.empty() ? "<forwardDN />" : "<forwardDN>" + target + "</forwardDN>");
        if (rings != -100) body += "<ringCount>" + std::to_string(rings) + "</ringCount>";
        return body + "</SetForwarding>";
    }

    // The DND request body, as the Sundry library builds it.
    static std::string DndBody(bool on) {
        return std::string(
                   "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><SetDoNotDisturb "
                   "xmlns=\"http://www.ecma-international.org/standards/ecma-323/csta/ed3\">"
                   "<doNotDisturbOn>") +
               (on ? "true" : "false") + "</doNotDisturbOn></SetDoNotDisturb>";
    }

    static bool HasStatus(int id) {
        TopPhoneStateList list;
        Sundry_GetTopStateList(&list);
        for (const PhoneStateData& entry : list.data) {
            if (entry.iId == id) return true;
        }
        return false;
    }

    static std::string Ini(int line, const char* key, const char* section = "Account") {
        return orlGetProfileString(kUserIni, (section + std::to_string(line)).c_str(), key, "<none>");
    }

    static bool Logged(const std::string& text) { return applog::capturedContains(29, text); }

    // Sends a message through the handler registry, as the outside services do.
    static void Broadcast(UINT msg, WPARAM wParam, LPARAM lParam, const void* data = nullptr,
                          size_t size = 0) {
        ASSERT_TRUE(acctest::sendFromSip(msg, wParam, lParam, data, size));
        orl::pumpUntilIdle();
    }

    PhoneTempRoot m_root;
};
