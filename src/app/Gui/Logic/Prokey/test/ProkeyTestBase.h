// Key library tests: a private root, the GUI thread on the virtual clock,
// the key UI, talk logic, account and forward/DND stand-ins reset, and the
// log captured.
#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "PhoneTempRoot.h"
#include "ProkeyBindManager.h"
#include "ExpTestState.h"
#include "ProkeyModule.h"
#include "account_testing.h"
#include "app_log.h"
#include "configParser.h"
#include "DNDMng.h"
#include "FWDMng.h"
#include "DivertApi.h"
#include "keyui_testing.h"
#include "orl_testing.h"
#include "talkSession.h"
#include "talk_testing.h"
#include "ui_testing.h"

class ProkeyTestBase : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_root.ok());
        orl::resetForTest();
        orl::bindGuiThread();
        orl::useVirtualClock(true);
        configtest::reset();
        acctest::reset();
        talktest::reset();
        talktest::resetSessions();
        talktest::resetBinds();
        prokey_double::reset();
        uitest::reset();
        keyuitest::clear();
        applog::startCapture();
    }
    void TearDown() override {
        applog::stopCapture();
        orl::resetForTest();
    }

    // Forward and DND of the forward library, set in its phone-wide data
    // directly, so that no change report comes back into the key library.
    static void SetForwardOn(bool on) {
        FWDElem* always = fwd_GetFWDElemData(0, FWD_TYPE_ALWAYS);
        always->m_strTarget = "8001";
        always->m_iEnabled = on ? 1 : 0;
    }
    static void SetDndOn(bool on) {
        CDNDMng::GetInstance()->GetDNDObject()->GetDNDData(0)->SetDNDData(on ? 1 : 0, nullptr, nullptr);
    }
    // Forward and DND per line from now on, and one line's state set in the
    // library's data.
    static void SetLineForwardAndDnd(int line, bool forwardOn, bool dndOn) {
        configParser_SetConfigInt("ForwardMode", 1);
        configParser_SetConfigInt("DndMode", 1);
        CFWDMng::GetInstance()->ReloadConfig();
        CDNDMng::GetInstance()->ReloadConfig();
        FWDElem* always = fwd_GetFWDElemData(line, FWD_TYPE_ALWAYS);
        always->m_strTarget = "8001";
        always->m_iEnabled = forwardOn ? 1 : 0;
        CDNDMng::GetInstance()->GetDNDObject()->GetDNDData(line)->SetDNDData(dndOn ? 1 : 0, nullptr,
                                                                             nullptr);
    }
    // DND switched off as a feature: each query of its state is then logged
    // ("DND: forbidden !"), which shows when the key library asks.
    static void DisableDnd() { ASSERT_EQ(dnd_DisabledDND(), 0) << "nothing was on"; }

    // A key file of items, each the inner text of one <item .../> element.
    std::string KeyFile(const std::vector<std::string>& items) const {
        std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<prokey>\n";
        for (const std::string& item : items) xml += "\t" + item + "\n";
        return xml + "</prokey>\n";
    }
    void WriteKeys(const std::string& path, const std::vector<std::string>& items) const {
        ASSERT_TRUE(m_root.writeFile(path, KeyFile(items)));
    }
    std::string ReadFile(const std::string& path) const {
        std::ifstream in(m_root.real(path), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static bool Logged(const std::string& text) { return applog::capturedContains(27, text); }

    PhoneTempRoot m_root;
};
