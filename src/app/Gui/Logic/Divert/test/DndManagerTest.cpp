/*
 * Exercises the do-not-disturb state that CDNDMng keeps either for the whole phone or for each
 * line. A test stores its settings first and then calls Init(), which loads and reports them; most
 * tests then clear the records so that only the step under test is compared. Results are read from
 * the recorded sync requests, action-URL events, code calls and key refreshes, and from the stored
 * settings and status 2. Changes of configuration, registration or default account arrive through
 * the message queue, so it is pumped before anything is checked.
 */
#include "DNDMng.h"
#include "DivertFixture.h"

namespace {

class DndManagerTest : public DivertFixture {
protected:
    static CDNDMng* Mng() { return CDNDMng::GetInstance(); }

    static std::string Url(int event, int line) {
        const std::string user = "10" + std::to_string(line);
        return std::to_string(event) + ":sip:" + user + "@" + kServer + "|" + user + "|" + kServer +
               "|||";
    }
    static std::vector<std::string> EveryLine(const std::string& body) {
        std::vector<std::string> out;
        for (int line = 0; line < 6; ++line) out.push_back(std::to_string(line) + ":" + body);
        return out;
    }
    static std::vector<std::string> UrlsEveryLine(int event) {
        std::vector<std::string> out;
        for (int line = 0; line < 6; ++line) out.push_back(Url(event, line));
        return out;
    }
    static int Count(const std::vector<std::string>& calls, const std::string& name) {
        int n = 0;
        for (const std::string& call : calls) n += call == name ? 1 : 0;
        return n;
    }
};

TEST_F(DndManagerTest, StartUpReportsTheStateToEveryLineEvenWhenOff) {
    EXPECT_EQ(Mng()->Init(), 1);
    EXPECT_EQ(SyncPosts(), EveryLine(DndBody(false)));
    EXPECT_EQ(ActionUrls(), UrlsEveryLine(19)) << "the DND event goes out on every run";
    EXPECT_FALSE(HasStatus(2));
    // The paging wait is restarted when DND loads as off; the next test expects no restart when it
    // loads as on.
    EXPECT_EQ(Count(talktest::calls(), "talkLogic_RestartWaitPaging()"), 1);
    EXPECT_EQ(prokeytest::refreshes(), (std::vector<std::string>{"DND light off", "line 0 status 2",
                                                                  "line 3 status 2"}))
        << "the DND keys, then every line key";
}

TEST_F(DndManagerTest, StatusFiveLoadsAsOnAndIsWrittenBackAsOne) {
    configParser_SetConfigInt("DndStatus", 5);
    Mng()->Init();
    EXPECT_EQ(Mng()->IsDNDOn(), 1);
    EXPECT_TRUE(HasStatus(2));
    EXPECT_EQ(Count(talktest::calls(), "talkLogic_RestartWaitPaging()"), 0);
    ClearRecords();
    // On() answers 0 when DND is already on, so it is switched off first. Only then can the
    // following On() succeed and leave 1 stored in place of the 5.
    EXPECT_EQ(Mng()->Off(DIVERT_ALL_LINES, 1), 1);
    EXPECT_EQ(Mng()->On(DIVERT_ALL_LINES), 1);
    EXPECT_EQ(configParser_GetConfigString("DndStatus"), "1");
    EXPECT_EQ(Mng()->On(2), 0) << "already on";
    EXPECT_TRUE(Logged("DND: Fail to turn on DND !\n"));
}

TEST_F(DndManagerTest, PerLineOnSavesAndReportsThatLineOnly) {
    configParser_SetConfigInt("DndMode", 1);
    Mng()->Init();
    ClearRecords();
    EXPECT_EQ(Mng()->On(3), 1);
    EXPECT_EQ(Ini(3, "DND", "DNDAccount"), "1");
    EXPECT_EQ(Ini(2, "DND", "DNDAccount"), "<none>");
    EXPECT_EQ(SyncPosts(), std::vector<std::string>{"3:" + DndBody(true)});
    EXPECT_EQ(ActionUrls(), std::vector<std::string>{Url(18, 3)});
    EXPECT_EQ(prokeytest::refreshes("line"), std::vector<std::string>{"line 3 status 6"})
        << "only that line's key, showing its DND";
    EXPECT_FALSE(HasStatus(2)) << "the default account is line 0";
    EXPECT_EQ(Mng()->On(3), 0);
    EXPECT_TRUE(Logged("DND: Fail to turn on DND !\n"));
    EXPECT_EQ(Mng()->IsDNDOn(3), 1);
    EXPECT_EQ(Mng()->IsDNDOn(2), 0);
}

TEST_F(DndManagerTest, PerLineOnAllSavesEverySection) {
    configParser_SetConfigInt("DndMode", 1);
    Mng()->Init();
    ClearRecords();
    EXPECT_EQ(Mng()->OnAll(), 1);
    for (int line = 0; line < 6; ++line) EXPECT_EQ(Ini(line, "DND", "DNDAccount"), "1") << line;
    EXPECT_EQ(SyncPosts(), EveryLine(DndBody(true)));
    EXPECT_EQ(ActionUrls(), UrlsEveryLine(18));
    EXPECT_TRUE(HasStatus(2));
}

TEST_F(DndManagerTest, KeyPressPhoneWideTogglesAndPerLineOpensThePage) {
    Mng()->Init();
    ClearRecords();
    // A press answers 1 when it toggled the state, 2 when it opened the settings page and 0 when
    // DND is forbidden.
    EXPECT_EQ(Mng()->ProcessDNDKeyPress(0, -1), 1);
    EXPECT_EQ(configParser_GetConfigInt("DndStatus"), 1);
    EXPECT_EQ(SyncPosts(), EveryLine(DndBody(true)));
    EXPECT_TRUE(HasStatus(2));
    EXPECT_EQ(Mng()->ProcessDNDKeyPress(1, 7), 1);
    EXPECT_FALSE(HasStatus(2));

    // The mode change takes effect when the queued notice is handled. The records are cleared
    // after that, so whatever the switch itself reported is not mistaken for an effect of the key
    // press.
    configtest::setAndNotify(ST_DND, {{"DndMode", "1"}});
    orl::pumpUntilIdle();
    ClearRecords();
    EXPECT_EQ(Mng()->ProcessDNDKeyPress(0, -1), 2);
    EXPECT_EQ(uitest::calls(), std::vector<std::string>{"BaseUI_CreateSubPage(OpenSubPage(dnd_custom),0)"});
    EXPECT_TRUE(SyncPosts().empty());
    EXPECT_TRUE(ActionUrls().empty());
}

TEST_F(DndManagerTest, OnCodeChangeOnlyDials) {
    configParser_SetConfigInt("DndStatus", 1);
    configParser_SetConfigString("DndOnCode", "*78");
    Mng()->Init();
    ClearRecords();
    configtest::setAndNotify(ST_DND, {{"DndOnCode", "*77"}});
    orl::pumpUntilIdle();
    EXPECT_EQ(CodeDials(), std::vector<std::string>{"0:sip:*77@pbx.example.test"});
    EXPECT_TRUE(SyncPosts().empty());
    EXPECT_TRUE(ActionUrls().empty());
}

TEST_F(DndManagerTest, OnCodeChangeWhileOffDialsNothing) {
    configParser_SetConfigString("DndOnCode", "*78");
    Mng()->Init();
    ClearRecords();
    configtest::setAndNotify(ST_DND, {{"DndOnCode", "*77"}});
    orl::pumpUntilIdle();
    EXPECT_TRUE(CodeDials().empty());
    EXPECT_TRUE(SyncPosts().empty());
    EXPECT_TRUE(ActionUrls().empty());
}

TEST_F(DndManagerTest, ServerPushIsSavedAndReportedByActionUrl) {
    configParser_SetConfigInt("DndMode", 1);
    Mng()->Init();
    ClearRecords();
    // The answer is 1 when the push changed the line's state and 0 when the line already had it.
    // Nothing is posted back, since the server is the source of the change.
    EXPECT_EQ(Mng()->SyncDNDData(4, 1), 1);
    EXPECT_EQ(Mng()->IsDNDSync(4), 1);
    EXPECT_EQ(Ini(4, "DND", "DNDAccount"), "1");
    EXPECT_TRUE(SyncPosts().empty());
    EXPECT_EQ(ActionUrls(), std::vector<std::string>{Url(18, 4)});
    // Already on: only the sync status is noted.
    Mng()->SetSyncStatus(4, 0);
    ClearRecords();
    EXPECT_EQ(Mng()->SyncDNDData(4, 1), 0);
    // The sync status was set to 0 just before, so the 1 can only come from the repeated push.
    EXPECT_EQ(Mng()->IsDNDSync(4), 1);
    EXPECT_TRUE(ActionUrls().empty());
}

TEST_F(DndManagerTest, ForbiddenDndAnswersTheServerWithThePhoneState) {
    configParser_SetConfigInt("DndStatus", 1);
    Mng()->Init();
    ClearRecords();
    // Forbidding DND works on the state in memory and leaves DndStatus at 1. That stored value is
    // what brings DND back at the end of the test.
    configtest::setAndNotify(ST_DIVERT_FORBIDDEN, {{"DndForbidden", "1"}});
    orl::pumpUntilIdle();
    EXPECT_FALSE(Mng()->IsDNDActive());
    EXPECT_FALSE(HasStatus(2));
    EXPECT_EQ(configParser_GetConfigInt("DndStatus"), 1) << "switched off in memory only";
    EXPECT_EQ(Mng()->IsDNDOn(0), 0);
    EXPECT_TRUE(Logged("DND: forbidden !\n"));
    EXPECT_EQ(Mng()->ProcessDNDKeyPress(0, -1), 0);
    EXPECT_TRUE(Logged("DND: DND is disabled !\n"));
    EXPECT_EQ(Mng()->On(1), 0);
    ClearRecords();
    EXPECT_EQ(Mng()->SyncDNDData(1, 1), 0);
    EXPECT_TRUE(Logged("DND: Sync DND Data [On=1] when disabled !\n"));
    EXPECT_EQ(SyncPosts(), std::vector<std::string>{"1:" + DndBody(false)});
    // DndStatus is still 1 here, so a reload on this notice would switch DND on in spite of the
    // ban.
    configtest::notifyChange(ST_DND);
    orl::pumpUntilIdle();
    EXPECT_EQ(Mng()->IsDNDOn(0), 0) << "no reload while forbidden";
    configtest::setAndNotify(ST_DIVERT_FORBIDDEN, {{"DndForbidden", "0"}});
    orl::pumpUntilIdle();
    EXPECT_EQ(Mng()->IsDNDOn(0), 1) << "back from the stored state";
    EXPECT_TRUE(HasStatus(2));
}

TEST_F(DndManagerTest, RegistrationChangesDialExceptTheFirstTime) {
    configParser_SetConfigInt("DndStatus", 1);
    configParser_SetConfigString("DndOnCode", "*78");
    Mng()->Init();
    ClearRecords();
    // The first state change of a line after start only uses up its skip. The second one, to
    // registered, dials the on code on that line.
    acctest::changeAccountState(1, LS_REGISTERING);
    orl::pumpUntilIdle();
    EXPECT_TRUE(Logged("Skip DND code sending on init. LineId[1]\n"));
    EXPECT_TRUE(CodeDials().empty());
    acctest::changeAccountState(1, LS_REGISTERED);
    orl::pumpUntilIdle();
    EXPECT_EQ(CodeDials(), std::vector<std::string>{"1:sip:*78@pbx.example.test"});
    ORL_MsgQueueHelper::msgObject same(ACCOUNT_STATE_CHANGED, 1, LS_REGISTERED);
    EXPECT_EQ(CDNDMng::OnAccountChange(same), 1) << "no change still answers 1";
    ORL_MsgQueueHelper::msgObject special(ACCOUNT_STATE_CHANGED, 16, 0);
    EXPECT_EQ(CDNDMng::OnAccountChange(special), 0);
}

TEST_F(DndManagerTest, DefaultAccountChangeRefreshesAndSendsNothing) {
    configParser_SetConfigInt("DndMode", 1);
    ASSERT_TRUE(m_root.writeFile(kUserIni, "[DNDAccount2]\nDND=1\n"));
    Mng()->Init();
    EXPECT_FALSE(HasStatus(2));
    ClearRecords();
    acctest::setDefaultAccount(2);
    Broadcast(DEFAULT_ACCOUNT_CHANGED, 2, 0);
    EXPECT_TRUE(Logged("DND: change current account: -> 2\n"));
    EXPECT_TRUE(HasStatus(2));
    EXPECT_TRUE(SyncPosts().empty());
    EXPECT_TRUE(ActionUrls().empty());
    EXPECT_TRUE(CodeDials().empty());
    // front() on an empty vector is undefined, so the test must stop here if no key was refreshed.
    ASSERT_FALSE(prokeytest::refreshes().empty());
    EXPECT_EQ(prokeytest::refreshes().front(), "DND light on") << "line 2's DND is the phone's now";
}

TEST_F(DndManagerTest, DisabledAndEnabled) {
    configParser_SetConfigInt("DndStatus", 1);
    Mng()->Init();
    ClearRecords();
    EXPECT_EQ(Mng()->DisabledDND(), 1);
    EXPECT_FALSE(HasStatus(2));
    EXPECT_EQ(ActionUrls(), UrlsEveryLine(19));
    EXPECT_EQ(Mng()->DisabledDND(), 0) << "already disabled";
    // Enabling brings the earlier state back by itself; no On() call is needed.
    EXPECT_EQ(Mng()->EnabledDND(), 1);
    EXPECT_EQ(Mng()->IsDNDOn(), 1);
    EXPECT_TRUE(HasStatus(2));
}

TEST_F(DndManagerTest, FailedSaveIsReportedAndTheChangeHolds) {
    Mng()->Init();
    ClearRecords();
    // The settings file is replaced by a directory of the same name with a file in it. It can then
    // neither be opened for writing nor be replaced by a rename, which makes the save fail.
    ASSERT_EQ(unlink(m_root.real("/config/.configparser.ini").c_str()), 0);
    ASSERT_TRUE(m_root.writeFile("/config/.configparser.ini/blocker", "x"));
    // -1 means that the change was made but not saved, unlike 0, where nothing was changed. The
    // state, status 2 and the action URLs therefore still follow the change.
    EXPECT_EQ(Mng()->On(DIVERT_ALL_LINES), -1);
    EXPECT_TRUE(Logged("DND: failed to save the DND settings\n"));
    EXPECT_EQ(Mng()->IsDNDOn(), 1);
    EXPECT_TRUE(HasStatus(2));
    EXPECT_EQ(ActionUrls(), UrlsEveryLine(18));
}

TEST_F(DndManagerTest, PerLineFailedSaveIsReported) {
    configParser_SetConfigInt("DndMode", 1);
    Mng()->Init();
    ASSERT_TRUE(m_root.makeDirs(std::string(kUserIni) + "/blocker"));
    EXPECT_EQ(Mng()->On(5), -1);
    EXPECT_TRUE(Logged("DND: failed to save the DND settings of line [5]\n"));
    EXPECT_EQ(Mng()->IsDNDOn(5), 1);
}

TEST_F(DndManagerTest, InvalidLines) {
    configParser_SetConfigInt("DndMode", 1);
    Mng()->Init();
    // Valid ids run from 0 to 5, so 6 is the first one past the end. Bad ids are answered with 0
    // and a log entry.
    EXPECT_EQ(Mng()->On(6), 0);
    EXPECT_EQ(Mng()->SetSyncStatus(6, 1), 0);
    EXPECT_EQ(Mng()->IsDNDSync(-2), 0);
    EXPECT_EQ(Mng()->IsDNDOn(9), 0);
    EXPECT_EQ(Mng()->SyncDNDData(9, 1), 0);
    EXPECT_TRUE(Logged("Invalid LineId [6], NUM[6]! File:["));
    EXPECT_TRUE(Logged("Unexpected NULL pointer ! File:[BaseDND.cpp] Line:["));
}

}  // namespace
