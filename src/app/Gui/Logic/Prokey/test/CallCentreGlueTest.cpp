// The ACD and hoteling messages reach only the keys of their kind (and, for
// a key number, only that place); the session table is inert.
#include "ManagerTestBase.h"
#include "ProkeyAcd.h"
#include "ProkeyFeatureKeys.h"

namespace {

// Items take places in file order: the line keys start at 0 and expansion module 0 at 30. With
// type 42 for ACD and 57 for hoteling, the ACD keys sit at 0, 2, 30 and 31 and the hoteling keys
// at 1 and 32. The expected vectors and light counts below depend on this layout.
class CallCentreGlue : public ManagerTestBase {
protected:
    void SetUp() override {
        ManagerTestBase::SetUp();
        prokey_double::setEXP(PMT_EXP_38, 1);
        WriteKeys("/config/data/linekey.xml", {"<item type=\"42\"/>", "<item type=\"57\"/>",
                                               "<item type=\"42\"/>", "<item type=\"0\"/>"});
        WriteKeys("/config/data/expkey0.xml",
                  {"<item type=\"42\"/>", "<item type=\"42\"/>", "<item type=\"57\"/>"});
        Manager()->InitModuleKeys();
        RegisterAcdMSGHandler();
        // Status 0 is the known start for the tests. The cast result is used unchecked, so the key
        // files above must keep ACD items at these four places.
        for (int place : {0, 2, 30, 31}) Acd(place)->ProcessACDStatus(0, "");
    }
    // Gives null when the place holds a key of another class.
    static CProkeyACD* Acd(int place) {
        return dynamic_cast<CProkeyACD*>(Manager()->GetProkeyInfoByKeyIndex(place));
    }
    // Results come in the order of the places 0, 2, 30, 31, so the last entry belongs to key 1 of
    // module 0.
    static std::vector<int> Statuses() {
        std::vector<int> out;
        for (int place : {0, 2, 30, 31}) out.push_back(Acd(place)->GetACDStatus());
        return out;
    }
};

TEST_F(CallCentreGlue, AKeyNumberTouchesOnlyItsOwnPlace) {
    ASSERT_NE(Acd(31), nullptr) << "expansion module 0, key 1";
    Post(PHONE_MSG_ACD_STATUS, 31, 1);
    EXPECT_EQ(Statuses(), (std::vector<int>{0, 0, 0, 1}));
    EXPECT_TRUE(Logged("TalkLogic: ACD_STATUS 1\n"));
    Post(PHONE_MSG_ACD_STATUS, 1, 2);
    EXPECT_EQ(Statuses(), (std::vector<int>{0, 0, 0, 1})) << "place 1 is a hoteling key";
    // A key number of -1 stands for every ACD key, so all four entries change.
    Post(PHONE_MSG_ACD_STATUS, static_cast<WPARAM>(-1), 2);
    EXPECT_EQ(Statuses(), (std::vector<int>{2, 2, 2, 2}));
}

TEST_F(CallCentreGlue, StatusesOutsideTheRangeChangeNothing) {
    // The tests here use 0 to 3 as accepted statuses; 4, -1 and 7 lie just outside or well outside
    // and must leave the zeros of the set-up.
    Post(PHONE_MSG_ACD_STATUS, static_cast<WPARAM>(-1), 4);
    Post(PHONE_MSG_ACD_STATUS, static_cast<WPARAM>(-1), -1);
    Post(ACD_STATUS_CHANGED, 0, 7);
    EXPECT_EQ(Statuses(), (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(CallCentreGlue, ACallCentreChangeReachesEveryACDKey) {
    // The first parameter is no key number here: with 2 in it, places 0, 30 and 31 still change.
    Post(ACD_STATUS_CHANGED, 2, 3);
    EXPECT_EQ(Statuses(), (std::vector<int>{3, 3, 3, 3}));
}

TEST_F(CallCentreGlue, HotelingLightsFollowTheLogin) {
    // Drops the light calls made while the keys were built, so that the counts below come from the
    // message alone.
    keyuitest::clear();
    Post(HOTELING_STATUS_CHANGED, 0, 1);
    EXPECT_TRUE(Logged("TalkLogic: Hoteling_Status 1\n"));
    EXPECT_EQ(keyuitest::calls("TurnOnLight").size(), 2u) << "the two hoteling keys";
    keyuitest::clear();
    Post(HOTELING_STATUS_CHANGED, 0, 5);
    EXPECT_TRUE(keyuitest::calls("TurnOnLight").empty()) << "anything but 1 is logged out";
    EXPECT_EQ(keyuitest::calls("TurnOffLight").size(), 2u);
}

TEST(KeySystemManager, EveryOperationIsInert) {
    CKeySystemManager* table = CKeySystemManager::GetInstance();
    ASSERT_EQ(table, CKeySystemManager::GetInstance());
    // Both addresses are made up. An operation that dereferenced one would crash, so the test also
    // holds the table to leaving its arguments alone.
    CBaseSession* session = reinterpret_cast<CBaseSession*>(0x10);
    CProkeyLine* key = reinterpret_cast<CProkeyLine*>(0x20);
    EXPECT_EQ(table->AddBinder(session, key, 2), 0);
    EXPECT_EQ(table->GetProkeyBySession(session), nullptr);
    EXPECT_EQ(table->GetSCAIndexBySession(session), 0);
    CKeySystemManager::BindMap::iterator it;
    EXPECT_FALSE(table->FindItemBySession(it, session));
    EXPECT_EQ(table->DeleteBindBySession(session), 0);
}

}  // namespace
