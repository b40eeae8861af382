// The reports to the server wait while the account manager and the
// action-URL sender are not up (the phone starts this library before them)
// and go out in their order once they are.
#include "DivertFixture.h"

namespace {

class ServerReportsTest : public DivertFixture {
protected:
    void SetUp() override {
        DivertFixture::SetUp();
        // As at the phone's start: neither is up yet.
        divert_SetServicesUp(false);
        configParser_SetConfigInt("AlwaysForwardSwitch", 1);
        configParser_SetConfigString("AlwaysForwardTarget", "8001");
    }

    static std::string Names(int line) {
        const std::string user = "10" + std::to_string(line);
        return "sip:" + user + "@" + kServer + "|" + user + "|" + kServer;
    }
    static std::string ForwardUrl(int event, int line, const std::string& target) {
        return std::to_string(event) + ":" + Names(line) + "|" + std::to_string(line) + "|" +
               target + "|";
    }
    static std::string DndUrl(int event, int line) {
        return std::to_string(event) + ":" + Names(line) + "|||";
    }

    // What divert_Init reports with always forward on to 8001 and DND off:
    // per line the forward kinds that loaded as changed and the always-on
    // event, then per line the DND state and its event.
    static std::vector<std::string> StartUpPosts() {
        std::vector<std::string> posts;
        for (int line = 0; line < 6; ++line) {
            const std::string l = std::to_string(line) + ":";
            posts.push_back(l + ForwardBody("forwardImmediate", true, "8001"));
            posts.push_back(l + ForwardBody("forwardNoAns", false, "", 0));
        }
        for (int line = 0; line < 6; ++line)
            posts.push_back(std::to_string(line) + ":" + DndBody(false));
        return posts;
    }
    static std::vector<std::string> StartUpUrls() {
        std::vector<std::string> urls;
        for (int line = 0; line < 6; ++line) urls.push_back(ForwardUrl(20, line, "8001"));
        for (int line = 0; line < 6; ++line) urls.push_back(DndUrl(19, line));
        return urls;
    }

    static void AddLine(int line) {
        acctest::AccountSetup setup;
        setup.id = line;
        setup.server = kServer;
        setup.user = "10" + std::to_string(line);
        acctest::addAccount(setup)->SetSyncSubscribeResult(true);
    }
};

TEST_F(ServerReportsTest, StartUpReportWaitsForTheServicesAndThenGoesOutWhole) {
    // Line 5's account only comes with the account manager.
    acctest::removeAccount(5);
    ASSERT_EQ(divert_Init(), 1);
    EXPECT_TRUE(SyncPosts().empty());
    EXPECT_TRUE(ActionUrls().empty());
    EXPECT_EQ(fwd_IsForwardOn(-1, FWD_TYPE_ALWAYS), 1) << "the state itself is loaded";
    AddLine(5);

    divert_SetServicesUp(true);
    EXPECT_EQ(SyncPosts(), StartUpPosts());
    EXPECT_EQ(ActionUrls(), StartUpUrls()) << "line 5 carries the names it has now";
    EXPECT_TRUE(Logged("Divert: accounts and action URL up, 30 waiting reports sent\n"));

    // Sent once: nothing waits any more, and later reports go out at once.
    ClearRecords();
    divert_SetServicesUp(true);
    EXPECT_TRUE(SyncPosts().empty());
    EXPECT_TRUE(ActionUrls().empty());
    EXPECT_EQ(dnd_OnAll(), 1);
    EXPECT_EQ(SyncPosts().size(), 6u);
    EXPECT_EQ(ActionUrls().size(), 6u);
}

TEST_F(ServerReportsTest, ReportsMadeAfterTheServicesWentDownWaitAgain) {
    divert_SetServicesUp(true);
    ASSERT_EQ(divert_Init(), 1);
    ClearRecords();
    // The phone shuts down: the accounts and the sender go.
    divert_SetServicesUp(false);
    EXPECT_EQ(dnd_OnAll(), 1);
    EXPECT_EQ(dnd_IsDNDOn(-1), 1);
    EXPECT_TRUE(SyncPosts().empty());
    EXPECT_TRUE(ActionUrls().empty());

    divert_SetServicesUp(true);
    std::vector<std::string> posts;
    std::vector<std::string> urls;
    for (int line = 0; line < 6; ++line) {
        posts.push_back(std::to_string(line) + ":" + DndBody(true));
        urls.push_back(DndUrl(18, line));
    }
    EXPECT_EQ(SyncPosts(), posts);
    EXPECT_EQ(ActionUrls(), urls);
}

TEST_F(ServerReportsTest, WaitingReportsAreBoundedAndTheFirstAreKept) {
    ASSERT_EQ(divert_Init(), 1);  // 30 reports
    // Each switch reports to six lines on both channels: 20 switches add
    // 240, so 14 of them find no room.
    for (int i = 0; i < 10; ++i) {
        ASSERT_EQ(dnd_OnAll(), 1);
        ASSERT_EQ(dnd_OffAll(), 1);
    }
    EXPECT_TRUE(Logged("Divert: 256 reports wait for the accounts, report of line ["));
    EXPECT_TRUE(SyncPosts().empty());

    divert_SetServicesUp(true);
    const std::vector<std::string> posts = SyncPosts();
    const std::vector<std::string> urls = ActionUrls();
    EXPECT_EQ(posts.size() + urls.size(), 256u);
    const std::vector<std::string> startPosts = StartUpPosts();
    const std::vector<std::string> startUrls = StartUpUrls();
    ASSERT_GE(posts.size(), startPosts.size());
    ASSERT_GE(urls.size(), startUrls.size());
    EXPECT_EQ(std::vector<std::string>(posts.begin(), posts.begin() + startPosts.size()),
              startPosts);
    EXPECT_EQ(std::vector<std::string>(urls.begin(), urls.begin() + startUrls.size()), startUrls);
}

}  // namespace
