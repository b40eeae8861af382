// Fixed programmable keys: the key file under the root, the manager released
// after each test, and the outside libraries' doubles and stand-ins reset.
#pragma once
#include <string>
#include <vector>

#include "ProkeyDouble.h"
#include "ServiceFixture.h"
#include "SundryProgramKey.h"
#include "directory_double.h"
#include "divert_double.h"
#include "feature_testing.h"
#include "menu_double.h"
#include "src/ProgrammableKeyManager.h"

class ProgramKeyFixture : public ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        divert_double::reset();
        prokey_double::reset();
        menu_double::reset();
        directory_double::reset();
    }
    void TearDown() override {
        NS_SUNDRY::CProgrammableKeyManager::ReleaseInstance();
        menu_double::reset();
        ServiceFixture::TearDown();
    }

    static const char* File() { return "/config/data/programkey.xml"; }
    static NS_SUNDRY::CProgrammableKeyManager* Manager() {
        return NS_SUNDRY::CProgrammableKeyManager::GetInstance();
    }
};
