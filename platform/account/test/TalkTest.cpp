#include <gtest/gtest.h>

#include "talkCallOut.h"
#include "talkLogic.h"

TEST(TalkStandIn, SessionStateIsScripted) {
    EXPECT_FALSE(talkLogic_SessionExist(false));
    talktest::setSessionExist(true);
    EXPECT_TRUE(talkLogic_SessionExist(false));
    talktest::setSessionExist(false);
    EXPECT_FALSE(talkLogic_SessionExist(false));
}

TEST(TalkStandIn, CallOutsAreRecordedWithTheScriptedResult) {
    // Starts from an empty log, so that call-outs made earlier cannot upset the size check.
    talktest::clearCallOuts();
    EXPECT_EQ(talkLogic_CallOut("1001", "Ann", -1, nullptr), 1);
    talktest::setCallOutResult(-1);
    EXPECT_EQ(talkLogic_CallOut("1002", "", 2, nullptr), -1);
    const std::vector<talktest::CallOutCall> calls = talktest::callOuts();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].number, "1001");
    EXPECT_EQ(calls[0].name, "Ann");
    EXPECT_EQ(calls[0].account, -1);
    EXPECT_FALSE(calls[0].hasParam);
    EXPECT_EQ(calls[1].number, "1002");
    EXPECT_EQ(calls[1].account, 2);
    talktest::clearCallOuts();
    EXPECT_TRUE(talktest::callOuts().empty());
}
