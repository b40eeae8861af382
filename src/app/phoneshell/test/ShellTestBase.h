// A phone root of its own for each test, and the shell's log lines.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "PhoneTempRoot.h"
#include "app_log.h"
#include "configParser.h"
#include "device_testing.h"
#include "orl_testing.h"
#include "qtgui_testing.h"
#include "ui_testing.h"

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_root.ok());
        ASSERT_TRUE(m_root.makeDirs("/config/data"));
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        orl::resetForTest();
        uitest::reset();
        qtguitest::reset();
        devtest::reset();
        applog::startCapture();
    }
    void TearDown() override { applog::stopCapture(); }

    // The names of the shell's steps of one kind ("start-up", "shut-down"),
    // in the order they were logged.
    static std::vector<std::string> steps(const std::string& kind) {
        const std::string prefix = "phoneshell: " + kind + " ";
        std::vector<std::string> names;
        for (const applog::Line& line : applog::captured()) {
            if (line.text.compare(0, prefix.size(), prefix) != 0) continue;
            std::string name = line.text.substr(prefix.size());
            while (!name.empty() && name.back() == '\n') name.pop_back();
            names.push_back(name);
        }
        return names;
    }

    PhoneTempRoot m_root;
};
