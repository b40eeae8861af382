/*
 * Pins down the bookkeeping of one on/off code pair: the texts, and a separate due mark for each.
 * Setting a new text marks it due, reporting it as sent or cleaning the flags clears the mark, and
 * SetSendFlag marks codes again without changing them.
 */
#include <gtest/gtest.h>

#include <string>

#include "FeatureCode.h"

TEST(CodeInfo, StartsEmptyWithNothingToSend) {
    CCodeInfo code;
    EXPECT_STREQ(code.GetOnCode(), "");
    EXPECT_STREQ(code.GetOffCode(), "");
    EXPECT_STREQ(code.GetSendOffCode(), "");
    EXPECT_FALSE(code.NeedSendOn());
    EXPECT_FALSE(code.NeedSendOff());
}

TEST(CodeInfo, SettingTheSameCodeAgainChangesNothing) {
    CCodeInfo code;
    EXPECT_TRUE(code.SetOnCode("*72"));
    EXPECT_TRUE(code.NeedSendOn());
    code.CleanSendFlag();
    EXPECT_FALSE(code.SetOnCode("*72"));
    EXPECT_FALSE(code.NeedSendOn());
    // A null pointer counts as no change: it returns false and leaves the stored text, as the
    // final checks show.
    EXPECT_FALSE(code.SetOnCode(nullptr));
    EXPECT_FALSE(code.SetOffCode(nullptr));
    EXPECT_TRUE(code.SetOffCode("*73"));
    EXPECT_TRUE(code.NeedSendOff());
    code.CleanSendFlag();
    EXPECT_FALSE(code.SetOffCode("*73"));
    EXPECT_FALSE(code.NeedSendOff());
    EXPECT_STREQ(code.GetOnCode(), "*72");
    EXPECT_STREQ(code.GetOffCode(), "*73");
}

TEST(CodeInfo, SendFlagMarksOffAlwaysAndOnOnlyWhenSwitchingOn) {
    CCodeInfo code;
    code.SetOnCode("*72");
    code.SetOffCode("*73");
    code.CleanSendFlag();
    // 0 makes the off code due alone; 1 makes both due.
    code.SetSendFlag(0);
    EXPECT_FALSE(code.NeedSendOn());
    EXPECT_TRUE(code.NeedSendOff());
    code.CleanSendFlag();
    code.SetSendFlag(1);
    EXPECT_TRUE(code.NeedSendOn());
    EXPECT_TRUE(code.NeedSendOff());
}

TEST(CodeInfo, OffCodeClearedAfterTheOnCodeWentOutStillSendsTheOldOne) {
    CCodeInfo code;
    code.SetOnCode("*72");
    code.SetOffCode("*73");
    code.OnSendOnCode();
    EXPECT_FALSE(code.NeedSendOn());
    EXPECT_TRUE(code.NeedSendOff());
    // Clearing the off code empties GetOffCode at once, but the old *73 stays available to send
    // until OnSendOffCode, so the server can still be told to switch off.
    EXPECT_TRUE(code.SetOffCode(""));
    EXPECT_STREQ(code.GetOffCode(), "");
    EXPECT_STREQ(code.GetSendOffCode(), "*73");
    EXPECT_TRUE(code.NeedSendOff());
    code.OnSendOffCode();
    EXPECT_STREQ(code.GetSendOffCode(), "");
    EXPECT_FALSE(code.NeedSendOff());
    code.SetSendFlag(0);
    EXPECT_FALSE(code.NeedSendOff());
}

TEST(CodeInfo, SwitchingOffWithoutAnyOffCodeHasNothingToSend) {
    CCodeInfo code;
    code.SetSendFlag(0);
    EXPECT_FALSE(code.NeedSendOff());
    EXPECT_FALSE(code.NeedSendOn());
}
