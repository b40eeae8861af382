/*
 * Checks the free function that hands out forward settings, and the server request another library
 * builds from them. The pointer returned leads into the manager's own model, so the same question
 * gives the same address.
 */
#include "DivertFixture.h"
#include "FWDMng.h"

namespace {

class ForwardElemApiTest : public DivertFixture {};

TEST_F(ForwardElemApiTest, ElementOfTheModelInForce) {
    configParser_SetConfigInt("ForwardMode", 1);
    ASSERT_TRUE(m_root.writeFile(kUserIni, "[Account3]\nTF_Enable=1\nTF_Target=300\nTimeout=2\n"));
    CFWDMng::GetInstance()->Init();
    FWDElem* elem = fwd_GetFWDElemData(3, FWD_TYPE_NO_ANSWER);
    ASSERT_NE(elem, nullptr);
    // The values come from the [Account3] section written before Init(): TF_Enable, TF_Target and
    // Timeout.
    EXPECT_EQ(elem->m_iEnabled, 1);
    EXPECT_EQ(elem->m_strTarget, "300");
    EXPECT_EQ(elem->m_iRingTimes, 2);
    EXPECT_EQ(fwd_GetFWDElemData(3, FWD_TYPE_NO_ANSWER), elem) << "a pointer into the model";
    EXPECT_EQ(fwd_GetFWDElemData(6, FWD_TYPE_ALWAYS), nullptr);
    EXPECT_EQ(fwd_GetFWDElemData(0, static_cast<ForwardType>(3)), nullptr);
    EXPECT_TRUE(Logged("Error!! Invalid Forward Type [3] !\n"));
}

TEST_F(ForwardElemApiTest, PhoneWideEveryLineSharesTheElement) {
    CFWDMng::GetInstance()->Init();
    EXPECT_EQ(fwd_GetFWDElemData(0, FWD_TYPE_BUSY), fwd_GetFWDElemData(5, FWD_TYPE_BUSY));
    EXPECT_EQ(fwd_GetFWDElemData(-1, FWD_TYPE_BUSY), fwd_GetFWDElemData(0, FWD_TYPE_BUSY));
}

TEST_F(ForwardElemApiTest, SundryBodyCarriesThisLibrarysNoAnswerState) {
    configParser_SetConfigInt("ForwardMode", 1);
    CFWDMng::GetInstance()->Init();
    ClearRecords();
    EXPECT_EQ(CFWDMng::GetInstance()->SyncForwardData(2, FWD_TYPE_NO_ANSWER, 1, "300", 3), 1);
    // The push itself only reports by action URL; the server learns the
    // state when a line asks for it.
    int type = FWD_TYPE_NO_ANSWER;
    ASSERT_TRUE(Sundry_SyncToServer(FEATURE_SYNC_FORWARD, 2, &type));
    // The request carries the target 300 and the 3 rings that the push has just stored.
    EXPECT_EQ(SyncPosts(), std::vector<std::string>{"2:" + ForwardBody("forwardNoAns", true, "300", 3)});
}

}  // namespace
