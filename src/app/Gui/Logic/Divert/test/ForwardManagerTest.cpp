/*
 * Exercises call forwarding through CFWDMng, from the stored settings to what leaves the phone. A
 * test stores its settings, calls Init() to load and report them, usually clears the records, then
 * triggers one change by a direct call or a queued message. It then compares sync requests, action
 * URLs, dialled codes and key refreshes, which are separate channels: which of them run depends on
 * where the change came from. In the phone-wide mode one model serves all lines; in the per-line
 * mode each line has its own.
 */
#include "DivertFixture.h"
#include "FWDMng.h"

namespace {

// The forwardingType words of the sync request for always, busy and no answer.
const char* kAll = "forwardImmediate";
const char* kBusy = "forwardBusy";
const char* kNoAns = "forwardNoAns";

class ForwardManagerTest : public DivertFixture {
protected:
    static CFWDMng* Mng() { return CFWDMng::GetInstance(); }

    // Phone-wide always forward on to 8001 with its codes; no answer loads
    // as changed as well (its ring count is read as 0 over the preset -1).
    static void AlwaysOnPhoneWide() {
        configParser_SetConfigInt("AlwaysForwardSwitch", 1);
        configParser_SetConfigString("AlwaysForwardTarget", "8001");
        configParser_SetConfigString("AlwaysForwardOnCode", "*72");
        configParser_SetConfigString("AlwaysForwardOffCode", "*73");
    }

    static std::vector<std::string> Repeat(const std::string& item, int first = 0, int last = 5) {
        std::vector<std::string> out;
        for (int line = first; line <= last; ++line) out.push_back(item);
        return out;
    }

    static std::string Url(int event, int line, const std::string& target,
                           const std::string& seconds = "") {
        const std::string user = "10" + std::to_string(line);
        return std::to_string(event) + ":sip:" + user + "@" + kServer + "|" + user + "|" + kServer +
               "|" + std::to_string(line) + "|" + target + "|" + seconds;
    }
};

TEST_F(ForwardManagerTest, StartUpReportsTheLoadedStateToEveryLineWithoutCodes) {
    AlwaysOnPhoneWide();
    EXPECT_EQ(Mng()->Init(), 1);
    std::vector<std::string> posts;
    // Each line sends all its changed kinds before the next line starts, always ahead of no
    // answer.
    for (int line = 0; line < 6; ++line) {
        const std::string l = std::to_string(line) + ":";
        posts.push_back(l + ForwardBody(kAll, true, "8001"));
        posts.push_back(l + ForwardBody(kNoAns, false, "", 0));
    }
    EXPECT_EQ(SyncPosts(), posts);
    std::vector<std::string> urls;
    // No answer is off and only its ring count changed, so it has a sync request but no action
    // URL.
    for (int line = 0; line < 6; ++line) urls.push_back(Url(20, line, "8001"));
    EXPECT_EQ(ActionUrls(), urls);
    EXPECT_TRUE(CodeDials().empty()) << "codes wait for the lines to register";
    EXPECT_TRUE(HasStatus(4));
    EXPECT_EQ(prokeytest::refreshes(), (std::vector<std::string>{"line 0 status 2", "line 3 status 2",
                                                                  "FWD light on"}))
        << "every line key, then the forward keys";
    EXPECT_EQ(Mng()->GetMode(), 0);
}

TEST_F(ForwardManagerTest, RegistrationChangesDialTheCodesExceptTheFirstTime) {
    AlwaysOnPhoneWide();
    Mng()->Init();
    ClearRecords();
    acctest::changeAccountState(0, LS_REGISTERING);
    orl::pumpUntilIdle();
    EXPECT_TRUE(Logged("Skip FWD code sending on init. LineId[0]\n"));
    EXPECT_TRUE(CodeDials().empty());
    acctest::changeAccountState(0, LS_REGISTERED);
    orl::pumpUntilIdle();
    // The on code and the target are dialled as one number: *72 followed by 8001. The off code *73
    // stays unused while the forward is on.
    EXPECT_EQ(CodeDials(), std::vector<std::string>{"0:sip:*728001@pbx.example.test"});
    EXPECT_TRUE(SyncPosts().empty());
    EXPECT_TRUE(ActionUrls().empty());
    // Without a change of registration nothing goes out.
    acctest::clearSipClientPosts();
    // The backup state also counts as registered, so the state differs but the registration does
    // not.
    acctest::changeAccountState(0, LS_REGISTERED_BACKUP);
    orl::pumpUntilIdle();
    EXPECT_TRUE(CodeDials().empty());
    // Every other line gets its first change skipped too.
    acctest::changeAccountState(3, LS_REGISTER_FAILED);
    orl::pumpUntilIdle();
    EXPECT_TRUE(Logged("Skip FWD code sending on init. LineId[3]\n"));
    EXPECT_TRUE(CodeDials().empty());
}

TEST_F(ForwardManagerTest, ForbiddenSwitchesOffInMemoryAndComesBack) {
    AlwaysOnPhoneWide();
    Mng()->Init();
    ClearRecords();
    // The ban switches the model off and reports that on all channels, but leaves the stored
    // switch at 1. Lifting it reloads from there.
    configtest::setAndNotify(ST_DIVERT_FORBIDDEN, {{"ForwardForbidden", "1"}});
    orl::pumpUntilIdle();
    EXPECT_FALSE(Mng()->IsForwardActive());
    EXPECT_FALSE(Mng()->IsForwardOn());
    EXPECT_FALSE(HasStatus(4));
    EXPECT_EQ(configParser_GetConfigInt("AlwaysForwardSwitch"), 1) << "stored settings untouched";
    std::vector<std::string> urls;
    // Event 21 is always off. The target 8001 is still reported, because switching off does not
    // erase it.
    for (int line = 0; line < 6; ++line) urls.push_back(Url(21, line, "8001"));
    EXPECT_EQ(ActionUrls(), urls);
    std::vector<std::string> posts;
    for (int line = 0; line < 6; ++line) {
        // Just the always kind is posted: no answer was off already, so the ban does not change
        // it.
        posts.push_back(std::to_string(line) + ":" + ForwardBody(kAll, false, "8001"));
    }
    EXPECT_EQ(SyncPosts(), posts);
    // The phone-wide off code goes out once: the first line takes it.
    EXPECT_EQ(CodeDials(), std::vector<std::string>{"0:sip:*73@pbx.example.test"});
    EXPECT_EQ(Mng()->ProcessFWDKeyPress(0, -1, nullptr), 0);
    EXPECT_TRUE(Logged("FWD: FWD is disabled !\n"));

    ClearRecords();
    // Lifting the ban loads the stored settings again, so always comes back on and gives one event
    // for each of the six lines.
    configtest::setAndNotify(ST_DIVERT_FORBIDDEN, {{"ForwardForbidden", "0"}});
    orl::pumpUntilIdle();
    EXPECT_TRUE(Mng()->IsForwardOn(2, FWD_TYPE_ALWAYS));
    EXPECT_TRUE(HasStatus(4));
    EXPECT_EQ(ActionUrls().size(), 6u);
}

TEST_F(ForwardManagerTest, ModeZeroToOneSwitchesThePhoneWideModelOffThenLoadsEachLine) {
    AlwaysOnPhoneWide();
    ASSERT_TRUE(m_root.writeFile(kUserIni, "[Account2]\nBF_Enable=1\nBF_Target=200\nTimeout=3\n"));
    Mng()->Init();
    ClearRecords();
    configtest::setAndNotify(ST_FORWARD, {{"ForwardMode", "1"}});
    orl::pumpUntilIdle();
    EXPECT_EQ(Mng()->GetMode(), 1);
    // First the phone-wide model goes off, reported to every line unforced...
    std::vector<std::string> posts;
    for (int line = 0; line < 6; ++line) {
        posts.push_back(std::to_string(line) + ":" + ForwardBody(kAll, false, "8001"));
    }
    // ...then each line's loaded state, forced: the no-answer ring count of
    // every line changed from -1, and line 2 has busy on.
    for (int line = 0; line < 6; ++line) {
        const std::string l = std::to_string(line) + ":";
        if (line == 2) posts.push_back(l + ForwardBody(kBusy, true, "200"));
        posts.push_back(l + ForwardBody(kNoAns, false, "", line == 2 ? 3 : 5));
    }
    EXPECT_EQ(SyncPosts(), posts);
    std::vector<std::string> urls;
    for (int line = 0; line < 6; ++line) urls.push_back(Url(21, line, "8001"));
    urls.push_back(Url(22, 2, "200"));
    EXPECT_EQ(ActionUrls(), urls);
    EXPECT_EQ(CodeDials(), std::vector<std::string>{"0:sip:*73@pbx.example.test"});
    EXPECT_EQ(configParser_GetConfigInt("AlwaysForwardSwitch"), 1) << "phone-wide settings kept";
    // Per line now: the phone's line 0 forwards nothing, and neither line
    // with a key (0 and 3) shows a forward.
    EXPECT_EQ(prokeytest::refreshes(), (std::vector<std::string>{"line 0 status 2", "line 3 status 2",
                                                                  "FWD light off", "FWD light off"}));
}

TEST_F(ForwardManagerTest, KeyPressReportsToEveryLine) {
    // No forward is on and only busy has a target. ForwardTypeLastSaved tells the key which kind
    // to switch on: 2 is busy.
    configParser_SetConfigString("BusyForwardTarget", "200");
    configParser_SetConfigInt("ForwardTypeLastSaved", 2);
    Mng()->Init();
    ClearRecords();
    EXPECT_EQ(Mng()->ProcessFWDKeyPress(1, 3, "x"), 1);
    EXPECT_TRUE(Logged("FWD: Key Process Return: 1\n"));
    EXPECT_TRUE(Mng()->IsForwardOn(0, FWD_TYPE_BUSY));
    // A key press is a change by the user, so unlike the ban it is written to the stored settings.
    EXPECT_EQ(configParser_GetConfigInt("BusyForwardSwitch"), 1);
    EXPECT_TRUE(HasStatus(4));
    std::vector<std::string> posts;
    std::vector<std::string> urls;
    for (int line = 0; line < 6; ++line) {
        posts.push_back(std::to_string(line) + ":" + ForwardBody(kBusy, true, "200"));
        urls.push_back(Url(22, line, "200"));
    }
    EXPECT_EQ(SyncPosts(), posts);
    EXPECT_EQ(ActionUrls(), urls);
    EXPECT_TRUE(prokeytest::refreshes().empty()) << "a key press refreshes no keys";

    ClearRecords();
    // With a forward on, the next press switches it off, which is event 23 for busy.
    EXPECT_EQ(Mng()->ProcessFWDKeyPress(0, -1, nullptr), 1);
    EXPECT_FALSE(Mng()->IsForwardOn());
    EXPECT_FALSE(HasStatus(4));
    EXPECT_EQ(ActionUrls().size(), 6u);
    EXPECT_EQ(ActionUrls()[0], Url(23, 0, "200"));
}

TEST_F(ForwardManagerTest, KeyPressWithAlwaysSetAndNoCallChangesNothing) {
    AlwaysOnPhoneWide();
    // With this setting a press outside a call leaves an active forward on, though it still
    // answers 1. Once a session exists, the same press switches it off.
    configParser_SetConfigInt("EnableAlwaysSetFWD", 1);
    Mng()->Init();
    ClearRecords();
    EXPECT_EQ(Mng()->ProcessFWDKeyPress(0, -1, nullptr), 1);
    EXPECT_TRUE(Mng()->IsForwardOn());
    EXPECT_TRUE(SyncPosts().empty());
    talktest::setSessionExist(true);
    EXPECT_EQ(Mng()->ProcessFWDKeyPress(0, -1, nullptr), 1);
    EXPECT_FALSE(Mng()->IsForwardOn());
}

TEST_F(ForwardManagerTest, KeyPressPerLineOpensThePage) {
    configParser_SetConfigInt("ForwardMode", 1);
    Mng()->Init();
    ClearRecords();
    // Per line the key has no single forward to toggle, so it opens the settings page and answers
    // 2. Nothing is sent until something is changed there.
    EXPECT_EQ(Mng()->ProcessFWDKeyPress(0, -1, nullptr), 2);
    EXPECT_EQ(uitest::calls(),
              std::vector<std::string>{"BaseUI_CreateSubPage(OpenSubPage(call_forward_for_custom),0)"});
    EXPECT_TRUE(SyncPosts().empty());
    EXPECT_TRUE(ActionUrls().empty());
}

TEST_F(ForwardManagerTest, ServerPushIsSavedAndReportedByActionUrlOnly) {
    Mng()->Init();
    ClearRecords();
    EXPECT_EQ(Mng()->SyncForwardData(1, FWD_TYPE_BUSY, 1, "200", 0), 1);
    EXPECT_EQ(configParser_GetConfigInt("BusyForwardSwitch"), 1);
    EXPECT_EQ(configParser_GetConfigString("BusyForwardTarget"), "200");
    EXPECT_EQ(Mng()->IsForwardSync(1, FWD_TYPE_BUSY), 1);
    EXPECT_TRUE(SyncPosts().empty()) << "the server already knows";
    EXPECT_TRUE(CodeDials().empty());
    std::vector<std::string> urls;
    for (int line = 0; line < 6; ++line) urls.push_back(Url(22, line, "200"));
    EXPECT_EQ(ActionUrls(), urls);
    EXPECT_TRUE(HasStatus(4));
    // The same state again changes nothing, but the sync status follows.
    Mng()->SetSyncStatus(1, FWD_TYPE_BUSY, 0);
    ClearRecords();
    // 0 says that the state was the same already. The sync status had been reset just before, so
    // the 1 below comes from this push.
    EXPECT_EQ(Mng()->SyncForwardData(1, FWD_TYPE_BUSY, 1, "200", 0), 0);
    EXPECT_EQ(Mng()->IsForwardSync(1, FWD_TYPE_BUSY), 1);
    EXPECT_TRUE(ActionUrls().empty());
}

TEST_F(ForwardManagerTest, ServerPushPerLineIsReportedOnThatLine) {
    configParser_SetConfigInt("ForwardMode", 1);
    Mng()->Init();
    ClearRecords();
    EXPECT_EQ(Mng()->SyncForwardData(3, FWD_TYPE_NO_ANSWER, 1, "300", 2), 1);
    EXPECT_EQ(Ini(3, "TF_Enable"), "1");
    EXPECT_EQ(Ini(3, "TF_Target"), "300");
    EXPECT_EQ(Ini(3, "Timeout"), "2");
    // The push gives 2 rings and Timeout stores 2, but the action URL reports the time in seconds,
    // here 12.
    EXPECT_EQ(ActionUrls(), std::vector<std::string>{Url(24, 3, "300", "12")});
    EXPECT_FALSE(HasStatus(4)) << "the default account is line 0";
    acctest::setDefaultAccount(3);
    Broadcast(DEFAULT_ACCOUNT_CHANGED, 3, 0);
    EXPECT_TRUE(HasStatus(4));
}

TEST_F(ForwardManagerTest, ServerPushWhileForbiddenIsAnsweredWithTheLineState) {
    AlwaysOnPhoneWide();
    Mng()->Init();
    configtest::setAndNotify(ST_DIVERT_FORBIDDEN, {{"ForwardForbidden", "1"}});
    orl::pumpUntilIdle();
    ClearRecords();
    // The server says on while the phone holds the forward off. The answer carries the phone's own
    // state, off with 8001, and not the pushed target 9.
    EXPECT_EQ(Mng()->SyncForwardData(1, FWD_TYPE_ALWAYS, 1, "9", 0), 0);
    EXPECT_TRUE(Logged("FWD: Sync Forward Data [TYPE=1, ON=1] On FWD Disabled !\n"));
    EXPECT_EQ(SyncPosts(), std::vector<std::string>{"1:" + ForwardBody(kAll, false, "8001")});
    EXPECT_TRUE(ActionUrls().empty());
    EXPECT_EQ(Mng()->IsForwardSync(1, FWD_TYPE_ALWAYS), 0) << "not recorded while forbidden";
    ClearRecords();
    // A push of off agrees with what the phone holds, so there is nothing to correct and no answer
    // goes out.
    EXPECT_EQ(Mng()->SyncForwardData(1, FWD_TYPE_ALWAYS, 0, "9", 0), 0);
    EXPECT_TRUE(SyncPosts().empty());
}

TEST_F(ForwardManagerTest, DisabledAndEnabled) {
    AlwaysOnPhoneWide();
    Mng()->Init();
    ClearRecords();
    EXPECT_EQ(Mng()->DisabledFWD(1), 1);
    EXPECT_FALSE(Mng()->IsForwardActive());
    EXPECT_FALSE(HasStatus(4));
    EXPECT_EQ(ActionUrls().size(), 6u);
    EXPECT_EQ(configParser_GetConfigInt("AlwaysForwardSwitch"), 1);
    // The stored switch is still 1, so a reload would bring the forward back. It is refused with 0
    // until EnabledFWD() is called.
    EXPECT_EQ(Mng()->ReloadFeatureConfig(), 0);
    EXPECT_TRUE(Logged("FWD: Forward is not active !\n"));
    EXPECT_EQ(Mng()->EnabledFWD(), 1);
    EXPECT_TRUE(Mng()->IsForwardOn());
    EXPECT_TRUE(HasStatus(4));
}

TEST_F(ForwardManagerTest, DefaultAccountChangeSendsNothing) {
    AlwaysOnPhoneWide();
    Mng()->Init();
    ClearRecords();
    acctest::setDefaultAccount(2);
    // Phone-wide, the new default line has the same forward as the old one. The keys are drawn
    // again and status 4 stays, but there is no change to report.
    Broadcast(DEFAULT_ACCOUNT_CHANGED, 2, 0);
    EXPECT_TRUE(Logged("FWD: change current account to [2]\n"));
    EXPECT_TRUE(SyncPosts().empty());
    EXPECT_TRUE(CodeDials().empty());
    EXPECT_TRUE(ActionUrls().empty());
    EXPECT_EQ(prokeytest::refreshes(), (std::vector<std::string>{"line 0 status 2", "line 3 status 2",
                                                                  "FWD light on"}));
    EXPECT_TRUE(HasStatus(4));
}

TEST_F(ForwardManagerTest, ServerReportedKindsAreNotForwardedByThePhone) {
    AlwaysOnPhoneWide();
    Mng()->Init();
    std::string target;
    // A target is handed out as long as the server has not reported that it handles this kind on
    // this line.
    EXPECT_EQ(Mng()->GetCallForwardTarget(0, FWD_TYPE_ALWAYS, target), 1);
    EXPECT_EQ(target, "8001");
    EXPECT_EQ(Mng()->ForwardIncomingCall(0, 77, FWD_TYPE_ALWAYS), 1);
    EXPECT_EQ(Mng()->SetSyncStatus(0, 7, 1), 1);
    EXPECT_TRUE(Logged("FWD: Sync Status-- account:0 CFA:1 CFB:1 CFNA:1\n"));
    EXPECT_EQ(Mng()->GetCallForwardTarget(0, FWD_TYPE_ALWAYS, target), 0);
    EXPECT_EQ(Mng()->ForwardIncomingCall(0, 77, FWD_TYPE_ALWAYS), 0);
    EXPECT_EQ(Mng()->GetCallForwardTarget(1, FWD_TYPE_BUSY, target), 0) << "busy is off";
    EXPECT_EQ(Mng()->SetSyncStatus(6, 7, 1), 0);
    EXPECT_EQ(Mng()->IsForwardSync(-1, FWD_TYPE_ALWAYS), 0);
    EXPECT_EQ(Mng()->IsForwardSync(0, FWD_TYPE_ALL), 0);
}

// One row of the prefix test: the two settings, the number to forward to and whether it may be
// used.
struct PrefixCase {
    const char* prefix;
    int allowed;
    const char* number;
    bool result;
};

TEST_F(ForwardManagerTest, InternationalPrefixRule) {
    // A number is refused when it starts with the prefix and international forwarding is off:
    // 0049301234 with "00" and 0. It passes without the prefix, with the setting at 1, with an
    // empty prefix, or when it is shorter than the prefix, as "0" is.
    const PrefixCase cases[] = {
        {"00", 0, "0049301234", false}, {"00", 0, "49301234", true}, {"00", 1, "0049301234", true},
        {"", 0, "0049301234", true},    {"00", 0, "0", true},
    };
    for (const PrefixCase& c : cases) {
        configParser_SetConfigString("ForwardInternationalNumber", c.prefix);
        configParser_SetConfigInt("ForwardInternationalEnable", c.allowed);
        // The settings are written without a change notice, so the manager must be told to read
        // them again for each row.
        Mng()->ReloadFeatureConfig();
        EXPECT_EQ(Mng()->BeAllowFwdTo(c.number), c.result) << c.prefix << " " << c.number;
    }
    EXPECT_TRUE(Logged("no allow fwd to:0049301234\n"));
    EXPECT_TRUE(Mng()->BeAllowFwdTo(nullptr));
    configParser_SetConfigString("ForwardInternationalNumber", "00");
    configParser_SetConfigInt("ForwardInternationalEnable", 0);
    configParser_SetConfigInt("BusyForwardSwitch", 1);
    configParser_SetConfigString("BusyForwardTarget", "0044123");
    Mng()->ReloadFeatureConfig();
    std::string target;
    // The same rule applies when a call asks for its target: 0044123 starts with 00, so the answer
    // is 0. A caller has to check the answer and not just whether the string is filled.
    EXPECT_EQ(Mng()->GetCallForwardTarget(0, FWD_TYPE_BUSY, target), 0);
    EXPECT_EQ(target, "0044123") << "the target is handed back all the same";
}

TEST_F(ForwardManagerTest, SubCodesThroughTheRegistry) {
    Mng()->Init();
    ClearRecords();
    // Both keys are set before the notice is handled, so busy is switched on with its target
    // already there; without one, enabling it would be refused.
    configtest::setAndNotify(ST_FORWARD, {{"BusyForwardSwitch", "1"}, {"BusyForwardTarget", "200"}});
    orl::pumpUntilIdle();
    EXPECT_TRUE(Mng()->IsForwardOn(0, FWD_TYPE_BUSY));
    EXPECT_TRUE(Logged("CFWDMng::OnConfigChange(Msg[10007] wparam[1] lparam[0]\n"));
    // back() needs at least one entry, so an empty list has to end the test here.
    ASSERT_FALSE(prokeytest::refreshes().empty());
    EXPECT_EQ(prokeytest::refreshes().back(), "FWD light on");
    // Another library's section is not the forward manager's.
    ClearRecords();
    // The stored target becomes 201, but the notice carries section 53, so the manager does not
    // reload and its model keeps 200.
    configtest::setAndNotify(53, {{"BusyForwardTarget", "201"}});
    orl::pumpUntilIdle();
    EXPECT_EQ(Mng()->GetFWDElemData(0, FWD_TYPE_BUSY)->m_strTarget, "200");
    EXPECT_TRUE(prokeytest::refreshes().empty());
}

TEST_F(ForwardManagerTest, KeyBoundForwardTargetIsReadWithinTheMessage) {
    Mng()->Init();
    // The message has no data attached, so there is no target to read and the handler answers -1.
    ORL_MsgQueueHelper::msgObject empty(BROAD_MSG_CONFIG_CHANGE, ST_MULTI_FORWARD, 3);
    EXPECT_EQ(CFWDMng::OnConfigChange(empty), -1);
    EXPECT_TRUE(Logged("Error! Multi FWD Target is NULL !\n"));
    // Four bytes and no NUL: the target is the four bytes, nothing beyond.
    const char target[4] = {'8', '0', '0', '1'};
    // The size goes along with the message because the text has no terminating NUL. Reading it as
    // a plain C string would run past the end of the array.
    ORL_MsgQueueHelper::msgObject unterminated(BROAD_MSG_CONFIG_CHANGE, ST_MULTI_FORWARD, 3, target,
                                               sizeof(target));
    EXPECT_EQ(CFWDMng::OnConfigChange(unterminated), 0) << "the key-bound forward is unavailable";
    EXPECT_FALSE(Mng()->IsMultiFWDOn());
    // A direct call with an ordinary string is answered with 0 too, so the result does not depend
    // on how the target was passed.
    EXPECT_EQ(Mng()->UpdateMultiFWD(3, "8001"), 0);
}

}  // namespace
