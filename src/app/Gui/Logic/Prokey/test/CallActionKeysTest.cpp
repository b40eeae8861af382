// Transfer, conference, holds, prefix and the DTMF key; the factory's class
// for every key type.
#include <cctype>
#include <map>
#include <typeinfo>

#include "FeatureKeysTestBase.h"
#include "ProkeyFactory.h"
#include "ProkeyNA.h"
#include "device_testing.h"
#include "talk_testing.h"

namespace {

// Gives each test a loaded DTMF key and a focused call in a state where digits may be sent. A test
// then changes one of these conditions.
class DTMFTest : public FeatureKeysTest {
protected:
    void SetUp() override {
        FeatureKeysTest::SetUp();
        devtest::reset();
        // The x is no telephone key and stands between two digits, so the tests can see what
        // happens to a character that cannot be sent.
        Load({Item(11, "value=\"1x2#\" line=\"0\"")});
        m_key = KeyAt<CProkeyCustom>(0);
        ASSERT_NE(m_key, nullptr);
        // State 7 lets the key send its digits; with state 3 the press is refused.
        m_session.m_callInfo.m_iState = 7;
        talktest::setSessionExist(true);
        talktest::setFocusedSession(&m_session);
    }
    void TearDown() override {
        talktest::setSessionExist(false);
        FeatureKeysTest::TearDown();
    }
    // Joins the injected keys into one text in the order they were sent.
    static std::string Keys() {
        std::string out;
        for (const devtest::KeyCall& key : devtest::injectedKeys())
            out += static_cast<char>(key.key);
        return out;
    }
    CProkeyCustom* m_key = nullptr;
    CSingleSession m_session;
};

TEST_F(DTMFTest, DigitsGoOutEvery180MsSkippingOthers) {
    // The expected behaviour below depends on this setting, so the test stops here if it is
    // different.
    ASSERT_EQ(CProkeyCustom::GetCustomStatus(), 2);
    // The press only starts the timer. The first digit follows a full interval later, as the empty
    // text shows.
    EXPECT_TRUE(m_key->OnKeyPress());
    EXPECT_EQ(Keys(), "");
    // One millisecond short of the interval nothing is sent; the next step completes the 180.
    orl::advanceClock(179);
    EXPECT_EQ(Keys(), "");
    orl::advanceClock(1);
    EXPECT_EQ(Keys(), "1");
    // The x uses up no interval of its own: the 2 comes at 360 ms and not at 540.
    orl::advanceClock(180);
    EXPECT_EQ(Keys(), "12");
    orl::advanceClock(180);
    EXPECT_EQ(Keys(), "12#");
    orl::advanceClock(1000);
    EXPECT_EQ(Keys(), "12#");
    // After the last digit the index is back at -1, so the long wait above sent nothing more.
    EXPECT_EQ(m_key->GetDTMFIndex(), -1);
    // Each digit is injected as a press only; no release is recorded.
    for (const devtest::KeyCall& key : devtest::injectedKeys()) EXPECT_TRUE(key.pressed);
}

TEST_F(DTMFTest, ACallChangingStateStopsTheDigits) {
    EXPECT_TRUE(m_key->OnKeyPress());
    orl::advanceClock(180);
    // The call is still there but no longer in the state it had at the press. The next tick sees
    // that and drops the rest, so only the 1 from before went out.
    m_session.m_callInfo.m_iState = 9;
    orl::advanceClock(1000);
    EXPECT_EQ(Keys(), "1");
    EXPECT_EQ(m_key->GetDTMFIndex(), -1);
}

// Two separate reasons to refuse: no session at all, and a session in a state that takes no
// digits. In both cases no timer may be left running, which the long wait confirms.
TEST_F(DTMFTest, NoCallNoDigits) {
    talktest::setSessionExist(false);
    EXPECT_FALSE(m_key->OnKeyPress());
    talktest::setSessionExist(true);
    m_session.m_callInfo.m_iState = 3;
    EXPECT_FALSE(m_key->OnKeyPress());
    orl::advanceClock(1000);
    EXPECT_EQ(Keys(), "");
}

TEST_F(FeatureKeysTest, TransferConferenceAndHolds) {
    // The order here sets the indexes used below: transfer is 0, conference 1, hold 2 and prefix
    // 3.
    Load({Item(3, "value=\"\" line=\"0\""), Item(1, "value=\"600\" line=\"0\""),
          Item(4, "value=\"\" line=\"0\""), Item(40, "value=\"9\" line=\"0\"")});
    // A conference key with a value and no call places a new call.
    EXPECT_TRUE(KeyAt<CProkeyConf>(1)->OnKeyPress());
    const auto callOuts = talktest::callOuts();
    ASSERT_EQ(callOuts.size(), 1u);
    EXPECT_EQ(callOuts[0].number, "600");
    // Without a call, a transfer key that has no number and a hold key have nothing to act on and
    // return false.
    EXPECT_FALSE(KeyAt<CProkeyTransfer>(0)->OnKeyPress());
    EXPECT_FALSE(KeyAt<CProkeyHold>(2)->OnKeyPress());
    talktest::setSessionExist(true);
    CSingleSession session;
    talktest::setFocusedSession(&session);
    EXPECT_TRUE(KeyAt<CProkeyTransfer>(0)->OnKeyPress());
    EXPECT_TRUE(KeyAt<CProkeyHold>(2)->OnKeyPress());
    std::vector<int> actions;
    for (const auto& call : talktest::sessionCalls("ProcessProkeyAction"))
        actions.push_back(call.arg);
    // Transfer hands action 16 to the session and hold 33, in the order of the presses.
    EXPECT_EQ(actions, (std::vector<int>{16, 33}));
    talktest::setSessionExist(false);
    const ProkeyLogicData prefix = Record(KeyAt<CProkeyPrefix>(3));
    // The label is built from a fixed text and the configured value 9.
    EXPECT_EQ(std::string(prefix.strLabel), "Prefix:9");
    EXPECT_EQ(prefix.iLabelType, 7);
}

// Which class the factory builds for every key type number.
TEST(KeyFactoryTable, EveryTypeBuildsItsClass) {
    // Types 0 and 19 both build CProkeyNA. A number missing from this table, such as 6 or 21, is
    // expected to build nothing, so a new key type must be added here as well.
    const std::map<int, std::string> classes = {
        {0, "CProkeyNA"},
        {1, "CProkeyConf"},
        {2, "CProkeyForward"},
        {3, "CProkeyTransfer"},
        {4, "CProkeyHold"},
        {5, "CProkeyDND"},
        {7, "CProkeyCallReturn"},
        {8, "CProkeySMS"},
        {9, "CProkeyPickUp"},
        {10, "CProkeyCallPark"},
        {11, "CProkeyCustom"},
        {12, "CProkeyVoiceMail"},
        {13, "CProkeySpeedDial"},
        {14, "CProkeyIntercom"},
        {15, "CProkeyLine"},
        {16, "CProkeyBLF"},
        {17, "CProkeyURL"},
        {18, "CProkeyGroupListen"},
        {19, "CProkeyNA"},
        {20, "CProkeyPrivateHold"},
        {22, "CProkeyXMLGroup"},
        {23, "CProkeyGroupPickUp"},
        {24, "CProkeyPaging"},
        {25, "CProkeyRecord"},
        {27, "CProkeyXMLBrowser"},
        {34, "CProkeyHotDesking"},
        {35, "CProkeyURLRecord"},
        {38, "CProkeyLDAP"},
        {39, "CProkeyBLFList"},
        {40, "CProkeyPrefix"},
        {41, "CProkeyZero"},
        {42, "CProkeyACD"},
        {45, "CProkeyLocalGroup"},
        {46, "CProkeyBSGroup"},
        {50, "CProkeyKeyGuard"},
        {55, "CProkeyMeetMeConference"},
        {56, "CProkeyRetrievePark"},
        {57, "CProkeyHoteling"},
        {58, "CProkeyACDTrace"},
        {59, "CProkeyDispositionCode"},
        {60, "CProkeyEmergencyEscalation"},
        {61, "CProkeyFavorites"},
    };
    // The loop runs past both ends of the table, from -1 to 66, so the gaps and the numbers
    // outside are checked for null as well.
    for (int type = -1; type <= 66; ++type) {
        CProkey* key = CProkeyFactory::GetInstance().Create(type);
        auto expected = classes.find(type);
        if (expected == classes.end()) {
            EXPECT_EQ(key, nullptr) << "type " << type;
            // Does nothing for the expected null, and frees a key that was built against
            // expectation.
            delete key;
            continue;
        }
        // Must stop the test, as typeid on a dereferenced null pointer throws. For a real key
        // typeid gives the built class and not CProkey. GCC and Clang write its name with the
        // length in front, such as 9CProkeyNA, and the loop below strips the digits. This works
        // only for classes outside a namespace, whose encoded names begin with the length.
        ASSERT_NE(key, nullptr) << "type " << type;
        // The class name without the compiler's length prefix.
        std::string name = typeid(*key).name();
        while (!name.empty() && isdigit(static_cast<unsigned char>(name[0]))) name.erase(0, 1);
        EXPECT_EQ(name, expected->second) << "type " << type;
        delete key;
    }
}

}  // namespace
