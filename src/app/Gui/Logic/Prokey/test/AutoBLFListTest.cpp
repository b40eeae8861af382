// The automatic BLF-list keys: members kept per line, placed on the free
// keys in module order, the resets, the rewritten key files and their ini
// mirror.
#include "AutoBLFListTestBase.h"

namespace {

class AutoBLFList : public AutoBLFListTestBase {};

// Expected results of one sequence setting. The strings in shown use the
// type:value:label:line:status form of Shown, with the last three parts only for monitoring keys.
// Both item lists use type/line, where "-" stands for an item without itemdata.
struct OrderCase {
    const char* name;
    int sequence;
    std::vector<std::string> shown;  // line key 2, expansion keys 0..2
    std::vector<std::string> lineItems;
    std::vector<std::string> expItems;
    // "-" is the default that Ini returns for a missing entry, so it says that line key 2 was
    // never mirrored.
    const char* lineKey2Ini;  // PRKtype of line key 2 in the ini mirror
};
// Makes a failing case print its name instead of a dump of the struct's bytes.
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

class ModuleOrder : public AutoBLFList, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(ModuleOrder, MembersTakeTheFreeKeysInModuleOrder) {
    const OrderCase& c = GetParam();
    WriteStandardKeys();
    // Set after the modules are loaded and before the members arrive, so the setting has to take
    // effect at placement, not at load.
    ASSERT_TRUE(configParser_SetConfigInt("AutoBlfListSequenceType", c.sequence));
    // Five keys are N/A here, line key 2 and the four expansion keys, so three members leave two
    // of them over in either order.
    Notify(0, true, {{"Ann", "3001", 2, ""}, {"Ben", "3002", 1, "*7"}, {"Cid", "3003", 0, ""}});
    EXPECT_EQ(
        (std::vector<std::string>{Shown(0, 2), Shown(38, 0, 0), Shown(38, 1, 0), Shown(38, 2, 0)}),
        c.shown);
    // This key keeps the value 0 from its file and is no monitoring key, so Shown stops after the
    // value.
    EXPECT_EQ(Shown(0, 0), "15:0") << "a line key of a usable account is not free";
    EXPECT_EQ(Items(PROKEY_LINE_FILE), c.lineItems);
    EXPECT_EQ(Items(PROKEY_EXP0_FILE), c.expItems);
    // The value and label live in the key objects only.
    EXPECT_EQ(ReadFile(PROKEY_EXP0_FILE).find("3002"), std::string::npos);
    EXPECT_NE(ReadFile(PROKEY_EXP0_FILE).find("<?xml version=\"1.0\""), std::string::npos);
    // The ini mirror follows the file.
    EXPECT_EQ(Ini(PROKEY_FLANK1_INI, "Key0", "PRKtype"), "39");
    // Expansion key 3 takes no member in either case, yet it must have an entry of its own.
    EXPECT_EQ(Ini(PROKEY_FLANK1_INI, "Key3", "PRKtype"), "0") << "the whole module is mirrored";
    // Section numbers differ by module: line key 2 is memory3, counted from 1, while expansion key
    // 0 is Key0, counted from 0.
    EXPECT_EQ(Ini(PROKEY_KORDEL_INI, "memory3", "PRKtype"), c.lineKey2Ini);
}

// With sequence 0 Ann takes line key 2 and the other two go on to expansion keys 0 and 1. With
// sequence 1 the expansion keys 0 to 2 take all three, so line key 2 keeps its 0/-1 from the file
// and its ini entry is never made.
INSTANTIATE_TEST_SUITE_P(
    Sequence, ModuleOrder,
    ::testing::Values(OrderCase{"LineKeysFirst",
                                0,
                                {"39:3001:Ann:0:2", "39:3002:Ben:0:1", "39:3003:Cid:0:0", "0:"},
                                {"15/0", "15/1", "39/0"},
                                {"39/0", "39/0", "0/-", "0/-"},
                                "39"},
                      OrderCase{"ExpansionFirst",
                                1,
                                {"0:", "39:3001:Ann:0:2", "39:3002:Ben:0:1", "39:3003:Cid:0:0"},
                                {"15/0", "15/1", "0/-1"},
                                {"39/0", "39/0", "39/0", "0/-"},
                                "-"}),
    [](const ::testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

TEST_F(AutoBLFList, TheExtensionAndTheLineReachTheKey) {
    WriteStandardKeys();
    Notify(1, true, {{"Ann", "3001", 2, "*7"}});
    // Looked up after the list is placed, because the key loaded as N/A is no monitoring key and
    // the cast would give null.
    CProkeyBLFBase* key = dynamic_cast<CProkeyBLFBase*>(Key(0, 2));
    ASSERT_NE(key, nullptr);
    EXPECT_STREQ(static_cast<const char*>(key->GetExtension()), "*7");
    EXPECT_EQ(key->GetLineID(), 1);
    EXPECT_EQ(Items(PROKEY_LINE_FILE)[2], "39/1");
    EXPECT_EQ(Ini(PROKEY_KORDEL_INI, "memory3", "Line"), "1");
}

TEST_F(AutoBLFList, AnUnchangedListIsLoggedAndNotSaved) {
    WriteStandardKeys();
    Notify(0, true, {{"Ann", "3001", 2, ""}, {"Ben", "3002", 1, ""}});
    // Taken after the first placement, so that only a save made by the repeated list can change
    // them.
    const ino_t line = Inode(PROKEY_LINE_FILE);
    const ino_t exp = Inode(PROKEY_EXP0_FILE);
    const std::string before = ReadFile(PROKEY_EXP0_FILE);
    // The same states again, as a partial update.
    Notify(0, false, {{"Ann", "3001", 2, ""}, {"Ben", "3002", 1, ""}});
    // Exactly one: placing the members the first time must not log nochange, only the repeat does.
    EXPECT_EQ(LogCount("BlfList:[3001] nochange"), 1);
    EXPECT_EQ(LogCount("BlfList:[3002] nochange"), 1);
    EXPECT_EQ(Inode(PROKEY_LINE_FILE), line);
    EXPECT_EQ(Inode(PROKEY_EXP0_FILE), exp);
    EXPECT_EQ(ReadFile(PROKEY_EXP0_FILE), before);
    // A changed state replaces the key, and its file is written.
    Notify(0, false, {{"Ben", "3002", 2, ""}});
    // Ann took line key 2, so Ben sits on expansion key 0 and only the expansion file gets a new
    // inode.
    EXPECT_EQ(Shown(38, 0, 0), "39:3002:Ben:0:2");
    EXPECT_NE(Inode(PROKEY_EXP0_FILE), exp);
    EXPECT_EQ(Inode(PROKEY_LINE_FILE), line) << "Ann is unchanged";
}

TEST_F(AutoBLFList, AnUnchangedCompleteListRewritesNothing) {
    WriteStandardKeys();
    CBLFListParse parse;
    Fill(parse, true, {{"Ann", "3001", 2, ""}, {"Ben", "3002", 1, ""}});
    // Goes through the manager's own entry point instead of Notify, so the manager has to do the
    // reset and the placement itself.
    Manager()->UpDateBlfListRemoteStatus(0, &parse);
    ASSERT_EQ(Shown(38, 0, 0), "39:3002:Ben:0:1");
    const ino_t line = Inode(PROKEY_LINE_FILE);
    const ino_t exp = Inode(PROKEY_EXP0_FILE);
    const ino_t ini = Inode(PROKEY_FLANK1_INI);
    // A complete list can reset all keys first. With the same members that must not happen, or
    // both key files and the mirror would be rewritten with equal content; the three inodes show
    // it.
    Manager()->UpDateBlfListRemoteStatus(0, &parse);
    EXPECT_EQ(LogCount("BlfList:[3001] nochange"), 1);
    EXPECT_EQ(LogCount("BlfList:[3002] nochange"), 1);
    EXPECT_EQ(Inode(PROKEY_LINE_FILE), line);
    EXPECT_EQ(Inode(PROKEY_EXP0_FILE), exp);
    EXPECT_EQ(Inode(PROKEY_FLANK1_INI), ini);
    // One member fewer: the reset comes first, then Ben takes line key 2.
    Fill(parse, true, {{"Ben", "3002", 1, ""}});
    // Ann's line key 2 is reset to N/A and is then the first free key, so Ben moves there from
    // expansion key 0.
    Manager()->UpDateBlfListRemoteStatus(0, &parse);
    EXPECT_EQ(Items(PROKEY_LINE_FILE)[2], "39/0");
    // A reset expansion key gets the line i + 1, here 0 + 1.
    EXPECT_EQ(Items(PROKEY_EXP0_FILE)[0], "0/1");
    EXPECT_EQ(Shown(0, 2), "39:3002:Ben:0:1");
    // A changed state in a complete list is written as well.
    Fill(parse, true, {{"Ben", "3002", 2, ""}});
    // Read again because the move of Ben has already replaced the file once.
    const ino_t before = Inode(PROKEY_LINE_FILE);
    Manager()->UpDateBlfListRemoteStatus(0, &parse);
    EXPECT_EQ(Shown(0, 2), "39:3002:Ben:0:2");
    EXPECT_NE(Inode(PROKEY_LINE_FILE), before);
}

TEST_F(AutoBLFList, APartialListRefreshesKnownMembersOnly) {
    WriteStandardKeys();
    // Both members start in state 3, so a state of 2 afterwards must come from the partial list.
    Notify(0, true, {{"Ann", "3001", 3, ""}, {"Ben", "3002", 3, ""}});
    CBLFListParse parse;
    // Two entries of one member (two calls): the strongest state wins.
    Fill(parse, false,
         {{"Ben", "3002", 1, "*9"}, {"Ben", "3002", 2, "*9"}, {"Xav", "3999", 2, ""}});
    parse.GetInfo(0)->remote_display = "Carl";
    // Called on the list directly, which changes the members held but leaves the keys alone until
    // UpdateBlfListProkey below.
    List()->AutoSetBLFList(0, &parse);
    // An output of GetBlfListInfo; -1 is no valid line, so a call that fails to set it shows up.
    int line = -1;
    BLF_DATE* ben = List()->GetBlfListInfo(1, line);
    ASSERT_NE(ben, nullptr);
    EXPECT_EQ(line, 0);
    // Of the entries 1 and 2 the 2 is kept. The 3 held before does not compete with them, it is
    // simply replaced.
    EXPECT_EQ(ben->status, 2);
    EXPECT_STREQ(static_cast<const char*>(ben->extension), "*9");
    EXPECT_EQ(List()->GetBlfListInfo(2, line), nullptr) << "an unknown number is ignored";
    std::string xav = "3999";
    EXPECT_FALSE(List()->IsNumberExist(xav, 0));
    // Only this step carries the new state to Ben's key, which is expansion key 0 because Ann
    // holds line key 2.
    List()->UpdateBlfListProkey(0);
    EXPECT_EQ(Shown(38, 0, 0), "39:3002:Ben:0:2");
}

// Tests the held members alone, without any key. GetBlfListInfo counts through all lines in
// ascending order, so an index shifts when a lower line gains or loses members.
TEST_F(AutoBLFList, ACompleteListKeepsEachNumberOnceInOrder) {
    CBLFListParse parse;
    Fill(parse, true, {{"Ann", "3001", 0, ""}, {"Ann2", "3001", 2, ""}, {"Ben", "3002", 1, ""}});
    List()->AutoSetBLFList(3, &parse);
    int line = -1;
    ASSERT_NE(List()->GetBlfListInfo(0, line), nullptr);
    EXPECT_EQ(line, 3);
    // Number 3001 comes twice and the first entry wins, so Ann2 is dropped and Ben moves up to
    // index 1.
    EXPECT_STREQ(static_cast<const char*>(List()->GetBlfListInfo(0, line)->name), "Ann");
    EXPECT_STREQ(static_cast<const char*>(List()->GetBlfListInfo(1, line)->name), "Ben");
    EXPECT_EQ(List()->GetBlfListInfo(2, line), nullptr);
    // Members of line 3 follow those of line 1.
    Fill(parse, true, {{"Dan", "4001", 0, ""}});
    List()->AutoSetBLFList(1, &parse);
    EXPECT_STREQ(static_cast<const char*>(List()->GetBlfListInfo(0, line)->name), "Dan");
    EXPECT_EQ(line, 1);
    // A line of 18 and the others outside 0..17 are ignored.
    List()->AutoSetBLFList(18, &parse);
    List()->AutoSetBLFList(-1, &parse);
    List()->Clear(18);
    // Three members are held, at 0 to 2, so a member at index 3 would mean that one of the lists
    // out of range was taken.
    EXPECT_EQ(List()->GetBlfListInfo(3, line), nullptr);
    List()->Clear(3);
    EXPECT_EQ(List()->GetBlfListInfo(1, line), nullptr);
    // With the feature off nothing is handed out or taken.
    ASSERT_TRUE(configParser_SetConfigInt("AutoBlfListEnable", 0));
    // Dan is still stored; the lookup answers null only because the feature is off.
    EXPECT_EQ(List()->GetBlfListInfo(0, line), nullptr);
    List()->AutoSetBLFList(5, &parse);
    ASSERT_TRUE(configParser_SetConfigInt("AutoBlfListEnable", 1));
    EXPECT_EQ(List()->GetBlfListInfo(1, line), nullptr);
}

TEST_F(AutoBLFList, AShorterCompleteListResetsThenPlacesAgain) {
    // Two account slots put line keys 0 and 1 below the limit and key 2 beyond it, so that the
    // reset treats them differently.
    acctest::setAccountSlots(2);
    WriteKeys(PROKEY_LINE_FILE, {"<item type=\"0\"/>", "<item type=\"0\"/>", "<item type=\"0\"/>"});
    WriteKeys(PROKEY_EXP0_FILE, {"<item type=\"0\"/>", "<item type=\"0\"/>"});
    prokey_double::setEXP(PMT_EXP_38, 1);
    // Has to follow the key files and the expansion setting, since it loads the modules from them.
    Manager()->InitModuleKeys();
    // Five members fill the three line keys and the two expansion keys exactly.
    Notify(1, true,
           {{"A", "1", 0, ""},
            {"B", "2", 0, ""},
            {"C", "3", 0, ""},
            {"D", "4", 0, ""},
            {"E", "5", 0, ""}});
    EXPECT_EQ(Items(PROKEY_LINE_FILE), (std::vector<std::string>{"39/1", "39/1", "39/1"}));
    EXPECT_EQ(Items(PROKEY_EXP0_FILE), (std::vector<std::string>{"39/1", "39/1"}));
    // Two members left: line keys below the two accounts go back to their own
    // lines (usable, so no longer free), key 2 and the expansion keys become
    // N/A and take the members again.
    Notify(1, true, {{"A", "1", 0, ""}, {"B", "2", 2, ""}});
    EXPECT_EQ(Items(PROKEY_LINE_FILE), (std::vector<std::string>{"15/0", "15/1", "39/1"}));
    // Both expansion keys were reset to N/A with line i + 1. The first was taken again by B, the
    // second keeps 1 + 1 = 2.
    EXPECT_EQ(Items(PROKEY_EXP0_FILE), (std::vector<std::string>{"39/1", "0/2"}));
    EXPECT_EQ(Shown(0, 0), "15:");
    // A held line key 0 before; that key is now a line key, so A lands on key 2.
    EXPECT_EQ(Shown(0, 2), "39:1:A:1:0");
    EXPECT_EQ(Shown(38, 0, 0), "39:2:B:1:2");
    EXPECT_EQ(Shown(38, 1, 0), "0:");
    EXPECT_EQ(Ini(PROKEY_KORDEL_INI, "memory1", "PRKtype"), "15");
    EXPECT_EQ(Ini(PROKEY_KORDEL_INI, "memory1", "Line"), "0");
    EXPECT_EQ(Ini(PROKEY_FLANK1_INI, "Key1", "PRKtype"), "0");
    // The mirror does not copy the file's line here: the file has 2 for this key, the ini gets -1.
    EXPECT_EQ(Ini(PROKEY_FLANK1_INI, "Key1", "Line"), "-1") << "the record has no line";
}

TEST_F(AutoBLFList, SwitchingTheFeatureOffResetsEveryBLFListKey) {
    // Key 1 is the only N/A key. Keys 2 to 7 are BLF-list keys set by hand, on both sides of the
    // limit of six account slots.
    WriteKeys(PROKEY_LINE_FILE,
              {"<item type=\"15\"><itemdata line=\"0\"/></item>", "<item type=\"0\"/>",
               "<item type=\"39\"><itemdata line=\"1\" value=\"2001\" label=\"Mine\"/></item>",
               "<item type=\"39\"><itemdata line=\"0\" value=\"2002\" label=\"Also\"/></item>",
               "<item type=\"39\"><itemdata line=\"1\" value=\"2003\"/></item>",
               "<item type=\"39\"><itemdata line=\"1\" value=\"2004\"/></item>",
               "<item type=\"39\"><itemdata line=\"1\" value=\"2005\"/></item>",
               "<item type=\"39\"><itemdata line=\"1\" value=\"2006\"/></item>"});
    WriteKeys(PROKEY_EXP0_FILE, {"<item type=\"16\"><itemdata value=\"5\"/></item>",
                                 "<item type=\"39\"><itemdata line=\"0\" value=\"7\"/></item>"});
    WriteKeys("/config/data/memkey.xml",
              {"<item type=\"39\"><itemdata line=\"0\" value=\"8\"/></item>"});
    prokey_double::setEXP(PMT_EXP_38, 1);
    Manager()->InitModuleKeys();
    // The memory keys are loaded by a call of their own, so that the reset has a third module to
    // work on.
    Manager()->RefeshProkeyCache(PMT_MEMORY_KEY, -1);
    // Ann goes to line key 1, the free one, which makes it a BLF-list key that the reset must
    // catch too.
    Notify(0, true, {{"Ann", "3001", 2, ""}});
    // The new value is stored before the message is sent, so the handler already finds the feature
    // off.
    ASSERT_TRUE(configParser_SetConfigInt("AutoBlfListEnable", 0));
    ORL_MsgQueueHelper::msgObject change(BROAD_MSG_CONFIG_CHANGE, ST_AUTO_BLF_LIST, 0);
    EXPECT_TRUE(Manager()->OnConfigChange(change));
    // Six account slots: line keys below 6 become line keys of their index,
    // the others N/A on line -1; expansion and memory keys N/A with line i + 1.
    EXPECT_EQ(Items(PROKEY_LINE_FILE), (std::vector<std::string>{"15/0", "15/1", "15/2", "15/3",
                                                                 "15/4", "15/5", "0/-1", "0/-1"}))
        << "Ann's key 1 as well";
    // The type 16 key is left as it was; its itemdata has no line, hence "16/". Expansion key 1
    // gets 1 + 1 = 2.
    EXPECT_EQ(Items(PROKEY_EXP0_FILE), (std::vector<std::string>{"16/", "0/2"}));
    EXPECT_EQ(Items("/config/data/memkey.xml"), (std::vector<std::string>{"0/1"}));
    EXPECT_EQ(ReadFile(PROKEY_LINE_FILE).find("Mine"), std::string::npos)
        << "value and label emptied";
    EXPECT_EQ(Shown(0, 1), "15:") << "nothing placed";
    EXPECT_EQ(Shown(0, 2), "15:");
    EXPECT_EQ(Shown(0, 6), "0:");
    EXPECT_EQ(Shown(38, 1, 0), "0:");
    EXPECT_EQ(Shown(1, 0), "0:");
    EXPECT_EQ(Ini(PROKEY_KORDEL_INI, "memory3", "PRKtype"), "15");
    EXPECT_EQ(Ini(PROKEY_KORDEL_INI, "memory7", "PRKtype"), "0");
    EXPECT_EQ(Ini(PROKEY_FLANK1_INI, "Key1", "PRKtype"), "0");
    // A key that was not reset is mirrored with its own type, along with the rest of its module.
    EXPECT_EQ(Ini(PROKEY_FLANK1_INI, "Key0", "PRKtype"), "16");
}

TEST_F(AutoBLFList, SwitchingTheFeatureOnResetsThenPlacesTheMembersHeld) {
    WriteKeys(PROKEY_LINE_FILE, {"<item type=\"0\"/>",
                                 "<item type=\"39\"><itemdata line=\"1\" value=\"2001\"/></item>"});
    Manager()->InitModuleKeys();
    CBLFListParse parse;
    Fill(parse, true, {{"Ann", "3001", 1, ""}});
    // Stores the member without placing it, so key 0 is still free when the message arrives.
    List()->AutoSetBLFList(0, &parse);
    ORL_MsgQueueHelper::msgObject change(BROAD_MSG_CONFIG_CHANGE, ST_AUTO_BLF_LIST, 0);
    EXPECT_TRUE(Manager()->OnConfigChange(change));
    // Key 1, set by hand, is reset to a line key of its index. Key 0 was N/A, is not touched by
    // the reset and then takes Ann.
    EXPECT_EQ(Items(PROKEY_LINE_FILE), (std::vector<std::string>{"39/0", "15/1"}));
    EXPECT_EQ(Shown(0, 0), "39:3001:Ann:0:1");
}

TEST_F(AutoBLFList, WithTheFeatureOffOnlyAForcedResetRuns) {
    WriteKeys(PROKEY_LINE_FILE, {"<item type=\"39\"><itemdata line=\"0\" value=\"2001\"/></item>"});
    Manager()->InitModuleKeys();
    ASSERT_TRUE(configParser_SetConfigInt("AutoBlfListEnable", 0));
    const ino_t before = Inode(PROKEY_LINE_FILE);
    // With argument 0 the reset obeys the switch, with argument 1 it runs regardless. Placing does
    // not run here even with argument 1.
    List()->UnboundBLFlist(0);
    List()->UpdateBlfListProkey(1);
    EXPECT_EQ(Inode(PROKEY_LINE_FILE), before);
    EXPECT_EQ(Shown(0, 0), "39:2001::0:3");
    List()->UnboundBLFlist(1);
    EXPECT_EQ(Items(PROKEY_LINE_FILE), (std::vector<std::string>{"15/0"}));
}

// Seven keys are written because index 6 is the first beyond the six account slots, where a reset
// gives N/A on line -1 and not a line key.
TEST_F(AutoBLFList, StartUpResetsTheKeysOfTheFeature) {
    WriteKeys(PROKEY_LINE_FILE, {"<item type=\"0\"/>", "<item type=\"0\"/>", "<item type=\"0\"/>",
                                 "<item type=\"0\"/>", "<item type=\"0\"/>", "<item type=\"0\"/>",
                                 "<item type=\"39\"><itemdata line=\"0\" value=\"2001\"/></item>"});
    Manager()->InitModuleKeys();
    // Runs after the modules are loaded, since it resets keys that are already there.
    AutoBLFList_Init();
    EXPECT_EQ(Items(PROKEY_LINE_FILE).back(), "0/-1");
    EXPECT_EQ(Shown(0, 6), "0:");
}

struct BadFileCase {
    const char* name;
    const char* content;  // null: no file
};
void PrintTo(const BadFileCase& c, std::ostream* os) { *os << c.name; }

class BadKeyFile : public AutoBLFList, public ::testing::WithParamInterface<BadFileCase> {};

// The module is loaded from a good file, which is then removed or overwritten. Placing and a
// forced reset both have to give up without changing the keys in memory.
TEST_P(BadKeyFile, LeavesTheModuleAsItWasAndLetsTheLockGo) {
    WriteKeys(PROKEY_LINE_FILE, {"<item type=\"0\"/>", "<item type=\"39\"/>"});
    Manager()->InitModuleKeys();
    if (GetParam().content == nullptr) {
        ASSERT_EQ(unlink(m_root.real(PROKEY_LINE_FILE).c_str()), 0);
    } else {
        ASSERT_TRUE(m_root.writeFile(PROKEY_LINE_FILE, GetParam().content));
    }
    Notify(0, true, {{"Ann", "3001", 2, ""}});
    List()->UnboundBLFlist(1);
    EXPECT_EQ(Shown(0, 0), "0:");
    EXPECT_EQ(Shown(0, 1), "39:::0:3");
    // No entry at all, so the mirror was not written from the failed attempts either.
    EXPECT_EQ(Ini(PROKEY_KORDEL_INI, "memory1", "PRKtype"), "-");
    // A second object on the same named lock. TryLock would fail if an early exit had kept the
    // lock.
    ORL_BaseHelper::chMutex other("ProkeyFile");
    EXPECT_TRUE(other.TryLock());
    other.Unlock();
    // A file that cannot be read must not schedule another attempt.
    EXPECT_FALSE(List()->IsRetryPending());
}

INSTANTIATE_TEST_SUITE_P(Files, BadKeyFile,
                         ::testing::Values(BadFileCase{"Missing", nullptr},
                                           BadFileCase{"Empty", ""},
                                           BadFileCase{"NotXml", "\x01\x02 not a key file"}),
                         [](const ::testing::TestParamInfo<BadFileCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(AutoBLFList, TheMirrorWritesAModuleOnceAndKeepsTheRestOfTheFile) {
    // The memory1 section already agrees with line key 0, while memory2 and memory3 are missing
    // and have to be added.
    ASSERT_TRUE(m_root.writeFile(PROKEY_KORDEL_INI,
                                 "; kept\n[other]\nx=1\n[memory1]\nPRKtype=15\nValue=0\nLine=0\n"));
    WriteStandardKeys();
    Manager()->CopyXMLConfigToINI(PMT_LINE_KEY, -1);
    const std::string text = ReadFile(PROKEY_KORDEL_INI);
    EXPECT_NE(text.find("; kept"), std::string::npos);
    EXPECT_EQ(Ini(PROKEY_KORDEL_INI, "other", "x"), "1");
    EXPECT_EQ(Ini(PROKEY_KORDEL_INI, "memory2", "Line"), "1");
    EXPECT_EQ(Ini(PROKEY_KORDEL_INI, "memory3", "PRKtype"), "0");
    // Nothing changed: the file is not written again.
    const ino_t before = Inode(PROKEY_KORDEL_INI);
    Manager()->CopyXMLConfigToINI(PMT_LINE_KEY, -1);
    EXPECT_EQ(Inode(PROKEY_KORDEL_INI), before);
    // Three members on expansion keys: only that module's file changes.
    ASSERT_TRUE(configParser_SetConfigInt("AutoBlfListSequenceType", 1));
    // Sequence 1 puts the three members on expansion keys 0 to 2, so Key2 is the last one used and
    // Key3 stays N/A.
    Notify(0, true, {{"A", "1", 0, ""}, {"B", "2", 0, ""}, {"C", "3", 0, ""}});
    EXPECT_EQ(Ini(PROKEY_FLANK1_INI, "Key2", "PRKtype"), "39");
    EXPECT_EQ(Ini(PROKEY_FLANK1_INI, "Key3", "PRKtype"), "0");
    EXPECT_EQ(Inode(PROKEY_KORDEL_INI), before) << "the line keys did not change";
}

TEST_F(AutoBLFList, SetAttributeAppendsOrReplaces) {
    pugi::xml_document doc;
    pugi::xml_node node = doc.append_child("itemdata");
    EXPECT_TRUE(CAutoBLFList::SetAttribute(node, "line", "3"));
    EXPECT_TRUE(CAutoBLFList::SetAttribute(node, "line", "4"));
    // pugixml returns the first attribute of a name, so a second "line" that was merely appended
    // would still read 3 here.
    EXPECT_STREQ(node.attribute("line").value(), "4");
    EXPECT_FALSE(CAutoBLFList::SetAttribute(node, nullptr, "1"));
    EXPECT_FALSE(CAutoBLFList::SetAttribute(node, "value", nullptr));
    // An attribute that does not exist converts to false: the refused call must not leave an empty
    // one behind.
    EXPECT_FALSE(node.attribute("value"));
}

TEST_F(AutoBLFList, TheFlagsOfTheManager) {
    EXPECT_EQ(AutoBLFList_IsNeedUpdate(), 0);
    AutoBLFList_SetUpdateLaterFlag(1);
    EXPECT_EQ(AutoBLFList_IsNeedUpdate(), 1);
    EXPECT_TRUE(prokey_IsNeedUpdateBlfList());
    // Read while the update flag is set, which shows that the two flags are kept apart.
    EXPECT_EQ(List()->IsNeedUnbound(), 0);
    List()->SetUnboundLaterFlag(1);
    EXPECT_EQ(List()->IsNeedUnbound(), 1);
}

}  // namespace
