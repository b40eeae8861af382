// The manager's modules: primary keys, key files, start-up, the phone-wide
// numbering and the records it hands to the key UI.
#include "BLFListProcessor.h"
#include "ManagerTestBase.h"
#include "orl_misc.h"
#include "orl_registry.h"

namespace {

// The key packs the module type into the high 16 bits and the expansion index into the low 16.
// Line and memory keys have no expansion index, so -1 leaves their low half at zero instead of
// spilling into the type.
TEST(ManagerKeys, PrimaryKeysAndKeyFiles) {
    EXPECT_EQ(CProkeyManager::GetPrimaryKey(0, -1), 0);
    EXPECT_EQ(CProkeyManager::GetPrimaryKey(0, 0), 0);
    EXPECT_EQ(CProkeyManager::GetPrimaryKey(1, -1), 0x10000);
    // An expansion type can't be numbered without its index, so -1 comes back, a value that no
    // type and index pack into.
    EXPECT_EQ(CProkeyManager::GetPrimaryKey(38, -1), -1);
    // 39 is 0x27, so shifted up 16 bits and joined with index 2 it gives 0x270002. The next check
    // takes the type out of the high half again.
    EXPECT_EQ(CProkeyManager::GetPrimaryKey(39, 2), 0x270002);
    EXPECT_EQ(CProkeyManager::GetTypeByPrimaryKey(0x270002), 39);
    EXPECT_EQ(CProkeyManager::GetConfigFilePath(0, -1), "/config/data/linekey.xml");
    // The index 3 plays no part here, because all memory keys share one file. For expansion
    // modules the index picks the file.
    EXPECT_EQ(CProkeyManager::GetConfigFilePath(1, 3), "/config/data/memkey.xml");
    EXPECT_EQ(CProkeyManager::GetConfigFilePath(38, 0), "/config/data/expkey0.xml");
    EXPECT_EQ(CProkeyManager::GetConfigFilePath(40, 5), "/config/data/expkey5.xml");
    // An empty path is the answer both for an expansion type without an index and for a type past
    // 40.
    EXPECT_EQ(CProkeyManager::GetConfigFilePath(39, -1), "");
    EXPECT_EQ(CProkeyManager::GetConfigFilePath(41, 0), "");
    EXPECT_EQ(CProkeyManager::GetProkeyType("BLFList"), 39);
    // An unknown name falls back to 0, the number that key files use for a key that is not
    // available.
    EXPECT_EQ(CProkeyManager::GetProkeyType("Nothing"), 0);
}

// The key files are written in SetUp, but the manager reads them only when a test calls Init or
// InitModuleKeys. A test can therefore still replace a file, change a setting or attach expansion
// modules before that call, and must do so before it.
class ManagerModules : public ManagerTestBase {
protected:
    static int Broadcasts(ORL_MsgQueueHelper::msgObject& msg) {
        s_broadcasts.push_back(static_cast<int>(msg.wParam));
        return 0;
    }
    // Static because the message handler is a plain function with no object to store into. The
    // contents outlive a test, so another test that registers the handler has to clear the vector
    // first.
    static std::vector<int> s_broadcasts;

    void SetUp() override {
        ManagerTestBase::SetUp();
        // An item's position is its key index: BLF is key 0 and the BLF-list key is key 4. The
        // tests below rely on these five positions.
        WriteKeys("/config/data/linekey.xml",
                  {"<item type=\"16\"><itemdata value=\"2001\" line=\"0\" label=\"Bob\"/></item>",
                   "<item type=\"13\"><itemdata value=\"2002\" line=\"1\"/></item>",
                   "<item type=\"2\"/>", "<item type=\"5\"/>",
                   "<item type=\"39\"><itemdata value=\"3001\" line=\"1\"/></item>"});
        // This file holds a key on purpose, so that a missing memory-key module can't be explained
        // by a missing file.
        WriteKeys("/config/data/memkey.xml", {"<item type=\"16\"/>"});
        WriteKeys("/config/data/expkey0.xml", {"<item type=\"16\"/>"});
        // Five plain keys come first so that the BLF key lands on index 5, the last one in the
        // module.
        WriteKeys("/config/data/expkey1.xml",
                  {"<item type=\"13\"/>", "<item type=\"13\"/>", "<item type=\"13\"/>",
                   "<item type=\"13\"/>", "<item type=\"13\"/>",
                   "<item type=\"16\"><itemdata value=\"4005\"/></item>"});
    }
};

std::vector<int> ManagerModules::s_broadcasts;

TEST_F(ManagerModules, InitLoadsLineKeysAndTheAttachedModulesButNoMemoryKeys) {
    prokey_double::setEXP(PMT_EXP_38, 2);
    // The handler has to be in place before Init, or the broadcasts sent during start-up would be
    // missed.
    OrlMsgHandler_RegisterMsgHandle(BROAD_MSG_CONFIG_CHANGE, BROAD_MSG_CONFIG_CHANGE, &Broadcasts);
    ASSERT_TRUE(configParser_SetConfigInt("EnablePageTips", 1));
    Manager()->Init();
    EXPECT_EQ(Manager()->GetAllProkeyNum(0, -1), 5);
    EXPECT_EQ(Manager()->GetAllProkeyNum(38, 0), 1);
    EXPECT_EQ(Manager()->GetAllProkeyNum(38, 1), 6);
    EXPECT_EQ(Manager()->GetProkeyModule(1, -1), nullptr) << "no memory-key module";
    EXPECT_EQ(Manager()->GetPerPageCount(0), 10);
    // This counts places, not stored keys: 30 for the line keys and 40 for each of the two
    // modules, 30 + 2 * 40 = 110. The files hold only 5 + 1 + 6 = 12 keys.
    EXPECT_EQ(Manager()->GetAllProkeyNum(), 110);
    EXPECT_EQ(SipServerCommands(), (std::vector<UINT>{SIP_CMD_QUERY_BLF_STATUS}));
    // The BLF-list handlers answer: a query of an unknown kind writes " ".
    ASSERT_TRUE(m_root.makeDirs("/tmp"));
    Post(PHONE_MSG_WEB_BLFLIST_QUERY, 3, 0);
    EXPECT_EQ(ReadFile("/tmp/tmpBLFListValues"), " ");
    std::vector<keyuitest::Call> tips = keyuitest::calls("SwitchPageTip");
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0].param, 1);
    orl::pumpUntilIdle();
    EXPECT_EQ(s_broadcasts, (std::vector<int>{ST_PROKEY, ST_SECTION_10}));
    // Only the line keys are mirrored at start-up.
    EXPECT_EQ(orlGetProfileString(PROKEY_KORDEL_INI, "memory1", "Value", "-"), "2001");
    EXPECT_FALSE(ORL_MiscHelper::pathFileExist("/config/user/Flank_00000000000001.cfg"));
}

TEST_F(ManagerModules, StartUpResetsTheKeysOfTheAutomaticList) {
    // The reset happens during start-up, so the setting must be stored before Init runs.
    ASSERT_TRUE(configParser_SetConfigInt("AutoBlfListEnable", 1));
    Manager()->Init();
    // The BLF-list key 4 went back to a line key of its own index.
    EXPECT_EQ(Manager()->GetProkeyAction(PROKEYINFO(0, 4, -1))->GetProkeyType(), PT_LINE);
    EXPECT_NE(ReadFile("/config/data/linekey.xml")
                  .find("<item type=\"15\">\n\t\t<itemdata value=\"\" line=\"4\" label=\"\" />"),
              std::string::npos);
    // Sections in this file count from one, so key index 4 is memory5. Type 15 is PT_LINE, which
    // shows that the reset reached the mirror as well as the XML file.
    EXPECT_EQ(orlGetProfileString(PROKEY_KORDEL_INI, "memory5", "PRKtype", "-"), "15");
}

TEST_F(ManagerModules, PhoneWideNumbersFindTheirKeys) {
    prokey_double::setEXP(PMT_EXP_38, 2);
    Manager()->InitModuleKeys();
    // Line keys take the first 30 numbers and each expansion module the next 40. 75 - 30 = 45,
    // which is one full module and 5 more: module 1, key 5.
    CProkey* key = Manager()->GetProkeyInfoByKeyIndex(75);
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->GetKeyInfo(), static_cast<int>(PROKEYINFO(38, 5, 1)));
    EXPECT_EQ(Manager()->GetProkeyInfoByKeyIndex(1)->GetKeyInfo(),
              static_cast<int>(PROKEYINFO(0, 1, -1)));
    EXPECT_EQ(Manager()->GetProkeyInfoByKeyIndex(30)->GetKeyInfo(),
              static_cast<int>(PROKEYINFO(38, 0, 0)));
    // 29 is the last place of the line keys, but only keys 0 to 4 exist, so a valid place can
    // still have no key.
    EXPECT_EQ(Manager()->GetProkeyInfoByKeyIndex(29), nullptr);
    EXPECT_EQ(Manager()->GetProkeyInfoByKeyIndex(-1), nullptr);
    // 150 - 30 = 120 is three full modules, so this would be key 0 of module 3, while only modules
    // 0 and 1 are attached.
    EXPECT_EQ(Manager()->GetProkeyInfoByKeyIndex(150), nullptr);
    EXPECT_EQ(Manager()->GetProkeyAction(PROKEYINFO(38, 5, 1)), key);
    EXPECT_EQ(Manager()->GetProkeyAction(PROKEYINFO(38, 6, 1)), nullptr);
}

TEST_F(ManagerModules, ClicksReachLineKeysOnly) {
    prokey_double::setEXP(PMT_EXP_38, 2);
    Manager()->InitModuleKeys();
    EXPECT_TRUE(Manager()->OnProkeyClick(PROKEYINFO(0, 0, -1)));
    EXPECT_EQ(
        dynamic_cast<CTestBLFKey*>(Manager()->GetProkeyAction(PROKEYINFO(0, 0, -1)))->m_iPresses,
        1);
    // The key exists, so the refusal comes from its module type. The press count below shows that
    // the key itself was not told either.
    EXPECT_FALSE(Manager()->OnProkeyClick(PROKEYINFO(38, 5, 1)));
    EXPECT_EQ(
        dynamic_cast<CTestBLFKey*>(Manager()->GetProkeyAction(PROKEYINFO(38, 5, 1)))->m_iPresses,
        0);
    EXPECT_FALSE(Manager()->OnProkeyClick(PROKEYINFO(1, 0, -1)));
}

TEST_F(ManagerModules, RecordsForTheKeyUI) {
    Manager()->InitModuleKeys();
    ProkeyLogicData record;
    EXPECT_TRUE(Manager()->GetDataForUI(0, 0, record, -1));
    EXPECT_EQ(record.eType, PT_BLF);
    EXPECT_STREQ(static_cast<const char*>(record.strLabel), "Bob");
    EXPECT_EQ(static_cast<int>(record.keyInfo), static_cast<int>(PROKEYINFO(0, 0, -1)));
    // A missing record and a missing module both give false, so a caller can't tell them apart by
    // the result.
    EXPECT_FALSE(Manager()->GetDataForUI(0, 9, record, -1));
    EXPECT_FALSE(Manager()->GetDataForUI(1, 0, record, -1));
    std::vector<ProkeyLogicData> list;
    EXPECT_TRUE(Manager()->GetDataForUI(0, 3, 5, list, -1));
    ASSERT_EQ(list.size(), 2u) << "indexes without a key are skipped";
    EXPECT_EQ(list[0].iKeyIndex, 3);
    EXPECT_EQ(list[1].iKeyIndex, 4);
    // No expansion module is attached in this test, so there is no module 38 to read from.
    EXPECT_FALSE(Manager()->GetDataForUI(38, 0, 2, list, 0));
    EXPECT_TRUE(Manager()->GetProkeyAttrib(0, 1, record, -1));
    EXPECT_STREQ(static_cast<const char*>(record.strValue), "2002");
    EXPECT_FALSE(Manager()->GetProkeyAttrib(1, 0, record, -1));
    EXPECT_EQ(Manager()->QueryProkeyLocalPage(0, 4, nullptr), 1);
    // The queries answer -1 when the module is missing, which keeps that apart from a real answer
    // of 0.
    EXPECT_EQ(Manager()->QueryProkeyLocalPage(1, 0, nullptr), -1);
    EXPECT_EQ(Manager()->QueryLockProkey(1, 0, nullptr), -1);
    EXPECT_EQ(Manager()->QueryIsFloatProkey(1, 0, nullptr), -1);
    EXPECT_EQ(Manager()->GetValidProkeyNum(0), 5);
    // This is the highest index and not a count, so five keys in a row give 4.
    EXPECT_EQ(Manager()->GetMaxVaildProkeyIndex(0), 4);
    EXPECT_EQ(Manager()->GetValidProkeyNum(1), 0);
    EXPECT_EQ(Manager()->GetPerPageCount(38), 0);
}

TEST_F(ManagerModules, UnboundLineKeyOfAnAccount) {
    WriteKeys("/config/data/linekey.xml",
              {"<item type=\"15\"><itemdata value=\"0\" line=\"1\"/></item>"});
    WriteKeys("/config/data/expkey0.xml",
              {"<item type=\"15\"><itemdata value=\"0\" line=\"2\"/></item>"});
    prokey_double::setEXP(PMT_EXP_39, 1);
    Manager()->InitModuleKeys();
    acctest::AccountSetup setup;
    // Account 2 is added before account 1, so the matches below can only come from the line number
    // in the key and not from the order of the accounts.
    setup.id = 2;
    CAccount* two = acctest::addAccount(setup);
    setup.id = 1;
    CAccount* one = acctest::addAccount(setup);
    EXPECT_EQ(Manager()->GetUnboundLineProkey(nullptr), nullptr);
    EXPECT_EQ(Manager()->GetUnboundLineProkey(one),
              Manager()->GetProkeyAction(PROKEYINFO(0, 0, -1)));
    EXPECT_EQ(Manager()->GetUnboundLineProkey(two),
              Manager()->GetProkeyAction(PROKEYINFO(39, 0, 0)));
}

}  // namespace
