// The line key: display status, binding to an account, labels, presses and
// the shared-line lights.
#include "CallKeysTestBase.h"

namespace {

struct StateCase {
    int state;
    bool forwardOn;
    bool dndOn;
    int display;
};

class LineKeyStates : public CallKeysTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(LineKeyStates, MapLineStateFollowsForwardAndDndOfTheKeysLine) {
    const StateCase& c = GetParam();
    // Only line 2 has them: the key reads its own line. Set first, so that
    // the mode switch's key refresh runs before the line and its key exist.
    SetLineForwardAndDnd(2, c.forwardOn, c.dndOn);
    Account(2, c.state);
    Load({Item(15, "value=\"0\" line=\"2\"")});
    CProkeyLine* key = KeyAt<CProkeyLine>(0);
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->MapLineState(c.state), c.display);
    EXPECT_EQ(key->GetStatus(), c.display);
}

// Forward goes before DND: state 2 with both on gives 5, the same as state 5 with forward alone,
// while DND alone gives 6. The last row shows that the switches do not count in every state, as
// state 9 stays at 0 with both on.
INSTANTIATE_TEST_SUITE_P(
    Table, LineKeyStates,
    ::testing::Values(StateCase{5, true, false, 5}, StateCase{2, true, true, 5},
                      StateCase{5, false, true, 6}, StateCase{2, false, false, 2},
                      StateCase{10, false, false, 3}, StateCase{6, false, false, -1},
                      StateCase{-1, false, false, -1}, StateCase{0, false, false, 4},
                      StateCase{8, false, false, 1}, StateCase{3, false, false, 0},
                      StateCase{9, true, true, 0}),
    // Named by their values: the record's padding must not reach the name.
    [](const ::testing::TestParamInfo<StateCase>& info) {
        const StateCase& c = info.param;
        // GoogleTest takes letters, digits and underscores in a test name, so -1 is written as
        // "StateMinus1". The suffixes keep names unique where a state occurs twice: state 5 gives
        // "State5Forward" and "State5Dnd".
        return "State" + (c.state < 0 ? "Minus" + std::to_string(-c.state) : std::to_string(c.state)) +
               (c.forwardOn ? "Forward" : "") + (c.dndOn ? "Dnd" : "");
    });

TEST_F(CallKeysTest, UnknownAccountShowsMinusOneAndABoundSessionShowsThree) {
    Load({Item(15, "value=\"0\" line=\"4\"")});
    CProkeyLine* key = KeyAt<CProkeyLine>(0);
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->GetStatus(), -1);
    Account(4, 2);
    CSingleSession session;
    talktest::bindProkey(key, &session);
    EXPECT_EQ(key->GetStatus(), 3);
}

// One state update must make exactly three UI calls in this order: the record is drawn first, then
// the key's light and the page button's light go off. The count also covers what was recorded
// before the update, so loading must leave no calls behind.
TEST_F(CallKeysTest, StateUpdatesTurnTheLedOffAndShowTheStatusOnly) {
    Account(1, 2);
    Load({Item(15, "value=\"0\" line=\"1\"")});
    CProkeyLine* key = KeyAt<CProkeyLine>(0);
    key->UpdateLineStatus(2);
    const auto calls = keyuitest::calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].fn, "RefreshProkey");
    EXPECT_EQ(calls[0].record.iStatus, 2);
    EXPECT_EQ(calls[1].fn, "TurnOffLight");
    EXPECT_EQ(calls[2].fn, "TurnOffPageBtnLight");
    // A parked shared line keeps its light.
    keyuitest::clear();
    key->SetLightStatus(CN_BLF_STATUS_PARKED, 1);
    key->UpdateLineStatus(2);
    // The park light (7) is drawn with the record and not turned off after.
    std::string lastLight;
    // Keeps just the last on or off call, because the order decides what the user sees: a
    // TurnOffLight after the TurnOnLight would leave a parked line dark.
    for (const keyuitest::Call& call : keyuitest::calls()) {
        if (call.fn == "TurnOnLight" || call.fn == "TurnOffLight") lastLight = call.fn;
    }
    EXPECT_EQ(lastLight, "TurnOnLight");
}

// Line -1 means that the key looks for an account itself. Account 0 exists but is passed over
// because of its state, so the search ends at account 1, and both account getters report that one.
TEST_F(CallKeysTest, LineMinusOneBindsTheFirstUsableAccountWithItsLabel) {
    Account(0, 4);  // disabled: not usable
    Account(1, 2);
    Load({Item(15, "value=\"0\" line=\"-1\"")});
    CProkeyLine* key = KeyAt<CProkeyLine>(0);
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->GetRealBindAccount(), 1);
    EXPECT_EQ(key->GetRealAccount(), 1);
    EXPECT_EQ(std::string(key->GetLabel()), "Acc1");
    // The record keeps the configured line; the label follows the account.
    EXPECT_EQ(Record(key).iLine, -1);
    // An account in state 0 is named by its number.
    CAccount* fresh = Account(1, 0);
    EXPECT_EQ(std::string(key->GetLabelFromAccount(fresh)), "Line 2");
    EXPECT_EQ(std::string(key->GetLabelFromAccount(nullptr)), "Line 1");
}

// No account is added here, so the search for line -1 finds nothing. The key must still be created
// and its record filled, with -1 for both status and line.
TEST_F(CallKeysTest, WithoutUsableAccountTheRecordShowsTheValue) {
    Load({Item(15, "value=\"1\" line=\"-1\"")});
    CProkeyLine* key = KeyAt<CProkeyLine>(0);
    ASSERT_NE(key, nullptr);
    EXPECT_TRUE(Logged("no found account\n"));
    EXPECT_EQ(key->GetRealBindAccount(), -1);
    const ProkeyLogicData record = Record(key);
    EXPECT_EQ(std::string(record.strLabel), "Line 1");
    EXPECT_EQ(record.iStatus, -1);
    EXPECT_EQ(record.iLine, -1);
    EXPECT_EQ(record.iLockType, 1);
}

// Account 0 is in state 0 and gets a numbered label, account 1 is in state 2 and gets its own
// name. The record sent to the UI must carry the same text as GetLabel.
TEST_F(CallKeysTest, LabelsComeFromTheAccount) {
    Account(0, 0);
    Account(1, 2);
    Load({Item(15, "value=\"0\" line=\"0\""), Item(15, "value=\"0\" line=\"1\"")});
    EXPECT_EQ(std::string(KeyAt<CProkeyLine>(0)->GetLabel()), "Line 1");
    EXPECT_EQ(std::string(KeyAt<CProkeyLine>(1)->GetLabel()), "Acc1");
    EXPECT_EQ(std::string(Record(KeyAt<CProkeyLine>(1)).strLabel), "Acc1");
}

// The third argument, 2, makes the account a bridged line. The press is reported as handled
// although no session is called, and the number comes from the account's m_strBLANumber instead of
// the key's value "0".
TEST_F(CallKeysTest, BridgedLineIgnoresPressesAndDialsItsNumber) {
    CAccount* account = Account(1, 2, 2);
    account->m_strBLANumber = "4000";
    Load({Item(15, "value=\"0\" line=\"1\"")});
    CProkeyLine* key = KeyAt<CProkeyLine>(0);
    EXPECT_TRUE(key->OnKeyPress());
    EXPECT_TRUE(talktest::sessionCalls().empty());
    EXPECT_EQ(Number(key), "4000");
}

TEST_F(CallKeysTest, SharedLinePressesFollowTheAppearanceStatus) {
    CAccount* account = Account(1, 2, 1);
    Load({Item(15, "value=\"0\" line=\"1\"")});
    CProkeyLine* key = KeyAt<CProkeyLine>(0);
    // The index travels through the press: the key asks for the first appearance with its own
    // status, 8, gets the 3 set here, and passes that 3 on as the argument of the outgoing call.
    talktest::setSCAFirstIndex(3);
    key->SetLightStatus(static_cast<BLF_STATUS_CODE>(8), 1);
    EXPECT_TRUE(key->OnKeyPress());
    auto sca = talktest::sessionCalls("talkLogic_CallOutBySCALine");
    ASSERT_EQ(sca.size(), 1u);
    EXPECT_EQ(sca[0].target, account);
    EXPECT_EQ(sca[0].arg, 3);
    EXPECT_EQ(talktest::sessionCalls("bsSCA_GetFirstIndexByStatus")[0].arg, 8);
    // Status 14 goes the way of any line key: the dial screen when idle.
    talktest::resetSessions();
    key->SetLightStatus(static_cast<BLF_STATUS_CODE>(14), 1);
    EXPECT_TRUE(key->OnKeyPress());
    // Comparing the whole list also proves that status 14 makes no shared-line call. The reset
    // above has dropped the calls of the first press.
    EXPECT_EQ(SessionNames(), (std::vector<std::string>{"talkLogic_EnterDialUI"}));
}

// The first press has no session bound to the key and calls out as an unbound key. The second has
// a bound session that is not the focused one, so the switch of sessions must come before
// ProcessLineKey.
TEST_F(CallKeysTest, PressesReachTheSessionsAsBound) {
    Account(1, 2);
    Load({Item(15, "value=\"0\" line=\"1\"")});
    CProkeyLine* key = KeyAt<CProkeyLine>(0);
    CSingleSession focused;
    CSingleSession other;
    talktest::setFocusedSession(&focused);
    EXPECT_TRUE(key->OnKeyPress());
    EXPECT_EQ(SessionNames(), (std::vector<std::string>{"CallOutByUnboundProkey", "UpdateWnd"}));
    talktest::resetSessions();
    // The focus is set again after the reset, so the second press does not depend on what the
    // reset keeps.
    talktest::setFocusedSession(&focused);
    talktest::bindProkey(key, &other);
    EXPECT_TRUE(key->OnKeyPress());
    EXPECT_EQ(SessionNames(),
              (std::vector<std::string>{"ProcessBeforeSwitchSession", "CallOutBySwitchProkey",
                                        "ProcessLineKey", "UpdateWnd"}));
}

// Follows a parked shared line from its light to the release of its session. Nothing is cleared
// between SetLightStatus and ProcessSCALight, so the single TurnOnLight covers both calls.
TEST_F(CallKeysTest, SharedLineParkLightAndUnbinding) {
    Account(1, 2, 1);
    Load({Item(15, "value=\"0\" line=\"1\"")});
    CProkeyLine* key = KeyAt<CProkeyLine>(0);
    key->SetLightStatus(CN_BLF_STATUS_PARKED, 1);
    key->ProcessSCALight();
    auto on = keyuitest::calls("TurnOnLight");
    ASSERT_EQ(on.size(), 1u);
    keyuitest::clear();
    key->SetTalkStatus(41);
    key->ProcessUnbindProkey();
    // Unbinding puts the appearance status back to 13 and empties the list of line states, so
    // nothing of the parked call stays with the key.
    EXPECT_EQ(key->GetSCAStatus(), 13);
    EXPECT_EQ(key->GetLineStatusList().size(), 0u);
    // A parked line asks the shared-line library for its lights again.
    EXPECT_EQ(talktest::sessionCalls("bsSCA_UpdateLightInfo").size(), 1u);
}

}  // namespace
