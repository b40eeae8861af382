// Tests of the Sundry services: a private root, the GUI thread on the test's
// own thread, the virtual clock, and every stand-in back to its start.
#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "PhoneTempRoot.h"
#include "account_testing.h"
#include "app_log.h"
#include "configParser.h"
#include "device_testing.h"
#include "orl_testing.h"
#include "talk_testing.h"
#include "ui_testing.h"

class ServiceFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_root.ok());
        orl::resetForTest();
        orl::bindGuiThread();
        orl::useVirtualClock(true);
        configtest::reset();
        devtest::reset();
        uitest::reset();
        talktest::reset();
        acctest::reset();
        applog::startCapture();
    }
    void TearDown() override {
        applog::stopCapture();
        orl::resetForTest();
    }

    static bool Logged(const std::string& text) { return applog::capturedContains(22, text); }
    static int LoggedCount(const std::string& text) {
        int n = 0;
        for (const applog::Line& line : applog::captured())
            if (line.module == 22 && line.text == text) ++n;
        return n;
    }
    // Whether any captured line, of any module, contains the text.
    static bool AnyLogContains(const std::string& text) {
        for (const applog::Line& line : applog::captured())
            if (line.text.find(text) != std::string::npos) return true;
        return false;
    }
    // Copies a fixture of test/data to a phone path of the root.
    bool CopyFixture(const std::string& name, const std::string& phonePath) const {
        std::ifstream in(std::string(PHONE_TEST_DATA_DIR) + "/" + name, std::ios::binary);
        if (!in) return false;
        std::ostringstream content;
        content << in.rdbuf();
        return m_root.writeFile(phonePath, content.str());
    }

    PhoneTempRoot m_root;
};
