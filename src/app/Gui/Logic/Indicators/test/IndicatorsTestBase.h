// Common set-up of the indicator tests: a private root, the GUI thread bound
// to the test's thread, the virtual clock, clean device and configuration
// stand-ins, and the log captured. A test that draws on the expansion
// modules starts the key library's expansion helper (exptest::start); it is
// stopped after every test.
#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "PhoneTempRoot.h"
#include "ExpDeviceRun.h"
#include "app_log.h"
#include "configParser.h"
#include "device_testing.h"
#include "orl_testing.h"

class IndicatorsTestBase : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_root.ok());
        orl::resetForTest();
        orl::bindGuiThread();
        orl::useVirtualClock(true);
        configtest::reset();
        devtest::reset();
        exptest::setModules(PMT_NONE, 0);
        applog::startCapture();
    }
    void TearDown() override {
        exptest::stop();
        applog::stopCapture();
        orl::resetForTest();
    }

    static std::string Fixture(const std::string& name) {
        std::ifstream in(std::string(PHONE_TEST_DATA_DIR) + "/" + name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void InstallFixture(const std::string& name, const std::string& phonePath) {
        std::string content = Fixture(name);
        ASSERT_FALSE(content.empty()) << name;
        ASSERT_TRUE(m_root.writeFile(phonePath, content));
    }
    // A file of the sample root (resource/) installed at the same phone path.
    void InstallSample(const std::string& phonePath) {
        std::ifstream in(std::string(PHONE_SOURCE_DIR) + "/resource" + phonePath, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        ASSERT_FALSE(text.str().empty()) << phonePath;
        ASSERT_TRUE(m_root.writeFile(phonePath, text.str()));
    }
    static void SetConfig(const char* key, int value) { configParser_SetConfigInt(key, value); }
    static bool Logged(int module, const std::string& text) {
        return applog::capturedContains(module, text);
    }

    PhoneTempRoot m_root;
};
