/*
 * Checks the values a fresh CallOut_Param holds and that a copy can be changed without touching
 * the original.
 */
#include <gtest/gtest.h>

#include "CallOutParam.h"

TEST(CallOutParam, DefaultsAreThoseEveryCallerStartsFrom) {
    CallOut_Param param;
    EXPECT_EQ(param.m_nDialogPickupKey, -1);
    EXPECT_FALSE(param.m_bIntercom);
    EXPECT_TRUE(param.m_strTag.IsEmpty());
    EXPECT_TRUE(param.m_bFlag);
    EXPECT_EQ(param.m_nPickUp, -1);
    EXPECT_TRUE(param.m_strTag2.IsEmpty());
    EXPECT_TRUE(param.m_strExtension.IsEmpty());
    EXPECT_STREQ(static_cast<const char*>(param.m_strExtension), "");
}

// Changing the copy's extension to 99 must leave 4711 in the original, so the two may not end up
// writing to the same text.
TEST(CallOutParam, CopiesKeepTheirOwnTexts) {
    CallOut_Param param;
    param.m_strExtension = "4711";
    CallOut_Param copy = param;
    copy.m_strExtension = "99";
    EXPECT_STREQ(static_cast<const char*>(param.m_strExtension), "4711");
    EXPECT_STREQ(static_cast<const char*>(copy.m_strExtension), "99");
}
