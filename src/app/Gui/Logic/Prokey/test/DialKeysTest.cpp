// Speed dial, voice mail, pickups, paging and meet-me.
#include "CallKeysTestBase.h"
#include "orl_registry.h"
#include "talkKeyCalls.h"

namespace {

TEST_F(CallKeysTest, EmptyValuesRefuseThePress) {
    // Four kinds that have nothing to fall back on here: no voice number or group pickup code has
    // been set for them.
    Load({Item(13, "value=\"\" line=\"0\""), Item(12, "value=\"\" line=\"0\""),
          Item(55, "value=\"\" line=\"0\""), Item(23, "value=\"\" line=\"0\"")});
    EXPECT_FALSE(KeyAt<CProkeySpeedDial>(0)->OnKeyPress());
    EXPECT_FALSE(KeyAt<CProkeyVoiceMail>(1)->OnKeyPress());
    EXPECT_FALSE(KeyAt<CProkeyMeetMeConference>(2)->OnKeyPress());
    EXPECT_FALSE(KeyAt<CProkeyGroupPickUp>(3)->OnKeyPress());
    // Refusing means more than returning false: no session function may have been called at all.
    EXPECT_TRUE(talktest::sessionCalls().empty());
}

TEST_F(CallKeysTest, NumbersOfTheDiallingKeys) {
    // Pickup codes are stored per account under a name built from the key and the account number,
    // here 1, to match line="1" in the items.
    configParser_SetConfigString(configParser_GetAccountConfigName("DirectedPickupCode", 1), "*97");
    configParser_SetConfigString(configParser_GetAccountConfigName("GroupPickupCode", 1), "*8");
    // The directory has to exist before the voice number can be written into user.ini.
    ASSERT_TRUE(m_root.makeDirs("/config/user"));
    ASSERT_TRUE(orlSetRegistryString("/config/user/user.ini", "Message", "VoiceNumber1", "*500"));
    Load({Item(13, "value=\"123\" line=\"1\""), Item(12, "value=\"\" line=\"1\""),
          Item(9, "value=\"2001\" line=\"1\""), Item(9, "value=\"\" line=\"1\""),
          Item(23, "value=\"\" line=\"1\""), Item(23, "value=\"555\" line=\"1\""),
          Item(55, "value=\"8000\" line=\"1\" extension=\"1234#\"")});
    EXPECT_EQ(Number(KeyAt<CProkeySpeedDial>(0)), "123");
    EXPECT_EQ(Number(KeyAt<CProkeyVoiceMail>(1)), "*500");
    // A directed pickup puts the code before the value: "*97" and "2001" give "*972001". With an
    // empty value the number stays empty, so the bare code is never dialled.
    EXPECT_EQ(Number(KeyAt<CProkeyPickUp>(2)), "*972001");
    EXPECT_EQ(Number(KeyAt<CProkeyPickUp>(3)), "");
    EXPECT_EQ(KeyAt<CProkeyPickUp>(2)->GetCallOutParam().m_nPickUp, 1);
    // Group pickup works differently: the code "*8" is used only when the key has no value, and a
    // value such as "555" replaces it without a prefix.
    EXPECT_EQ(Number(KeyAt<CProkeyGroupPickUp>(4)), "*8");
    EXPECT_EQ(Number(KeyAt<CProkeyGroupPickUp>(5)), "555");
    CProkeyMeetMeConference* meetMe = KeyAt<CProkeyMeetMeConference>(6);
    EXPECT_EQ(Number(meetMe), "8000");
    // The extension is kept apart from the number: 8000 is dialled, while "1234#" is handed out
    // for the tones and also shown in the record.
    EXPECT_EQ(std::string(meetMe->GetAutoDTMF()), "1234#");
    EXPECT_EQ(std::string(Record(meetMe).strExtension), "1234#");
    EXPECT_EQ(std::string(Record(meetMe).strLabel), "Meet-me");
}

TEST_F(CallKeysTest, PickupWithoutValueOpensTheDialScreenWhenIdle) {
    Load({Item(9, "value=\"\" line=\"1\"")});
    // Unlike the keys in EmptyValuesRefuseThePress, this one accepts the press and opens the dial
    // screen, so the user can enter the number.
    EXPECT_TRUE(KeyAt<CProkeyPickUp>(0)->OnKeyPress());
    EXPECT_EQ(SessionNames(), (std::vector<std::string>{"talkLogic_EnterDialUI"}));
}

TEST_F(CallKeysTest, MeetMeNeedsBroadSoft) {
    Load({Item(55, "value=\"8000\" line=\"1\"")});
    EXPECT_FALSE(KeyAt<CProkeyMeetMeConference>(0)->OnKeyPress());
    // The same key, loaded before the switch was set, now works, so the setting must be read at
    // each press and not at loading.
    configParser_SetConfigInt("BSFTActive", 1);
    EXPECT_TRUE(KeyAt<CProkeyMeetMeConference>(0)->OnKeyPress());
    EXPECT_EQ(talktest::sessionCalls("talkLogic_CallOut").size(), 1u);
}

TEST_F(CallKeysTest, PagingTakesOnlyMulticastAddresses) {
    Load({Item(24, "value=\"224.5.6.20:10008\" line=\"1\" label=\"Hall\""),
          Item(24, "value=\"192.168.1.2:10008\" line=\"1\""), Item(24, "value=\"\" line=\"1\"")});
    // The unicast key is pressed first on purpose: the list compared further down then holds one
    // call only, which shows that this press started nothing.
    EXPECT_FALSE(KeyAt<CProkeyPaging>(1)->OnKeyPress());
    EXPECT_TRUE(Logged("Invalid Multicat IP !\n"));
    EXPECT_TRUE(KeyAt<CProkeyPaging>(0)->OnKeyPress());
    EXPECT_EQ(SessionNames(), (std::vector<std::string>{"talkLogic_CallPagingOut"}));
    // A paging call already out blocks another from a focused call.
    CSingleSession focused;
    talktest::setFocusedSession(&focused);
    talktest::setPageOutCall(true);
    EXPECT_FALSE(KeyAt<CProkeyPaging>(0)->OnKeyPress());
    // Without a label the record shows the value, and without a value the built-in text.
    EXPECT_EQ(std::string(Record(KeyAt<CProkeyPaging>(2)).strLabel), "Paging");
    EXPECT_EQ(std::string(Record(KeyAt<CProkeyPaging>(1)).strLabel), "192.168.1.2:10008");
}

TEST(MulticastPage, AddressesAndPorts) {
    const struct {
        const char* address;
        bool ok;
    } cases[] = {{"224.0.0.1:1", true},
                 {"239.255.255.255:65535", true},
                 {"223.255.255.255:5000", false},
                 {"240.0.0.1:5000", false},
                 {"224.0.0.1", false},
                 {"224.0.0.1:0", false},
                 {"224.0.0.1:65536", false},
                 {"224.0.0.1:12a", false},
                 {"", false},
                 {"multicast:5000", false}};
    for (const auto& c : cases) {
        EXPECT_EQ(CMulticastPage::GetInstance()->BeMulticastIP(c.address), c.ok) << c.address;
    }
}

}  // namespace
