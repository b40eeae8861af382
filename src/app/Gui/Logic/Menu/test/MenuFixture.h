// Tests of the menu library: a private root with the menu files a test
// wants, the GUI thread on the test's own thread, the UI stand-in back to its
// start, and the singletons released after.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "MenuController.h"
#include "MenuDefaultIcon.h"
#include "MenuGenerator.h"
#include "MenuTitleManager.h"
#include "PhoneTempRoot.h"
#include "app_log.h"
#include "configParser.h"
#include "device_testing.h"
#include "orl_testing.h"
#include "page_testing.h"
#include "ui_testing.h"

// The account's XSI keys and the switches that make the BroadSoft
// directory and call logs configured; the server is never reached (the
// tests keep the network down).
inline void ConfigureBroadSoft() {
    configParser_SetConfigInt("BSFTActive", 1);
    configParser_SetConfigInt("NetworkLedgerSwitch", 1);
    const char* const keys[][2] = {{"AccountBroadsoftXSIHostAddr", "127.0.0.1"},
                                   {"AccountBroadsoftXSIPort", "9"},
                                   {"AccountBroadsoftXSIUserID", "alice@example.test"},
                                   {"AccountBroadsoftXSIPassword", "xsi-secret"},
                                   {"AccountBroadsoftXSIServerType", "http"}};
    for (const auto& key : keys)
        configParser_SetConfigString(configParser_GetAccountConfigName(key[0], 0), key[1]);
}

class MenuFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_root.ok());
        orl::resetForTest();
        orl::bindGuiThread();
        configtest::reset();
        uitest::reset();
        // No model the generator reads starts a download.
        devtest::reset();
        devtest::setNetworkReady(false);
        applog::startCapture();
    }
    void TearDown() override {
        NS_MENU::CMenuController::ReleaseInstance();
        NS_MENU::CMenuGenerator::ReleaseInstance();
        NS_MENU::CMenuTitleManager::ReleaseInstance();
        applog::stopCapture();
        orl::resetForTest();
    }

    // The fixture menu folder of test/data/menu as /config/menu/.
    void CopyMenuFolder() {
        const std::filesystem::path from = std::string(PHONE_TEST_DATA_DIR) + "/menu";
        for (const auto& entry : std::filesystem::directory_iterator(from)) {
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream content;
            content << in.rdbuf();
            ASSERT_TRUE(m_root.writeFile("/config/menu/" + entry.path().filename().string(),
                                         content.str()));
        }
    }
    void WriteMenu(const std::string& name, const std::string& content) {
        ASSERT_TRUE(m_root.writeFile("/config/menu/" + name, content));
    }

    static NS_MENU::CMenuController* Controller() {
        return NS_MENU::CMenuController::GetInstance();
    }
    static std::string Title(const std::string& action) {
        return NS_MENU::CMenuTitleManager::GetInstance()->GetTitleByClickAction(action);
    }
    static bool Logged(int module, const std::string& text) {
        for (const applog::Line& line : applog::captured())
            if (line.module == module && line.text.find(text) != std::string::npos) return true;
        return false;
    }
    static bool PageTypeWarned() {
        return Logged(0, "CMenuController::EnterPageByType page type error!");
    }

    PhoneTempRoot m_root;
};
