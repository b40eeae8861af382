// Every configuration test case works in its own root folder.
#pragma once
#include <gtest/gtest.h>

#include "PhoneTempRoot.h"
#include "configParser.h"

class ConfigTestRoot : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.ok());
        configParser_Uninit();
        ASSERT_TRUE(configParser_Init());
    }
    void TearDown() override { configParser_Uninit(); }

    std::string filePath() const { return root.real("/config/.configparser.ini"); }

    PhoneTempRoot root;
};
