/*
 * Checks two call-forward models: the phone-wide CGlobalFWD, kept under configuration keys, and
 * the per-line CAccountFWD, kept in one [AccountN] section of user.ini per line. A test that loads
 * fills the store first, calls ReloadConfig to bring it into memory, then acts on the model and
 * compares memory with the store. Kinds are bits, always 1, busy 2 and no answer 4, so a mask of 5
 * means always and no answer. A load can itself mark kinds as changed, so the tests of selective
 * saving call RemainFwdType before their own change.
 */
#include "AccountFWD.h"
#include "DivertFixture.h"
#include "GlobalFWD.h"

namespace {

class GlobalModelTest : public DivertFixture {
protected:
    CGlobalFWD m_model;
    CFWDData& Data() { return *m_model.GetFwdData(0); }
};

TEST_F(GlobalModelTest, LoadsEachKindFromItsKeys) {
    configParser_SetConfigInt("AlwaysForwardSwitch", 1);
    configParser_SetConfigString("AlwaysForwardTarget", "8001");
    configParser_SetConfigString("AlwaysForwardOnCode", "*72");
    configParser_SetConfigString("AlwaysForwardOffCode", "*73");
    // A stored 2 is neither off nor on; the load must read it as off, yet still take the busy
    // target.
    configParser_SetConfigInt("BusyForwardSwitch", 2);
    configParser_SetConfigString("BusyForwardTarget", "200");
    configParser_SetConfigInt("NoAnswerForwardSwitch", 1);
    configParser_SetConfigString("NoAnswerForwardTarget", "300");
    configParser_SetConfigInt("NoAnswerForwardDelayTime", 4);
    EXPECT_EQ(m_model.ReloadConfig(), 1);
    const FWDElem* always = m_model.GetFWDELemData(3, FWD_TYPE_ALWAYS);
    EXPECT_EQ(always->m_iEnabled, 1);
    EXPECT_EQ(always->m_strTarget, "8001");
    EXPECT_STREQ(always->m_CodeInfo.GetOnCode(), "*72");
    EXPECT_STREQ(always->m_CodeInfo.GetOffCode(), "*73");
    EXPECT_EQ(m_model.GetFWDELemData(0, FWD_TYPE_BUSY)->m_iEnabled, 0) << "only 1 reads as on";
    EXPECT_EQ(m_model.GetFWDELemData(0, FWD_TYPE_BUSY)->m_strTarget, "200");
    EXPECT_EQ(m_model.GetFWDELemData(0, FWD_TYPE_NO_ANSWER)->m_iRingTimes, 4);
    // Always (1) and no answer (4) are on, busy is not, so the mask is 5.
    EXPECT_EQ(m_model.GetForwardType(5), FWD_TYPE_ALWAYS | FWD_TYPE_NO_ANSWER);
    // The load already records the mask of the kinds that are on, so a later On has something to
    // restore.
    EXPECT_EQ(configParser_GetConfigInt("ForwardTypeLastSaved"), 5);
    // Loading counts as a change for all three kinds, 1 + 2 + 4 = 7, even for busy, which came out
    // off.
    EXPECT_EQ(Data().GetChangedType(), 7);
}

// A kind cannot be on without a target. The switch, target and codes are set in one call, so the
// refusal of the switch also drops the valid on code.
TEST_F(GlobalModelTest, SwitchOnWithoutTargetLoadsOffAndKeepsTheCodes) {
    configParser_SetConfigInt("AlwaysForwardSwitch", 1);
    configParser_SetConfigString("AlwaysForwardOnCode", "*72");
    m_model.ReloadConfig();
    const FWDElem* always = m_model.GetFWDELemData(0, FWD_TYPE_ALWAYS);
    EXPECT_EQ(always->m_iEnabled, 0);
    EXPECT_STREQ(always->m_CodeInfo.GetOnCode(), "") << "the whole call is refused";
    EXPECT_TRUE(Logged("Warning! Try to enable no target forward !\n"));
    // An empty mask is not recorded, so a phone with everything off keeps the kinds it had on
    // before.
    EXPECT_EQ(configParser_GetConfigString("ForwardTypeLastSaved"), "") << "nothing on: not written";
}

TEST_F(GlobalModelTest, SaveWritesOnlyTheChangedKinds) {
    configParser_SetConfigString("AlwaysForwardTarget", "8001");
    m_model.ReloadConfig();
    // Forgets the changes made by the load. Without this, always would still count as changed and
    // the save would overwrite the value planted next.
    Data().RemainFwdType();
    // Written behind the model's back: a save of another kind keeps it.
    configParser_SetConfigString("AlwaysForwardTarget", "elsewhere");
    const int rings = 3;
    ASSERT_TRUE(Data().SetForwardElem(FWD_TYPE_NO_ANSWER, 1, "300", nullptr, &rings));
    // Only no answer is changed now, so its switch, target and delay are written, the planted
    // always target survives and the busy switch key is still unset.
    EXPECT_EQ(m_model.SaveForwardData(0), 1);
    EXPECT_EQ(configParser_GetConfigString("AlwaysForwardTarget"), "elsewhere");
    EXPECT_EQ(configParser_GetConfigString("BusyForwardSwitch"), "");
    EXPECT_EQ(configParser_GetConfigInt("NoAnswerForwardSwitch"), 1);
    EXPECT_EQ(configParser_GetConfigString("NoAnswerForwardTarget"), "300");
    EXPECT_EQ(configParser_GetConfigInt("NoAnswerForwardDelayTime"), 3);
    EXPECT_EQ(configParser_GetConfigInt("ForwardTypeLastSaved"), FWD_TYPE_NO_ANSWER);
}

// Off clears the switches but keeps the targets, so a later On can bring the same kinds back.
TEST_F(GlobalModelTest, OffSwitchesEveryKindOffAndSaves) {
    configParser_SetConfigInt("BusyForwardSwitch", 1);
    configParser_SetConfigString("BusyForwardTarget", "200");
    m_model.ReloadConfig();
    EXPECT_EQ(m_model.Off(DIVERT_ALL_LINES, 1), 1);
    EXPECT_EQ(m_model.GetForwardType(0), 0);
    EXPECT_EQ(configParser_GetConfigInt("BusyForwardSwitch"), 0);
    EXPECT_EQ(configParser_GetConfigString("BusyForwardTarget"), "200");
    // Still 2 from the load: the save made by Off has an empty mask and leaves the record alone.
    EXPECT_EQ(configParser_GetConfigInt("ForwardTypeLastSaved"), FWD_TYPE_BUSY);
    // The model also remembers in memory which kinds were on just before they were switched off.
    EXPECT_EQ(Data().GetRemainType(), FWD_TYPE_BUSY);
}

struct RestoreCase {
    const char* name;
    const char* lastSaved;  // "" leaves the key unset
    // Mask expected after On; a stored value outside 1 to 7 falls back to 1, always alone.
    int expectedMask;
};

class RestoreTest : public GlobalModelTest, public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(RestoreTest, OnRestoresTheLastSavedKinds) {
    // Each kind gets a target, so the mask alone decides what comes on.
    for (const char* key : {"AlwaysForwardTarget", "BusyForwardTarget", "NoAnswerForwardTarget"}) {
        configParser_SetConfigString(key, "700");
    }
    m_model.ReloadConfig();
    // Set after the reload, so On has to read the key itself and cannot rely on a value taken at
    // load time.
    if (GetParam().lastSaved[0] != '\0') {
        configParser_SetConfigString("ForwardTypeLastSaved", GetParam().lastSaved);
    }
    EXPECT_EQ(m_model.On(), 1);
    EXPECT_EQ(m_model.GetForwardType(0), GetParam().expectedMask);
    EXPECT_TRUE(Logged("FWD: Restore Success !\n"));
    // The restore is saved too, so an unusable record is replaced: after "9" the key holds 1.
    EXPECT_EQ(configParser_GetConfigInt("ForwardTypeLastSaved"), GetParam().expectedMask);
}

// Nine and Negative show a fallback rather than a cut to the low three bits: -3 & 7 would give 5,
// but 1 is expected.
const RestoreCase kRestoreCases[] = {
    {"Unset", "", 1}, {"Zero", "0", 1}, {"Nine", "9", 1}, {"Negative", "-3", 1},
    {"Busy", "2", 2}, {"BusyAndNoAnswer", "6", 6},  {"All", "7", 7},
};
INSTANTIATE_TEST_SUITE_P(Masks, RestoreTest, ::testing::ValuesIn(kRestoreCases),
                         [](const ::testing::TestParamInfo<RestoreCase>& info) {
                             // The name becomes part of the test's name, so it must be unique and
                             // hold only letters, digits and underscores.
                             return std::string(info.param.name);
                         });

// A mask of 6 asks for busy and no answer. Busy has no target, so it stays off and the page for
// entering one opens, while no answer still comes on and is saved.
TEST_F(GlobalModelTest, OnOpensThePageOfTheFirstKindWithoutTarget) {
    configParser_SetConfigString("NoAnswerForwardTarget", "300");
    m_model.ReloadConfig();
    configParser_SetConfigInt("ForwardTypeLastSaved", 6);
    EXPECT_EQ(m_model.On(), 1);
    EXPECT_EQ(m_model.GetForwardType(0), FWD_TYPE_NO_ANSWER);
    EXPECT_EQ(configParser_GetConfigInt("NoAnswerForwardSwitch"), 1) << "saved";
    EXPECT_TRUE(Logged("FWD: FWDType[2] Need Set Target !\n"));
    // Comparing the whole list also proves that a single page was opened.
    EXPECT_EQ(uitest::calls(),
              std::vector<std::string>{"BaseUI_CreateSubMenu(OpenPage(call_forward_list.xml),1,1,1)"});
}

TEST_F(GlobalModelTest, OnWhileSomethingIsOnDoesNothing) {
    configParser_SetConfigInt("BusyForwardSwitch", 1);
    configParser_SetConfigString("BusyForwardTarget", "200");
    m_model.ReloadConfig();
    // On answers 0 when a kind is already on, so it can't add kinds to a running forward.
    EXPECT_EQ(m_model.On(), 0);
    EXPECT_TRUE(Logged("FWD: Global FWD has been ON !\n"));
}

TEST_F(GlobalModelTest, KeyPressTogglesThroughOffAndOn) {
    configParser_SetConfigString("AlwaysForwardTarget", "8001");
    m_model.ReloadConfig();
    // Nothing is on and no mask is recorded, so the first press takes the fallback and switches
    // always on; the second finds it on and goes through Off.
    EXPECT_EQ(m_model.ProcessFWDKeyPress(), 1);
    EXPECT_EQ(m_model.GetForwardType(0), FWD_TYPE_ALWAYS);
    EXPECT_EQ(m_model.ProcessFWDKeyPress(), 1);
    EXPECT_EQ(m_model.GetForwardType(0), 0);
    EXPECT_EQ(configParser_GetConfigInt("AlwaysForwardSwitch"), 0);
}

class AccountModelTest : public DivertFixture {
protected:
    CAccountFWD m_model;
};

struct KeyNameCase {
    int type;
    int key;
    const char* name;
};

// The kind gives the prefix and the key the rest. Type 3 is no single kind and gets no prefix, key
// 9 is unknown and leaves the bare prefix, and the ring count of no answer is plain "Timeout".
TEST_F(AccountModelTest, KeyNames) {
    const KeyNameCase cases[] = {
        {1, 0, "AF_Enable"},  {1, 1, "AF_Target"},   {1, 2, "AF_On_Code"}, {1, 3, "AF_Off_Code"},
        {1, 4, "AF_Timeout"}, {2, 0, "BF_Enable"},   {2, 3, "BF_Off_Code"}, {4, 1, "TF_Target"},
        {4, 2, "TF_On_Code"}, {4, 4, "Timeout"},     {3, 0, "Enable"},     {4, 9, "TF_"},
    };
    for (const KeyNameCase& c : cases) {
        EXPECT_STREQ(static_cast<const char*>(CAccountFWD::GetFWDKeyName(
                         static_cast<ForwardType>(c.type), static_cast<FWD_KEY_TYPE>(c.key))),
                     c.name)
            << c.type << "/" << c.key;
    }
    EXPECT_STREQ(CAccountFWD::GetFWDComKeyName(static_cast<FWD_KEY_TYPE>(5)), "");
}

TEST_F(AccountModelTest, LoadsEachLineFromItsSection) {
    ASSERT_TRUE(m_root.writeFile(kUserIni,
                                 "[Account2]\nBF_Enable=1\nBF_Target=200\nBF_On_Code=*90\n"
                                 "BF_Off_Code=*91\nTF_Target=300\nTimeout=4\n"
                                 "[Account4]\nAF_Enable=1\nAF_Target=8001\n"));
    EXPECT_EQ(m_model.ReloadConfig(), 1);
    EXPECT_EQ(m_model.GetForwardType(2), FWD_TYPE_BUSY);
    EXPECT_EQ(m_model.GetForwardType(4), FWD_TYPE_ALWAYS);
    EXPECT_EQ(m_model.GetForwardType(0), 0);
    EXPECT_STREQ(m_model.GetForwardTarget(2, FWD_TYPE_BUSY), "200");
    EXPECT_STREQ(m_model.GetFWDELemData(2, FWD_TYPE_BUSY)->m_CodeInfo.GetOffCode(), "*91");
    EXPECT_EQ(m_model.GetFWDELemData(2, FWD_TYPE_NO_ANSWER)->m_iRingTimes, 4);
    EXPECT_EQ(m_model.GetFWDELemData(4, FWD_TYPE_NO_ANSWER)->m_iRingTimes, 5) << "default 5";
    // Ring times mean nothing for always, so the field holds -1 instead of the default 5.
    EXPECT_EQ(m_model.GetFWDELemData(4, FWD_TYPE_ALWAYS)->m_iRingTimes, -1);
}

// Lines run from 0 to 5. Other numbers get no data, and the calls built on it answer null or 0
// instead of reaching another line.
TEST_F(AccountModelTest, InvalidLinesHaveNoData) {
    EXPECT_EQ(m_model.GetFwdData(6), nullptr);
    EXPECT_EQ(m_model.GetFwdData(-1), nullptr);
    EXPECT_TRUE(Logged("Invalid LineId [6], NUM[6]! File:[AccountFWD.cpp] Line:["));
    // The value for all lines is accepted by Off, but it names no single line and so has no
    // element to return.
    EXPECT_EQ(m_model.GetFWDELemData(DIVERT_ALL_LINES, FWD_TYPE_ALWAYS), nullptr);
    EXPECT_TRUE(Logged("Unexpected NULL pointer ! File:[BaseFWD.cpp] Line:["));
    EXPECT_EQ(m_model.SaveForwardData(7), 0);
    EXPECT_EQ(m_model.Off(7, 1), 0);
    EXPECT_EQ(m_model.SendSyncStatus(255, 6, 1), 0);
}

// Saving has two limits, the line asked for and the kinds changed on it.
TEST_F(AccountModelTest, SaveWritesOnlyTheChangedKindsOfTheLine) {
    ASSERT_TRUE(m_root.writeFile(kUserIni, "[Account1]\nAF_Target=kept\n[Account3]\nBF_Target=x\n"));
    m_model.ReloadConfig();
    m_model.GetFwdData(1)->RemainFwdType();
    ASSERT_TRUE(m_model.GetFwdData(1)->SetForwardElem(FWD_TYPE_BUSY, 1, "8001", nullptr, nullptr));
    EXPECT_EQ(m_model.SaveForwardData(1), 1);
    EXPECT_EQ(Ini(1, "BF_Enable"), "1");
    EXPECT_EQ(Ini(1, "BF_Target"), "8001");
    EXPECT_EQ(Ini(1, "BF_On_Code"), "");
    EXPECT_EQ(Ini(1, "AF_Enable"), "<none>") << "always did not change";
    EXPECT_EQ(Ini(1, "Timeout"), "<none>");
    EXPECT_EQ(Ini(3, "BF_Enable"), "<none>") << "other lines untouched";
}

TEST_F(AccountModelTest, OffOfAllLinesSavesEverySection) {
    ASSERT_TRUE(m_root.writeFile(kUserIni, "[Account0]\nTF_Enable=1\nTF_Target=300\n"
                                           "[Account5]\nAF_Enable=1\nAF_Target=9\n"));
    m_model.ReloadConfig();
    EXPECT_EQ(m_model.Off(DIVERT_ALL_LINES, 1), 1);
    EXPECT_EQ(Ini(0, "TF_Enable"), "0");
    // The file had no Timeout; saving no answer writes out the default that the load put in
    // memory.
    EXPECT_EQ(Ini(0, "Timeout"), "5");
    EXPECT_EQ(Ini(5, "AF_Enable"), "0");
    EXPECT_EQ(Ini(5, "AF_Target"), "9");
}

// Per line there is no single state to toggle, so the key opens a page and answers 2, where the
// phone-wide model answers 1.
TEST_F(AccountModelTest, KeyPressOpensThePerLinePage) {
    EXPECT_EQ(m_model.ProcessFWDKeyPress(), 2);
    EXPECT_EQ(uitest::calls(),
              std::vector<std::string>{"BaseUI_CreateSubPage(OpenSubPage(call_forward_for_custom),0)"});
}

}  // namespace
