/*
 * Checks that the LDAP switch turns on for "1" and stays off for the other values tried. The
 * fixture gives each test a temporary root and resets the configuration before and after it.
 */
#include <gtest/gtest.h>

#include "LdapLogic.h"
#include "PhoneTempRoot.h"
#include "configParser.h"

namespace {

class LdapTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_root.ok());
        configtest::reset();
    }
    void TearDown() override { configtest::reset(); }

    PhoneTempRoot m_root;
};

TEST_F(LdapTest, OnOnlyWhenTheSwitchReadsOne) {
    // Nothing has been set yet, so this covers the default, which is off.
    EXPECT_FALSE(Ldap_IsOn());
    const struct {
        const char* value;
        bool on;
    } cases[] = {{"1", true}, {"0", false}, {"2", false}, {"yes", false}, {"", false}};
    for (const auto& c : cases) {
        ASSERT_TRUE(configParser_SetConfigString("LDAPSwitch", c.value));
        EXPECT_EQ(Ldap_IsOn(), c.on) << "LDAPSwitch=" << c.value;
    }
}

}  // namespace
