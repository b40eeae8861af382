// Configuration changes routed to the manager: changed keys, the expansion
// keys, page tips, ACD and the automatic BLF list.
#include "ManagerTestBase.h"

namespace {

// Loads keys with the values 100 to 105 and then puts 200 to 205 in the files without telling the
// manager. A key that shows 20x was reloaded, one that still shows 10x was not.
class ManagerConfig : public ManagerTestBase {
protected:
    void SetUp() override {
        ManagerTestBase::SetUp();
        std::vector<std::string> items;
        for (int i = 0; i < 6; ++i)
            items.push_back("<item type=\"13\"><itemdata value=\"10" + std::to_string(i) +
                            "\"/></item>");
        WriteKeys("/config/data/linekey.xml", items);
        WriteKeys("/config/data/expkey1.xml", items);
        // Two modules are needed because the second key file belongs to module index 1. This must
        // be set before InitModuleKeys loads the keys.
        prokey_double::setEXP(PMT_EXP_40, 2);
        Manager()->InitModuleKeys();
        // Every key changes in the file; only the ones named are reloaded.
        for (std::string& item : items) item.replace(item.find("value=\"10"), 9, "value=\"20");
        WriteKeys("/config/data/linekey.xml", items);
        WriteKeys("/config/data/expkey1.xml", items);
        // Drops the draw calls of the first load, so Refreshed sees just those caused by a change.
        keyuitest::clear();
    }
    static std::vector<std::string> Values(int type, int exp) {
        std::vector<std::string> out;
        for (int i = 0; i < 6; ++i)
            out.push_back(static_cast<const char*>(
                Manager()->GetProkeyAction(PROKEYINFO(type, i, exp))->GetValue()));
        return out;
    }
    // Gives the drawn key indexes in call order since the last clear. A second change in the same
    // test adds to the list.
    static std::vector<int> Refreshed() {
        std::vector<int> out;
        for (const keyuitest::Call& call : keyuitest::calls("RefreshProkey"))
            out.push_back(call.keyIndex);
        return out;
    }
    // Sends one configuration change straight to OnConfigChange. Without data the message has a
    // null pointer and size 0, which is not the same as an empty list of keys.
    static bool Change(int section, long lParam, const std::string& keys, bool withData = true) {
        ORL_MsgQueueHelper::msgObject msg(BROAD_MSG_CONFIG_CHANGE, section, lParam,
                                          withData ? keys.data() : nullptr,
                                          withData ? keys.size() : 0);
        const bool result = Manager()->OnConfigChange(msg);
        // The bytes are decoded from a copy: the message still carries them
        // as sent, for the other handlers of the same broadcast.
        if (withData) {
            EXPECT_EQ(std::string(static_cast<const char*>(msg.GetExtraData()), msg.GetExtraSize()),
                      keys);
        }
        return result;
    }
};

// Each byte is a key index plus one, since a zero byte ends the list: 0x01 reloads key 0 and 0x05
// key 4. The other four keep their old values although the file has new ones.
TEST_F(ManagerConfig, BytesOneAndFiveReloadKeysZeroAndFour) {
    EXPECT_TRUE(Change(ST_PROKEY, 0, std::string("\x01\x05", 2)));
    EXPECT_EQ(Values(0, -1), (std::vector<std::string>{"200", "101", "102", "103", "204", "105"}));
    EXPECT_EQ(Refreshed(), (std::vector<int>{0, 4}));
    // The log writes the changed bytes escaped, as it does every control character it is handed.
    EXPECT_TRUE(Logged("CProkeyManager: UpdateKeysInfo [\\x01\\x05]\n"));
}

TEST_F(ManagerConfig, TheKeyListEndsAtItsFirstNulOrItsSize) {
    // The size is given explicitly because the text would otherwise end at its zero byte. Byte
    // 0x02 reloads key 1; the 0x03 behind the zero is not read, so key 2 is not drawn.
    EXPECT_TRUE(Change(ST_PROKEY, 0, std::string("\x02\x00\x03", 3)));
    EXPECT_EQ(Refreshed(), (std::vector<int>{1}));
    // Byte 0x40 would name index 63 where there are six keys. The list of drawn keys stays as the
    // first change left it.
    EXPECT_TRUE(Change(ST_PROKEY, 0, std::string("\xFF\x40", 2)));
    EXPECT_EQ(Refreshed(), (std::vector<int>{1})) << "indexes beyond the keys reload nothing";
}

// For ST_PROKEY the lParam selects the key type. Type 1 has no module, so the change is logged and
// still reported as handled.
TEST_F(ManagerConfig, MemoryKeysHaveNoModule) {
    EXPECT_TRUE(Change(ST_PROKEY, 1, std::string("\x01", 1)));
    EXPECT_TRUE(Logged("Not found ProkeyModule: 1\n"));
    EXPECT_TRUE(Refreshed().empty());
}

// The configuration table answers true for ST_PROKEY whatever happened, as its
// result column says, though the action column gives false for a missing key
// list: the sub-code belongs to the key library and was handled.
TEST_F(ManagerConfig, AMissingKeyListIsLoggedAndTheChangeIgnored) {
    // With DND forbidden, a refresh of the DND light leaves a log line. Its absence below shows
    // that no such refresh was made.
    DisableDnd();
    EXPECT_TRUE(Change(ST_PROKEY, 0, "", false));
    EXPECT_TRUE(Logged("pKeys == NULL\n"));
    EXPECT_TRUE(Change(ST_PROKEY, 7, std::string("\x01", 1)));
    EXPECT_TRUE(Refreshed().empty());
    EXPECT_EQ(applog::capturedContains(29, "DND: forbidden !\n"), false) << "no light refresh either";
    EXPECT_TRUE(Change(ST_EXP_KEY, 1, "", false));
    // Two entries: one from the ST_PROKEY change without data and one from this ST_EXP_KEY change.
    // The change with lParam 7 had data and adds none.
    EXPECT_EQ(LogCount("pKeys == NULL\n"), 2);
    EXPECT_EQ(Values(0, -1)[0], "100");
}

// With lParam -1 no key list is needed, so null data is not an error here. Both the line keys and
// the expansion keys are read again, and the lights follow.
TEST_F(ManagerConfig, LParamMinusOneReloadsEverything) {
    DisableDnd();
    EXPECT_TRUE(Change(ST_PROKEY, -1, "", false));
    EXPECT_EQ(Values(0, -1),
              (std::vector<std::string>({"200", "201", "202", "203", "204", "205"})));
    EXPECT_EQ(Values(40, 1)[3], "203");
    EXPECT_TRUE(applog::capturedContains(29, "DND: forbidden !\n")) << "then the DND and forward lights";
}

// For ST_EXP_KEY the lParam is the index of the module: byte 0x03 reloads key 2 of module 1, while
// the line key with the same index keeps 102. Index 4 is beyond the two modules and is only
// logged.
TEST_F(ManagerConfig, ExpansionKeysOfOneModule) {
    EXPECT_TRUE(Change(ST_EXP_KEY, 1, std::string("\x03", 1)));
    EXPECT_EQ(Values(40, 1), (std::vector<std::string>{"100", "101", "202", "103", "104", "105"}));
    EXPECT_EQ(Values(0, -1)[2], "102");
    EXPECT_TRUE(Change(ST_EXP_KEY, 4, std::string("\x03", 1)));
    EXPECT_TRUE(Logged("Not found ProkeyModule: 40\n"));
}

TEST_F(ManagerConfig, OtherSections) {
    ASSERT_TRUE(configParser_SetConfigInt("EnablePageTips", 0));
    EXPECT_TRUE(Change(ST_PAGE_TIPS, 0, "", false));
    ASSERT_EQ(keyuitest::calls("SwitchPageTip").size(), 1u);
    EXPECT_EQ(keyuitest::calls("SwitchPageTip")[0].param, 0);
    EXPECT_TRUE(Change(ST_ACD, 0, "", false));
    EXPECT_TRUE(Change(ST_BLACKLIST, 0, "", false));
    // A section that the manager does not know gives false, unlike the known ones that need no
    // work.
    EXPECT_FALSE(Change(11, 0, "", false));
    EXPECT_TRUE(Change(ST_AUTO_BLF_LIST, 0, "", false));
    EXPECT_TRUE(SipServerCommands().empty()) << "no query while the automatic list is off";
    ASSERT_TRUE(configParser_SetConfigInt("AutoBlfListEnable", 1));
    EXPECT_TRUE(Change(ST_AUTO_BLF_LIST, 0, "", false));
    // The earlier change with the setting off left no command, so this single query comes from the
    // change made after it was switched on.
    EXPECT_EQ(SipServerCommands(), (std::vector<UINT>{SIP_CMD_QUERY_BLF_STATUS}));
}

TEST_F(ManagerConfig, ProcessMessageRoutesTheBroadcast) {
    ORL_MsgQueueHelper::msgObject msg(BROAD_MSG_CONFIG_CHANGE, ST_PROKEY, 0, "\x02", 1);
    EXPECT_TRUE(Manager()->ProcessMessage(msg));
    EXPECT_EQ(Refreshed(), (std::vector<int>{1}));
    ORL_MsgQueueHelper::msgObject noop(PROKEY_NOOP_MSG, 0, 0);
    EXPECT_TRUE(Manager()->ProcessMessage(noop));
    ORL_MsgQueueHelper::msgObject blf(PHONE_MSG_BLF_LIST_UPDATE, 0, 0);
    EXPECT_FALSE(Manager()->ProcessMessage(blf));
}

}  // namespace
