// Key objects of a module: the factory with registered classes, rebuilding
// a key, reloading one from the file, presses and the long-press timer.
#include "ProkeyFactory.h"
#include "ProkeyNA.h"
#include "ProkeyTestBase.h"
#include "TestKeys.h"

namespace {

const char* const kLineKeys = "/config/data/linekey.xml";
const char* const kExpKeys = "/config/data/expkey1.xml";

// The modules are built directly, without the manager, so each test passes the type, index and
// file itself. The registration is a member so that the test classes are known to the factory
// before a module loads and stay known until the test ends.
class ModuleKeys : public ProkeyTestBase {
protected:
    CTestKeyRegistration m_classes;
};

TEST_F(ModuleKeys, TheFactoryBuildsTheRegisteredClassAndInitialisesIt) {
    // Four cases by position: a registered class, a type that is always not available, a type
    // whose class is taken away below, and a type that gets no key at all.
    WriteKeys(kExpKeys, {"<item type=\"16\"><itemdata value=\"2001\" line=\"2\" label=\"Bob\" "
                         "extension=\"*97\"/></item>",
                         "<item type=\"19\"/>", "<item type=\"42\"/>", "<item type=\"65\"/>"});
    CProkeyModule module(PMT_EXP_39, 1);
    // Type 42 stands for a type whose class nobody registered.
    const ProkeyCreateFunc acd = CProkeyFactory::GetInstance().Register(42, nullptr);
    module.LoadFromFile(kExpKeys);
    // Register returns the function it replaces, which is put back here. The factory is shared, so
    // type 42 would otherwise stay without a class for later tests. The keys were already built
    // during the load, so key 2 is not affected.
    CProkeyFactory::GetInstance().Register(42, acd);
    // With false, GetProkey only looks up an existing object, so a result here proves that loading
    // built it.
    CTestBLFKey* blf = dynamic_cast<CTestBLFKey*>(module.GetProkey(0, false));
    ASSERT_NE(blf, nullptr);
    EXPECT_EQ(blf->GetKeyInfo(), static_cast<int>(PROKEYINFO(39, 0, 1)));
    EXPECT_EQ(blf->GetMouleType(), PMT_EXP_39);
    EXPECT_EQ(blf->GetEXPModuleIndex(), 1);
    EXPECT_STREQ(static_cast<const char*>(blf->GetValue()), "2001");
    EXPECT_STREQ(static_cast<const char*>(blf->GetLabel()), "Bob");
    EXPECT_STREQ(static_cast<const char*>(blf->GetExtension()), "*97");
    EXPECT_EQ(blf->GetLineID(), 2);
    EXPECT_EQ(blf->GetRealAccount(), 2);
    EXPECT_EQ(blf->GetRemoteStatus(), 3);
    EXPECT_EQ(blf->GetModule(), &module);
    // Initialising a key leaves its LED off.
    std::vector<keyuitest::Call> off = keyuitest::calls("TurnOffLight");
    ASSERT_FALSE(off.empty());
    EXPECT_EQ(off[0].keyIndex, 0);
    EXPECT_EQ(off[0].expIndex, 1);
    // Type 19 is the not-available key even with a class registered for it.
    CProkey* hold = module.GetProkey(1, false);
    ASSERT_NE(hold, nullptr);
    EXPECT_NE(dynamic_cast<CProkeyNA*>(hold), nullptr);
    // A type whose class is not registered is the not-available key too.
    EXPECT_NE(dynamic_cast<CProkeyNA*>(module.GetProkey(2, false)), nullptr);
    // Type 65 gives no object, not even the not-available key, so callers have to expect null for
    // a stored item.
    EXPECT_EQ(module.GetProkey(3, false), nullptr);
    module.Clear();
}

TEST_F(ModuleKeys, GetProkeyBuildsOnlyWhenAskedAndOnlyForStoredRecords) {
    WriteKeys(kLineKeys, {"<item type=\"13\"/>", "<item type=\"13\"/>"});
    CProkeyModule module(PMT_LINE_KEY, -1);
    module.LoadFromFile(kLineKeys);
    // This removes the object but keeps the stored record, which is why the key can be built again
    // from it below.
    module.DestoryProkey(1);
    EXPECT_EQ(module.GetProkey(1, false), nullptr);
    CProkey* key = module.GetProkey(1, true);
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->GetProkeyID(), 1);
    EXPECT_EQ(module.GetProkey(1, true), key) << "one object per index";
    // Asking for a build doesn't help at index 2, as the file held two items and there is no
    // record to build from.
    EXPECT_EQ(module.GetProkey(2, true), nullptr);
    EXPECT_EQ(module.GetProkey(2, false), nullptr);
    // A null key is accepted and ignored.
    module.DestoryProkey(static_cast<CProkey*>(nullptr));
    module.Clear();
}

TEST_F(ModuleKeys, ModifyRebuildsTheKeyFromTheNewRecord) {
    WriteKeys(kLineKeys, {"<item type=\"13\"><itemdata value=\"1\"/></item>"});
    CProkeyModule module(PMT_LINE_KEY, -1);
    module.LoadFromFile(kLineKeys);
    ProkeyLogicData record;
    record.eType = PT_BLF;
    record.strValue = "3003";
    // The index and module type in the record are wrong on purpose. The module must replace them
    // with the place named by the key info, as the stored record shows below.
    record.iKeyIndex = 9;
    record.eModuleType = PMT_EXP_40;
    CProkey* key = module.ModifyProkey(PROKEYINFO(0, 0, -1), record);
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->GetProkeyType(), PT_BLF);
    EXPECT_STREQ(static_cast<const char*>(key->GetValue()), "3003");
    ProkeyLogicData stored;
    module.GetProkeyAttrib(0, stored);
    EXPECT_EQ(stored.iKeyIndex, 0);
    EXPECT_EQ(stored.eModuleType, PMT_LINE_KEY);
    // Only an existing record can be changed, so index 4 is refused and logged instead of being
    // added.
    EXPECT_EQ(module.ModifyProkey(PROKEYINFO(0, 4, -1), record), nullptr);
    EXPECT_TRUE(Logged("ModifyProkey prokey EXP:[-1] Key:[4]failed!\n"));
    // No key can be made for type 26. The old key is gone by then, so the index is left without an
    // object.
    record.eType = static_cast<Prokey_Type>(26);
    EXPECT_EQ(module.ModifyProkey(PROKEYINFO(0, 0, -1), record), nullptr);
    EXPECT_EQ(module.GetProkey(0, false), nullptr);
    module.Clear();
}

TEST_F(ModuleKeys, ReloadRereadsOneKeyAndShowsIt) {
    WriteKeys(kLineKeys, {"<item type=\"13\"><itemdata value=\"1\"/></item>",
                          "<item type=\"13\"><itemdata value=\"2\"/></item>"});
    CProkeyModule module(PMT_LINE_KEY, -1);
    // A reload replaces a stored record, so before the first load it has nothing to work on.
    EXPECT_FALSE(module.ReloadProkeyAttrib(0)) << "nothing loaded yet";
    module.LoadFromFile(kLineKeys);
    CProkey* first = module.GetProkey(0, false);
    // The file changes behind the module's back: key 0 gets another type, key 1 becomes a type
    // that needs repair, and a third item appears.
    WriteKeys(kLineKeys,
              {"<item type=\"16\"><itemdata value=\"5005\" line=\"1\" label=\"Ann\"/></item>",
               "<item type=\"6\"><itemdata value=\"9\"/></item>", "<item type=\"13\"/>"});
    // Drops the UI calls made while loading, so that the single refresh counted below comes from
    // the reload.
    keyuitest::clear();
    ASSERT_TRUE(module.ReloadProkeyAttrib(0));
    CProkey* key = module.GetProkey(0, false);
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->GetProkeyType(), PT_BLF);
    EXPECT_STREQ(static_cast<const char*>(key->GetValue()), "5005");
    (void)first;
    std::vector<keyuitest::Call> shown = keyuitest::calls("RefreshProkey");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].record.eType, PT_BLF);
    EXPECT_STREQ(static_cast<const char*>(shown[0].record.strLabel), "Ann");
    // The file says nothing about module, expansion index or key info, so the module has to fill
    // them in before the record goes to the UI.
    EXPECT_EQ(shown[0].record.eModuleType, PMT_LINE_KEY);
    EXPECT_EQ(shown[0].record.iExpIndex, -1);
    EXPECT_EQ(static_cast<int>(shown[0].record.keyInfo), static_cast<int>(PROKEYINFO(0, 0, -1)));
    // A reload repairs the key for itself but does not rewrite the file.
    const std::string file = ReadFile(kLineKeys);
    EXPECT_TRUE(module.ReloadProkeyAttrib(1)) << "redial becomes the N/A key";
    ProkeyLogicData stored;
    module.GetProkeyAttrib(1, stored);
    EXPECT_EQ(stored.eType, PT_NA);
    EXPECT_NE(module.GetProkey(1, false), nullptr) << "the N/A key";
    EXPECT_EQ(ReadFile(kLineKeys), file);
    // The file grew since loading: the new item has no stored record.
    EXPECT_FALSE(module.ReloadProkeyAttrib(2));
    // Index 3 is in neither the file nor the module, and -1 is no index. Both are refused like the
    // item without a record.
    EXPECT_FALSE(module.ReloadProkeyAttrib(3));
    EXPECT_FALSE(module.ReloadProkeyAttrib(-1));
    // Reloading never adds keys, so the count stays at the two that were loaded.
    EXPECT_EQ(module.GetAllProkeyNum(), 2);
    module.Clear();
}

TEST_F(ModuleKeys, PressesReachTheKey) {
    WriteKeys(kLineKeys,
              {"<item type=\"16\"><itemdata value=\"1\"/></item>", "<item type=\"0\"/>"});
    CProkeyModule module(PMT_LINE_KEY, -1);
    module.LoadFromFile(kLineKeys);
    EXPECT_TRUE(module.OnKeyPress(0));
    EXPECT_EQ(dynamic_cast<CTestBLFKey*>(module.GetProkey(0, false))->m_iPresses, 1);
    EXPECT_TRUE(Logged("[Prokey]CProkeyModule::OnKeyPress Type[16] ID[0]\n"));
    EXPECT_TRUE(module.OnKeyPress(1)) << "N/A with no call";
    // The result of a press is the key's own answer: the same not-available key accepts it when
    // idle and refuses it while a session exists.
    talktest::setSessionExist(true);
    EXPECT_FALSE(module.OnKeyPress(1)) << "N/A during a call";
    // There is no key at index 5, so the press has nowhere to go and reports false.
    EXPECT_FALSE(module.OnKeyPress(5));
    module.Clear();
}

TEST_F(ModuleKeys, DestroyingAKeyTurnsItsLedOffAndForgetsItsBinding) {
    WriteKeys(kLineKeys, {"<item type=\"16\"><itemdata value=\"1\"/></item>"});
    CProkeyModule module(PMT_LINE_KEY, -1);
    module.LoadFromFile(kLineKeys);
    // Bindings are known by the address of this base class, which can differ from the address of
    // the key object, hence the cast. It is taken before the key is destroyed and afterwards only
    // compared.
    const void* bound = dynamic_cast<CProkeyBindSession*>(module.GetProkey(0, false));
    // Loading also turns LEDs off, so those calls are dropped to leave just the one from
    // destroying the key.
    keyuitest::clear();
    module.DestoryProkey(0);
    std::vector<keyuitest::Call> calls = keyuitest::calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].fn, "TurnOffLight");
    std::vector<const void*> deleted = talktest::deletedBinds();
    ASSERT_EQ(deleted.size(), 1u);
    EXPECT_EQ(deleted[0], bound);
}

TEST_F(ModuleKeys, LongPressOpensTheConfigurationPageUnlessInACall) {
    WriteKeys(kExpKeys, {"<item type=\"16\"/>", "<item type=\"16\"/>"});
    CProkeyModule module(PMT_EXP_38, 1);
    module.LoadFromFile(kExpKeys);
    // Both rounds use the same module, so the first must leave the flag, the key and the timer
    // fully reset for the second.
    for (bool inCall : {false, true}) {
        talktest::setSessionExist(inCall);
        keyuitest::clear();
        // Sets by hand what a press would leave behind: the key being held, the running flag and
        // the timer itself.
        module.SetLongPressKey(PROKEYINFO(38, 1, 1));
        module.SetEXPLPTimerStatus(true);
        ASSERT_TRUE(timerSetThreadTimer(module.GetLongPressTimerId(), 3000));
        // Stops 1 ms before the timer is due, so it is still alive when OnTimer is called
        // directly. That makes the failing kill below proof that OnTimer stopped it.
        orl::advanceClock(2999);
        EXPECT_TRUE(module.GetEXPLPTimerStatus());
        EXPECT_TRUE(module.OnTimer(module.GetLongPressTimerId()));
        EXPECT_FALSE(module.GetEXPLPTimerStatus());
        EXPECT_FALSE(module.GetLongPressKey().valid());
        EXPECT_FALSE(timerKillThreadTimer(module.GetLongPressTimerId())) << "killed";
        std::vector<keyuitest::Call> page = keyuitest::calls("EnterProkeyConfigPage");
        // A call suppresses only the page. The timer, flag and key are cleared in both rounds.
        if (inCall) {
            EXPECT_TRUE(page.empty());
        } else {
            ASSERT_EQ(page.size(), 1u);
            EXPECT_EQ(page[0].moduleType, 38);
            EXPECT_EQ(page[0].keyIndex, 1);
            EXPECT_EQ(page[0].expIndex, 1);
        }
    }
    module.Clear();
}

TEST_F(ModuleKeys, OtherTimersGoToTheKeysAndStopWithThem) {
    WriteKeys(kLineKeys, {"<item type=\"16\"/>", "<item type=\"16\"/>"});
    CProkeyModule module(PMT_LINE_KEY, -1);
    module.LoadFromFile(kLineKeys);
    CTestBLFKey* key = dynamic_cast<CTestBLFKey*>(module.GetProkey(1, false));
    ASSERT_TRUE(key->SetKeyTimer(&key->m_iPresses, 100));
    // A key's timer id is the address of one of its members, which keeps ids of different keys
    // apart.
    const UINT_PTR id = reinterpret_cast<UINT_PTR>(&key->m_iPresses);
    // No key owns this id, so the module reports the timer as not handled.
    EXPECT_FALSE(module.OnTimer(12345));
    EXPECT_TRUE(module.OnTimer(id));
    EXPECT_FALSE(key->IsKeyTimer(id));
    // The handled timer is no longer the key's, so a new one is needed to see what destroying the
    // key does to it.
    ASSERT_TRUE(key->SetKeyTimer(&key->m_iPresses, 100));
    module.DestoryProkey(1);
    // The id was stored as a number earlier, so it can be used here although the key it came from
    // no longer exists.
    EXPECT_FALSE(timerKillThreadTimer(id)) << "a key's timer stops with the key";
    module.Clear();
}

TEST_F(ModuleKeys, AModuleGoingAwayStopsItsLongPressTimer) {
    // Declared outside the block because the id is needed after the module is gone.
    UINT_PTR id;
    {
        CProkeyModule module(PMT_EXP_38, 0);
        id = module.GetLongPressTimerId();
        module.SetEXPLPTimerStatus(true);
        ASSERT_TRUE(timerSetThreadTimer(id, 3000));
    }
    // Leaving the block destroyed the module. Nothing is left to kill, so its destructor has
    // stopped the timer, which could otherwise go off for a module that no longer exists.
    EXPECT_FALSE(timerKillThreadTimer(id));
}

}  // namespace
