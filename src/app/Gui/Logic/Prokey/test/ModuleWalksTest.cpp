// Events a module passes to its keys: forward and DND lights, line states,
// BLF-list resets and the search for an unbound line key.
#include "ProkeyTestBase.h"
#include "TestKeys.h"

namespace {

const char* const kLineKeys = "/config/data/linekey.xml";

class ModuleWalks : public ProkeyTestBase {
protected:
    void SetUp() override {
        ProkeyTestBase::SetUp();
        WriteKeys(kLineKeys, {"<item type=\"2\"/>", "<item type=\"5\"/>",
                              "<item type=\"15\"><itemdata value=\"0\" line=\"0\"/></item>",
                              "<item type=\"15\"><itemdata value=\"0\" line=\"1\"/></item>",
                              "<item type=\"15\"><itemdata value=\"0\" line=\"-1\"/></item>",
                              "<item type=\"39\"><itemdata value=\"2001\" line=\"1\"/></item>",
                              "<item type=\"39\"><itemdata value=\"2002\" line=\"2\"/></item>",
                              "<item type=\"16\"/>"});
        m_module.LoadFromFile(kLineKeys);
        // Loading may itself touch the lights, so the record of calls starts empty for each test.
        keyuitest::clear();
    }
    void TearDown() override {
        m_module.Clear();
        ProkeyTestBase::TearDown();
    }
    // Null for an index whose key is not a test line key. The tests use it for 2, 3 and 4 only.
    CTestLineKey* Line(int i) { return dynamic_cast<CTestLineKey*>(m_module.GetProkey(i, false)); }
    // The lights lit since the last clear, as "key:colour/flash" or "key:off".
    static std::vector<std::string> Lit() {
        std::vector<std::string> out;
        // A light going on overwrites the last entry, so it relies on a TurnOffLight for the same
        // key just before it. Off and then on with colour 1 and flash 0 leaves the single entry
        // "0:1/0".
        for (const keyuitest::Call& call : keyuitest::calls()) {
            if (call.fn == "TurnOnLight")
                out.back() = std::to_string(call.keyIndex) + ":" + std::to_string(call.colour) +
                             "/" + std::to_string(call.flash);
            else if (call.fn == "TurnOffLight")
                out.push_back(std::to_string(call.keyIndex) + ":off");
        }
        return out;
    }

    // Declared before the module so that it is built first and destroyed last: the test key
    // classes have to be registered when SetUp loads the keys.
    CTestKeyRegistration m_classes;
    CProkeyModule m_module{PMT_LINE_KEY, -1};
};

TEST_F(ModuleWalks, ForwardAndDNDKeysFollowTheDivertLibrary) {
    m_module.UpdateFWDLight();
    m_module.UpdateDNDLight();
    // A refresh with the feature off still makes a light call for the key, which is why both keys
    // appear here.
    EXPECT_EQ(Lit(), (std::vector<std::string>{"0:off", "1:off"}));
    keyuitest::clear();
    SetForwardOn(true);
    SetDndOn(true);
    m_module.UpdateFWDLight();
    m_module.UpdateDNDLight();
    EXPECT_EQ(Lit(), (std::vector<std::string>{"0:1/0", "1:1/0"}));
}

TEST_F(ModuleWalks, TurnLightOffByType) {
    m_module.TurnLightOff(PT_DND);
    EXPECT_EQ(Lit(), (std::vector<std::string>{"1:off"}));
    keyuitest::clear();
    // Type -1 stands for all types, so each of the eight keys is turned off once.
    m_module.TurnLightOff(-1);
    EXPECT_EQ(Lit().size(), 8u);
}

TEST_F(ModuleWalks, LineLabelsFollowTheirAccounts) {
    acctest::AccountSetup one;
    one.id = 1;
    one.state = LS_REGISTER_FAILED;
    acctest::addAccount(one);
    m_module.UpdateLinekeyLable(1);
    EXPECT_TRUE(Line(2)->m_vecOps.empty());
    EXPECT_EQ(Line(3)->m_vecOps, (std::vector<std::string>{"UpdateLineStatus(3)"}));
    m_module.UpdateLinekeyLable(-1);
    EXPECT_TRUE(Line(2)->m_vecOps.empty()) << "account 0 does not exist";
    EXPECT_EQ(Line(3)->m_vecOps.size(), 2u);
    // This walk works the other way round: it reaches key 2, whose account is missing, and adds
    // nothing to key 3.
    m_module.UpdateLinekey(7);
    EXPECT_EQ(Line(2)->m_vecOps, (std::vector<std::string>{"UpdateLineInfo"}));
    EXPECT_EQ(Line(3)->m_vecOps.size(), 2u);
}

TEST_F(ModuleWalks, LineStateChangeUpdatesTheBoundAndUnboundLineKeys) {
    acctest::AccountSetup one;
    one.id = 1;
    acctest::addAccount(one);
    ORL_MsgQueueHelper::msgObject msg(ACCOUNT_STATE_CHANGED, 1, 0);
    EXPECT_TRUE(m_module.OnLineStateChange(msg));
    EXPECT_TRUE(Line(2)->m_vecOps.empty());
    EXPECT_EQ(Line(3)->m_vecOps, (std::vector<std::string>{"UpdateLineStatus(2)"}));
    EXPECT_EQ(Line(4)->m_vecOps, (std::vector<std::string>{"UpdateLineInfo"}));
}

// Keys 5 and 6 differ in their line, 1 and 2, so only the second is reset.
TEST_F(ModuleWalks, BLFListKeysOfOneLineAreReset) {
    m_module.ResetBLFListProkeyByLineId(2);
    EXPECT_EQ(dynamic_cast<CTestBLFListKey*>(m_module.GetProkey(5, false))->m_iResets, 0);
    EXPECT_EQ(dynamic_cast<CTestBLFListKey*>(m_module.GetProkey(6, false))->m_iResets, 1);
}

// Unbound here means that no talk session holds the key, not that it lacks a line. Key 3 is the
// answer for account 1 until a session is bound to it, and then no other key fits.
TEST_F(ModuleWalks, UnboundLineKeyOfAnAccount) {
    acctest::AccountSetup one;
    one.id = 1;
    CAccount* account = acctest::addAccount(one);
    EXPECT_EQ(m_module.GetUnboundLineProkey(nullptr), nullptr);
    EXPECT_EQ(m_module.GetUnboundLineProkey(account), m_module.GetProkey(3, false));
    CSingleSession session;
    talktest::bindProkey(Line(3), &session);
    EXPECT_EQ(m_module.GetUnboundLineProkey(account), nullptr);
}

TEST_F(ModuleWalks, WithoutLineKeyClassesTheWalksFindNoLineKey) {
    // The key objects from SetUp still exist and can still be read through Line(). Only the
    // operations the walks reach them through are gone, so the walks pass them by.
    Prokey_SetLineOps(nullptr);
    Prokey_SetBLFListOps(nullptr);
    acctest::AccountSetup one;
    one.id = 1;
    CAccount* account = acctest::addAccount(one);
    m_module.UpdateLinekeyLable(-1);
    m_module.ResetBLFListProkeyByLineId(2);
    EXPECT_EQ(m_module.GetUnboundLineProkey(account), nullptr);
    EXPECT_TRUE(Line(3)->m_vecOps.empty());
    EXPECT_EQ(dynamic_cast<CTestBLFListKey*>(m_module.GetProkey(6, false))->m_iResets, 0);
}

}  // namespace
