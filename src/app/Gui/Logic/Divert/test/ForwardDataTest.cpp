/*
 * Tests CFWDData, the forward settings of one model, without the manager. SetForwardElem() is the
 * way in: a real change is stored, adds its kind to the changed mask and marks the sync channels
 * as pending, while a refused or repeated one leaves the masks alone. The changed kinds are
 * forgotten by RemainFwdType(), but the pending bits last until a channel runs or they are
 * removed.
 */
#include "DivertFixture.h"
#include "FWDData.h"

namespace {

class ForwardDataTest : public DivertFixture {
protected:
    CFWDData m_data;
};

TEST_F(ForwardDataTest, StartsEmpty) {
    for (ForwardType kind : {FWD_TYPE_ALWAYS, FWD_TYPE_BUSY, FWD_TYPE_NO_ANSWER}) {
        const FWDElem* elem = m_data.GetForwardElem(kind);
        ASSERT_NE(elem, nullptr);
        EXPECT_EQ(elem->m_iEnabled, 0);
        EXPECT_EQ(elem->m_strTarget, "");
        // -1 stands for rings never set. A loaded count of 0 therefore already counts as a change.
        EXPECT_EQ(elem->m_iRingTimes, -1);
        EXPECT_FALSE(elem->m_CodeInfo.NeedSendOn());
    }
    EXPECT_EQ(m_data.GetForwardType(), 0);
    EXPECT_EQ(m_data.GetChangedType(), 0);
    EXPECT_EQ(m_data.GetSyncSendTypes(), 0);
}

TEST_F(ForwardDataTest, InvalidKindIsNullWithAWarning) {
    EXPECT_EQ(m_data.GetForwardElem(static_cast<ForwardType>(3)), nullptr);
    EXPECT_EQ(m_data.GetForwardElemW(FWD_TYPE_ALL), nullptr);
    EXPECT_TRUE(applog::capturedContains(29, "Error!! Invalid Forward Type [3] !\n"));
    bool warned = false;
    for (const applog::Line& line : applog::captured()) {
        // FWD_TYPE_ALL is logged as 0. The flag becomes true only if that line was captured and
        // has level 4.
        if (line.text == "Error!! Invalid Forward Type [0] !\n") warned = line.level == 4;
    }
    EXPECT_TRUE(warned);
    EXPECT_FALSE(m_data.SetForwardElem(static_cast<ForwardType>(3), 1, "1", nullptr, nullptr));
}

TEST_F(ForwardDataTest, EnablingWithoutAnyTargetIsRefusedWhole) {
    Code_Info_s codes;
    codes.m_strOnCode = "*72";
    codes.m_strOffCode = "*73";
    const int rings = 3;
    // The target is checked before anything is stored, so a refused call must not leave half of
    // its arguments behind.
    EXPECT_FALSE(m_data.SetForwardElem(FWD_TYPE_NO_ANSWER, 1, "", &codes, &rings));
    EXPECT_TRUE(Logged("Warning! Try to enable no target forward !\n"));
    const FWDElem* elem = m_data.GetForwardElem(FWD_TYPE_NO_ANSWER);
    EXPECT_EQ(elem->m_iEnabled, 0);
    EXPECT_STREQ(elem->m_CodeInfo.GetOnCode(), "") << "codes are not applied either";
    EXPECT_EQ(elem->m_iRingTimes, -1) << "nor the rings";
    EXPECT_EQ(m_data.GetChangedType(), 0);
    EXPECT_EQ(m_data.GetSyncSendTypes(), 0);
    // A target already stored is enough.
    EXPECT_TRUE(m_data.SetForwardElem(FWD_TYPE_NO_ANSWER, 0, "300", nullptr, nullptr));
    // A null argument means keep what is stored: the target 300 from the call before makes this
    // one valid.
    EXPECT_TRUE(m_data.SetForwardElem(FWD_TYPE_NO_ANSWER, 1, nullptr, nullptr, nullptr));
    EXPECT_EQ(m_data.GetForwardType(), FWD_TYPE_NO_ANSWER);
}

TEST_F(ForwardDataTest, ChangesMarkTheKindAndEveryChannel) {
    EXPECT_TRUE(m_data.SetForwardElem(FWD_TYPE_BUSY, 1, "200", nullptr, nullptr));
    EXPECT_EQ(m_data.GetChangedType(), FWD_TYPE_BUSY);
    // 255 has all eight low bits set, so one change leaves every channel pending.
    EXPECT_EQ(m_data.GetSyncSendTypes(), 255);
    const FWDElem* busy = m_data.GetForwardElem(FWD_TYPE_BUSY);
    EXPECT_EQ(busy->m_iEnabled, 1);
    EXPECT_EQ(busy->m_strTarget, "200");
    // The same state again changes nothing.
    m_data.RemoveSyncSendTypes(255);
    // The pending bits were removed just before, so the 0 below proves that the repeated state did
    // not set them again.
    EXPECT_FALSE(m_data.SetForwardElem(FWD_TYPE_BUSY, 1, "200", nullptr, nullptr));
    EXPECT_EQ(m_data.GetSyncSendTypes(), 0);
    // Rings only count for no answer.
    const int rings = 4;
    EXPECT_FALSE(m_data.SetForwardElem(FWD_TYPE_BUSY, 1, nullptr, nullptr, &rings));
    EXPECT_EQ(busy->m_iRingTimes, -1);
    EXPECT_TRUE(m_data.SetForwardElem(FWD_TYPE_NO_ANSWER, 0, nullptr, nullptr, &rings));
    EXPECT_EQ(m_data.GetForwardElem(FWD_TYPE_NO_ANSWER)->m_iRingTimes, 4);
    // The mask adds up over several calls: busy from the first one and no answer from the ring
    // count.
    EXPECT_EQ(m_data.GetChangedType(), FWD_TYPE_BUSY | FWD_TYPE_NO_ANSWER);
    // An empty target replaces a stored one.
    EXPECT_TRUE(m_data.SetForwardElem(FWD_TYPE_BUSY, 0, "", nullptr, nullptr));
    EXPECT_EQ(busy->m_strTarget, "");
}

TEST_F(ForwardDataTest, RemainFwdTypeRemembersTheMaskAndForgetsChanges) {
    ASSERT_TRUE(m_data.SetForwardElem(FWD_TYPE_ALWAYS, 1, "8001", nullptr, nullptr));
    // The return value 1 is the mask of the kinds now on, here just always, which GetRemainType()
    // gives back afterwards.
    EXPECT_EQ(m_data.RemainFwdType(), 1);
    EXPECT_EQ(m_data.GetRemainType(), FWD_TYPE_ALWAYS);
    EXPECT_EQ(m_data.GetChangedType(), 0);
    EXPECT_EQ(m_data.GetSyncSendTypes(), 255) << "pending bits stay until a channel runs";
}

TEST_F(ForwardDataTest, CodesAreMarkedForSendingByTheChange) {
    Code_Info_s codes;
    codes.m_strOnCode = "*72";
    codes.m_strOffCode = "*73";
    ASSERT_TRUE(m_data.SetForwardElem(FWD_TYPE_ALWAYS, 0, nullptr, &codes, nullptr));
    FWDElem* always = m_data.GetForwardElemW(FWD_TYPE_ALWAYS);
    // Storing the codes may have marked them already. Clearing the flags shows that switching the
    // forward on is what marks them, both the on and the off code.
    always->m_CodeInfo.CleanSendFlag();
    ASSERT_TRUE(m_data.SetForwardElem(FWD_TYPE_ALWAYS, 1, "8001", nullptr, nullptr));
    EXPECT_TRUE(always->m_CodeInfo.NeedSendOn());
    EXPECT_TRUE(always->m_CodeInfo.NeedSendOff());
}

TEST_F(ForwardDataTest, NoChannelWithoutFlags) {
    ASSERT_TRUE(m_data.SetForwardElem(FWD_TYPE_ALWAYS, 1, "8001", nullptr, nullptr));
    // The first two arguments choose the channels. With both at 0 nothing runs, so the change
    // stays pending for a later call.
    EXPECT_EQ(m_data.SendSyncStatus(0, 0, 1, 1), 0);
    EXPECT_TRUE(SyncPosts().empty());
    EXPECT_TRUE(ActionUrls().empty());
    EXPECT_EQ(m_data.GetSyncSendTypes(), 255);
}

}  // namespace
