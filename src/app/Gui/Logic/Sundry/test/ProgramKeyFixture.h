// Fixed programmable keys: the key file under the root, the manager and the
// menu controller released after each test, and the outside libraries'
// doubles and stand-ins reset.
#pragma once
#include <string>
#include <vector>

#include "ContactGeneralData.h"
#include "ContactGeneralModel.h"
#include "DivertApi.h"
#include "MenuController.h"
#include "MenuGenerator.h"
#include "MenuTitleManager.h"
#include "ProkeyLightKeys.h"
#include "ServiceFixture.h"
#include "SundryProgramKey.h"
#include "feature_testing.h"
#include "orl_root.h"
#include "src/ProgrammableKeyManager.h"

// A local contact with that number, as the keys find caller names.
inline void AddLocalContact(const std::string& number, const std::string& name) {
    phoneMakeDirs("/config/data");
    ContactGeneralItemData contact;
    contact.m_strDisplayName = name;
    contact.m_strMobileNumber = number;
    ASSERT_GE(NS_DIRECTORY::CContactGeneralModel::GetInstance()->AddContactById(0, contact), 0);
}

class ProgramKeyFixture : public ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        // The key library's DND and forward keys show the light refreshes a
        // fixed key asks for.
        ASSERT_TRUE(prokeytest::loadLightKeys(m_root));
    }
    void TearDown() override {
        NS_SUNDRY::CProgrammableKeyManager::ReleaseInstance();
        NS_DIRECTORY::CContactGeneralModel::ReleaseInstance();
        NS_MENU::CMenuController::ReleaseInstance();
        NS_MENU::CMenuGenerator::ReleaseInstance();
        NS_MENU::CMenuTitleManager::ReleaseInstance();
        ServiceFixture::TearDown();
    }

    static const char* File() { return "/config/data/programkey.xml"; }
    static NS_SUNDRY::CProgrammableKeyManager* Manager() {
        return NS_SUNDRY::CProgrammableKeyManager::GetInstance();
    }
};
