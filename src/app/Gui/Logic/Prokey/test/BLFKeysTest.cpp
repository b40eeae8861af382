// The BLF, intercom and BLF-list keys: the numbers they dial for each state
// of the party they watch.
#include "CallKeysTestBase.h"

namespace {

// One remote state and configuration, with the number the key should dial and the marks expected
// in its call parameters.
struct BLFCase {
    const char* name;
    uint8_t remote;
    const char* extension;
    int onlyCode;
    int dialogPickup;
    const char* number;
    int pickupMarker;
    // True expects m_nDialogPickupKey to be 0, the index of the key under test; false expects -1.
    bool keyNumberInRecord;
};

class BLFNumbers : public CallKeysTest, public ::testing::WithParamInterface<BLFCase> {};

TEST_P(BLFNumbers, FollowTheRemoteStatusAndTheConfiguration) {
    const BLFCase& c = GetParam();
    configParser_SetConfigString(configParser_GetAccountConfigName("DirectedPickupCode", 1), "*97");
    configParser_SetConfigInt("IsBLFPickupOnlySendCode", c.onlyCode);
    configParser_SetConfigInt(configParser_GetAccountConfigName("AccountDialogPickup", 1),
                              c.dialogPickup);
    Load({Item(16, std::string("value=\"2001\" line=\"1\" extension=\"") + c.extension + "\"")});
    CProkeyBLF* key = KeyAt<CProkeyBLF>(0);
    ASSERT_NE(key, nullptr);
    // Where char is signed, 0x81 arrives as -127, so the key has to test bits and not compare
    // sizes.
    key->UpdateRemoteStatus(static_cast<char>(c.remote));
    EXPECT_EQ(Number(key), c.number);
    EXPECT_EQ(key->GetCallOutParam().m_nPickUp, c.pickupMarker);
    EXPECT_EQ(key->GetCallOutParam().m_nDialogPickupKey, c.keyNumberInRecord ? 0 : -1);
}

// For 0x01 the code goes before the value, "*88" + "2001", or alone with onlyCode. For 0x81 the
// result depends on the account: with dialog pickup on, the plain 2001 is dialled and the key
// index recorded, otherwise it acts like 0x01. For 0x41 the plain number is dialled although bit
// 0x01 is set.
INSTANTIATE_TEST_SUITE_P(
    Cases, BLFNumbers,
    ::testing::Values(BLFCase{"idle", 0x00, "*88", 0, 0, "2001", 0, false},
                      BLFCase{"ringingWithExtension", 0x01, "*88", 0, 0, "*882001", 1, false},
                      BLFCase{"ringingOnlyCode", 0x01, "*88", 1, 0, "*88", 1, false},
                      BLFCase{"ringingDirectedCode", 0x01, "", 0, 0, "*972001", 1, false},
                      BLFCase{"dialogPickup", 0x81, "*88", 0, 1, "2001", 0, true},
                      BLFCase{"pickupBitWithoutDialog", 0x81, "*88", 0, 0, "*882001", 1, false},
                      BLFCase{"ringingWithMode", 0x41, "*88", 0, 0, "2001", 0, false}),
    [](const ::testing::TestParamInfo<BLFCase>& info) { return std::string(info.param.name); });

TEST_F(CallKeysTest, BLFKeyAnswersEveryPressAndDialsOnlyWithAValue) {
    Load({Item(16, "value=\"\" line=\"1\""), Item(16, "value=\"2001\" line=\"1\"")});
    EXPECT_TRUE(KeyAt<CProkeyBLF>(0)->OnKeyPress());
    // Checked before the second key is pressed, because that press adds calls to the same record.
    EXPECT_TRUE(talktest::sessionCalls().empty());
    EXPECT_TRUE(KeyAt<CProkeyBLF>(1)->OnKeyPress());
    EXPECT_EQ(SessionNames(), (std::vector<std::string>{"talkLogic_CallOut", "UpdateWnd"}));
    const ProkeyLogicData record = Record(KeyAt<CProkeyBLF>(1));
    // The item has no label, so the record shows the value instead.
    EXPECT_EQ(std::string(record.strLabel), "2001");
    EXPECT_EQ(record.iLine, 1);
    EXPECT_EQ(record.iStatus, 3);
}

// No state yet: value, or extension in its place. State 2 puts the barge-in code in front, "*33" +
// "2001"; state 1 the list code, "*98" + "2001" or "*98" + "77".
TEST_F(CallKeysTest, BLFListMembersDialByTheirState) {
    CAccount* account = Account(1, 2);
    account->m_strBLFListCode = "*98";
    account->m_strBLFListBargeInCode = "*33";
    Load({Item(39, "value=\"2001\" line=\"1\""),
          Item(39, "value=\"2002\" line=\"1\" extension=\"77\"")});
    CProkeyBLFList* plain = KeyAt<CProkeyBLFList>(0);
    CProkeyBLFList* withExtension = KeyAt<CProkeyBLFList>(1);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(Number(plain), "2001");
    EXPECT_EQ(Number(withExtension), "77");
    plain->UpdateRemoteStatus(2);
    EXPECT_EQ(Number(plain), "*332001");
    plain->UpdateRemoteStatus(1);
    EXPECT_EQ(Number(plain), "*982001");
    EXPECT_EQ(plain->GetCallOutParam().m_nPickUp, 1);
    withExtension->UpdateRemoteStatus(1);
    EXPECT_EQ(Number(withExtension), "*9877");
    // Without a list code, the line's directed-pickup code.
    account->m_strBLFListCode = "";
    configParser_SetConfigString(configParser_GetAccountConfigName("DirectedPickupCode", 1), "*97");
    // The key was not loaded again, so the codes are looked up each time the number is built.
    EXPECT_EQ(Number(plain), "*972001");
    plain->ResetProkeyInfo();
    EXPECT_EQ(std::string(plain->GetLabel()), "BLF List");
    EXPECT_TRUE(plain->GetValue().IsEmpty());
    // Unlike the BLF key above, which returns true even when it dials nothing, a reset BLF-list
    // key refuses the press.
    EXPECT_FALSE(plain->OnKeyPress());
}

TEST_F(CallKeysTest, IntercomDialsItsValueOrExtensionAndValue) {
    Load(
        {Item(14, "value=\"300\" line=\"1\" extension=\"*9\""), Item(14, "value=\"\" line=\"1\"")});
    CProkeyIntercom* key = KeyAt<CProkeyIntercom>(0);
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(Number(key), "300");
    configParser_SetConfigInt("IntercomLedEnable", 1);
    // The same key now dials "*9" + "300": the setting alone decides whether the extension goes in
    // front.
    EXPECT_EQ(Number(key), "*9300");
    EXPECT_TRUE(key->OnKeyPress());
    EXPECT_TRUE(key->GetCallOutParam().m_bIntercom);
    EXPECT_FALSE(KeyAt<CProkeyIntercom>(1)->OnKeyPress());
    // Without label and value the record falls back to the name of the key type.
    EXPECT_EQ(std::string(Record(KeyAt<CProkeyIntercom>(1)).strLabel), "Intercom");
}

}  // namespace
