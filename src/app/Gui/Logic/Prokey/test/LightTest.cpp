// The light table and the BLF light rules, each as the calls the key UI
// receives.
#include "ProkeyTestBase.h"
#include "TestKeys.h"

namespace {

// Drives one key with light numbers and remote status bytes and compares the calls the key UI
// records, in their order. The fixture writes a key file with three empty items and the key under
// test as the fourth, then loads it into an expansion module of type PMT_EXP_40 with index 2, so
// the key has index 3. Loading ends by clearing the recorded calls, so a test sees only what its
// own steps cause. Seen turns those calls into short texts and checks on the way that light and
// refresh calls name that key.
const char* const kExpKeys = "/config/data/expkey2.xml";

// A call as compact text: "off" (key LED off), "on c/f" (colour/flash,
// fourth argument 0), "page on c/f/p", "page off", "refresh s" (display status).
std::vector<std::string> Seen() {
    std::vector<std::string> out;
    for (const keyuitest::Call& call : keyuitest::calls()) {
        if (call.fn == "TurnOffLight") {
            // LED calls name the key by its two indexes, page button and refresh calls by the
            // packed id. These are EXPECT checks because GoogleTest's ASSERT macros cannot be used
            // in a function that returns a value.
            EXPECT_EQ(call.keyIndex, 3);
            EXPECT_EQ(call.expIndex, 2);
            out.push_back("off");
        } else if (call.fn == "TurnOnLight") {
            EXPECT_EQ(call.keyIndex, 3);
            EXPECT_EQ(call.expIndex, 2);
            EXPECT_EQ(call.param, 0);
            out.push_back("on " + std::to_string(call.colour) + "/" + std::to_string(call.flash));
        } else if (call.fn == "TurnOnPageBtnLight") {
            EXPECT_EQ(call.keyInfo, static_cast<int>(PROKEYINFO(40, 3, 2)));
            out.push_back("page on " + std::to_string(call.colour) + "/" +
                          std::to_string(call.flash) + "/" + std::to_string(call.param));
        } else if (call.fn == "TurnOffPageBtnLight") {
            EXPECT_EQ(call.keyInfo, static_cast<int>(PROKEYINFO(40, 3, 2)));
            out.push_back("page off");
        } else if (call.fn == "RefreshProkey") {
            EXPECT_EQ(call.keyInfo, static_cast<int>(PROKEYINFO(40, 3, 2)));
            out.push_back("refresh " + std::to_string(call.record.iStatus));
        } else {
            // A call of another kind is listed by its name, so an unexpected one makes the
            // comparison fail instead of passing unseen.
            out.push_back(call.fn);
        }
    }
    return out;
}

class Lights : public ProkeyTestBase {
protected:
    void SetUp() override {
        ProkeyTestBase::SetUp();
        Load("<item type=\"16\"><itemdata value=\"2001\" line=\"0\"/></item>");
    }
    void TearDown() override {
        // The keys go before the base class takes down what they were loaded with.
        m_module.Clear();
        ProkeyTestBase::TearDown();
    }
    void Load(const std::string& fourth) {
        WriteKeys(kExpKeys,
                  {"<item type=\"0\"/>", "<item type=\"0\"/>", "<item type=\"0\"/>", fourth});
        m_module.LoadFromFile(kExpKeys);
        keyuitest::clear();
    }
    // Null when key 3 is of another class, so the tests that load other key types ask the module
    // directly.
    CTestBLFKey* Key() { return dynamic_cast<CTestBLFKey*>(m_module.GetProkey(3, false)); }

    // Declared before the module, so it is constructed first and destroyed last.
    CTestKeyRegistration m_classes;
    CProkeyModule m_module{PMT_EXP_40, 2};
};

struct LightCase {
    int light;
    std::vector<std::string> calls;
};
void PrintTo(const LightCase& c, std::ostream* os) { *os << "light " << c.light; }

// Lights already brings in GoogleTest's Test class, so the parameter comes through
// WithParamInterface; TestWithParam would add a second Test base.
class LightTable : public Lights, public ::testing::WithParamInterface<LightCase> {};

TEST_P(LightTable, LightTurnsTheLedOffThenOn) {
    ASSERT_NE(Key(), nullptr);
    Key()->LightCtrl(GetParam().light, false);
    EXPECT_EQ(Seen(), GetParam().calls);
}

// Lights 1 to 3 are steady. Lights 4 to 15 form three groups of four, one for each colour 0, 1 and
// 2, with the flash value falling from 4 to 1 inside a group: light 9 is the second of the group 8
// to 11, so colour 1 and flash 3. Light 0 and numbers outside the table only turn the LED off.
INSTANTIATE_TEST_SUITE_P(
    Settings, LightTable,
    ::testing::Values(LightCase{0, {"off"}}, LightCase{1, {"off", "on 1/0"}},
                      LightCase{2, {"off", "on 0/0"}}, LightCase{3, {"off", "on 2/0"}},
                      LightCase{4, {"off", "on 0/4"}}, LightCase{5, {"off", "on 0/3"}},
                      LightCase{6, {"off", "on 0/2"}}, LightCase{7, {"off", "on 0/1"}},
                      LightCase{8, {"off", "on 1/4"}}, LightCase{9, {"off", "on 1/3"}},
                      LightCase{10, {"off", "on 1/2"}}, LightCase{11, {"off", "on 1/1"}},
                      LightCase{12, {"off", "on 2/4"}}, LightCase{13, {"off", "on 2/3"}},
                      LightCase{14, {"off", "on 2/2"}}, LightCase{15, {"off", "on 2/1"}},
                      LightCase{16, {"off"}}, LightCase{-1, {"off"}}, LightCase{1000, {"off"}}));

struct BLFCase {
    const char* name;
    // Unsigned so that values such as 0x81 fit without narrowing; the test casts to char for the
    // call.
    unsigned char byte;
    int ledOffInIdle;
    int notifyType;
    std::vector<std::string> calls;
};
void PrintTo(const BLFCase& c, std::ostream* os) { *os << c.name; }

class BLFTable : public Lights, public ::testing::WithParamInterface<BLFCase> {};

TEST_P(BLFTable, RemoteStatusByteLightsTheKey) {
    const BLFCase& c = GetParam();
    ASSERT_TRUE(configParser_SetConfigInt("BLFLedOffInIdle", c.ledOffInIdle));
    ASSERT_TRUE(configParser_SetConfigInt("BLfNotifyType", c.notifyType));
    Key()->UpdateRemoteStatus(static_cast<char>(c.byte));
    EXPECT_EQ(Seen(), c.calls);
    // The top bit is not part of the stored status: 0x81 is kept as 1.
    EXPECT_EQ(Key()->GetRemoteStatus(), c.byte & 0x7F);
}

// The idle light stays off if BLFLedOffInIdle or BLfNotifyType is 1, or if a mode bit 0x40 or 0x20
// is set. For a ringing key 0x40 changes the LED from 0/4 to 1/2 but leaves the page button at
// 0/3/2. Parked does not touch the page button, and 0x05 turns the LED off without a refresh.
INSTANTIATE_TEST_SUITE_P(
    Bytes, BLFTable,
    ::testing::Values(
        BLFCase{"Idle", 0x00, 0, 0, {"off", "on 1/0", "page off", "refresh 0"}},
        BLFCase{"IdleLedOffInIdle", 0x00, 1, 0, {"off", "page off", "refresh 0"}},
        BLFCase{"IdleNotifyType", 0x00, 0, 1, {"off", "page off", "refresh 0"}},
        BLFCase{"IdleMode40", 0x40, 0, 0, {"off", "page off", "refresh 0"}},
        BLFCase{"IdleMode20", 0x20, 0, 0, {"off", "page off", "refresh 0"}},
        BLFCase{"Ringing", 0x01, 0, 0, {"off", "on 0/4", "page on 0/3/2", "refresh 1"}},
        BLFCase{"RingingMode40", 0x41, 0, 0, {"off", "on 1/2", "page on 0/3/2", "refresh 1"}},
        BLFCase{"RingingWithPickup", 0x81, 0, 0, {"off", "on 0/4", "page on 0/3/2", "refresh 1"}},
        BLFCase{"Talking", 0x02, 0, 0, {"off", "on 0/0", "page off", "refresh 2"}},
        BLFCase{"TalkingMode40", 0x42, 0, 0, {"off", "on 1/0", "page off", "refresh 2"}},
        BLFCase{"CallingOut", 0x14, 0, 0, {"off", "on 0/0", "page off", "refresh 2"}},
        BLFCase{"Hold", 0x13, 0, 0, {"off", "on 0/1", "page off", "refresh 4"}},
        BLFCase{"Parked", 0x15, 0, 0, {"off", "on 0/1", "refresh 5"}},
        BLFCase{"NotShown", 0x05, 0, 0, {"off"}}),
    [](const ::testing::TestParamInfo<BLFCase>& info) { return std::string(info.param.name); });

TEST_F(Lights, UnknownAfterAnotherStatusTurnsEverythingOff) {
    // A key starts with status 3, so another status has to come first for the 3 below to count as
    // a change.
    Key()->UpdateRemoteStatus(1);
    keyuitest::clear();
    Key()->UpdateRemoteStatus(3);
    EXPECT_EQ(Seen(), (std::vector<std::string>{"off", "off", "page off", "refresh 3"}));
}

TEST_F(Lights, TheSameByteTwiceChangesNothing) {
    Key()->UpdateRemoteStatus(1);
    keyuitest::clear();
    Key()->UpdateRemoteStatus(1);
    EXPECT_TRUE(Seen().empty());
    // The log line shows that the byte got as far as the comparison with the old status.
    EXPECT_TRUE(Logged("old STATUS = 1, new status = 1\n"));
}

TEST_F(Lights, ABLFListKeyAppliesTheSameByteAgain) {
    Load("<item type=\"39\"><itemdata value=\"2001\" line=\"0\"/></item>");
    Key()->UpdateRemoteStatus(1);
    keyuitest::clear();
    Key()->UpdateRemoteStatus(1);
    // Unchanged: the LED stays, the key UI is refreshed.
    EXPECT_EQ(Seen(), (std::vector<std::string>{"refresh 1"}));
    Key()->UpdateRemoteStatus(0x15);
    keyuitest::clear();
    Key()->UpdateRemoteStatus(0x15);
    // A repeated 0x15 turns the LED on again with no off before it, unlike the repeated 1 above,
    // which leaves the LED alone.
    EXPECT_EQ(Seen(), (std::vector<std::string>{"on 0/1", "refresh 5"}));
}

TEST_F(Lights, AKeyWithoutValueIgnoresEveryRemoteStatus) {
    Load("<item type=\"16\"><itemdata value=\"\" line=\"0\"/></item>");
    for (int byte : {0, 1, 2, 0x15, 0x41}) Key()->UpdateRemoteStatus(static_cast<char>(byte));
    EXPECT_TRUE(Seen().empty());
    // 3 is the starting value, so none of the five bytes was stored.
    EXPECT_EQ(Key()->GetRemoteStatus(), 3);
}

TEST_F(Lights, RemoteStatusBitsAndDisplayStatus) {
    // 0xC1 is the pickup bit 0x80, the mode bit 0x40 and status 1. GetRemoteStatus drops only the
    // pickup bit, which leaves 0x41.
    Key()->UpdateRemoteStatus(static_cast<char>(0xC1));
    EXPECT_EQ(Key()->GetRemoteStatus(), 0x41);
    EXPECT_EQ(Key()->GetRemoteStatusNoMode(), 1);
    EXPECT_EQ(Key()->GetModeOfRemoteStatus(), 0x40);
    EXPECT_EQ(Key()->GetPickupStatus(), 0x80);
    // Values without a display status of their own, such as 5 and -1, map to 3. The result must
    // not be mapped again: 21 gives 5, but 5 gives 3.
    const int ui[][2] = {{0, 0},  {1, 1}, {2, 2}, {20, 2}, {19, 4},
                         {21, 5}, {3, 3}, {5, 3}, {-1, 3}};
    for (const auto& row : ui) EXPECT_EQ(CProkeyBLFBase::MapStatusToUI(row[0]), row[1]) << row[0];
}

TEST_F(Lights, ARefreshCarriesTheStoredRecordAndTheStatus) {
    Key()->UpdateStatus(7);
    std::vector<keyuitest::Call> shown = keyuitest::calls("RefreshProkey");
    ASSERT_EQ(shown.size(), 1u);
    // UpdateStatus passes its number on as it is, without the mapping used for remote bytes.
    EXPECT_EQ(shown[0].record.iStatus, 7);
    EXPECT_EQ(shown[0].record.eType, PT_BLF);
    EXPECT_EQ(shown[0].record.iKeyIndex, 3);
    EXPECT_STREQ(static_cast<const char*>(shown[0].record.strValue), "2001");
    // The item has no label, so the value serves as the label.
    EXPECT_STREQ(static_cast<const char*>(shown[0].record.strLabel), "2001");
    EXPECT_EQ(shown[0].record.eModuleType, PMT_EXP_40);
}

TEST_F(Lights, WhichKeysFollowTheRemoteStatus) {
    struct Row {
        const char* item;
        bool intercomLed;
        bool expected;
    };
    // Type 14 follows the remote status only while IntercomLedEnable is on. Type 15 ignores that
    // setting and follows only as a shared-call line, which is tested after the loop.
    const Row rows[] = {
        {"<item type=\"16\"/>", false, true},  {"<item type=\"39\"/>", false, true},
        {"<item type=\"10\"/>", false, true},  {"<item type=\"13\"/>", false, false},
        {"<item type=\"14\"/>", false, false}, {"<item type=\"14\"/>", true, true},
        {"<item type=\"15\"/>", true, false},
    };
    for (const Row& row : rows) {
        // Written before the key is loaded, so the key sees the row's setting from the start.
        ASSERT_TRUE(configParser_SetConfigInt("IntercomLedEnable", row.intercomLed ? 1 : 0));
        Load(row.item);
        ASSERT_NE(m_module.GetProkey(3, false), nullptr) << row.item;
        EXPECT_EQ(m_module.GetProkey(3, false)->IsStatusCtrlByRemote(), row.expected) << row.item;
    }
    Load("<item type=\"15\"/>");
    dynamic_cast<CTestLineKey*>(m_module.GetProkey(3, false))->m_bBLA = true;
    EXPECT_TRUE(m_module.GetProkey(3, false)->IsStatusCtrlByRemote()) << "a shared-call line key";
}

}  // namespace
