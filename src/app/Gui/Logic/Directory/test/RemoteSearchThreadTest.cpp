// Searches on the task-action worker while pages are parsed there and the
// GUI thread queries, refreshes and searches the same tree: every side takes
// the locks in the same order, and the answers settle on the final tree.
#include "ContactRemoteSearchAction.h"
#include "FixtureServer.h"
#include "RemoteQueryEnv.h"
#include "TaskAction.h"
#include "configParser.h"
#include "orl_testing.h"

using namespace NS_DIRECTORY;
using remotetest::RemoteBuiltTree;

namespace {

class CountingReceiver : public NS_TA::CTaskActionCallbackBase {
public:
    void OnTaskActionCallback(NS_TA::CTaskAction* action) override {
        last = static_cast<CContactRemoteSearchAction*>(action)->GetResultListData();
        ++answers;
    }
    RemoteSearchListData last;
    int answers = 0;
};

class RemoteSearchThreads : public RemoteBuiltTree {
protected:
    phonetest::FixtureServer m_server;
};

TEST_F(RemoteSearchThreads, WorkerSearchesWhileTheGuiThreadQueriesAndRefreshes) {
    ASSERT_TRUE(m_server.isRunning());
    std::vector<std::string> links;
    for (int i = 0; i < 4; ++i) {
        const std::string path = "/part" + std::to_string(i) + ".xml";
        links.push_back(m_server.url(path));
        ASSERT_TRUE(m_server.putFile(path.substr(1), directoryPage(400, "n" + std::to_string(i))));
    }
    ASSERT_TRUE(m_server.putFile("top.xml", menuPage(links)));
    writeConfig({{"Parts", m_server.url("/top.xml")}});
    ASSERT_TRUE(configParser_SetConfigInt("SearchNameFromRemoteSwitch", 1));
    CContactRemoteModel* remote = model();
    CountingReceiver receiver;
    const std::vector<std::string> keys = {"n", "n1", "n12", "6", "61", "n2", "n"};
    int started = 0;
    bool refreshed = false;
    for (int round = 0; round < 60; ++round) {
        std::string all;
        if (remote->SearchAsync(keys[round % keys.size()], 0, 10, &receiver, all, true)) ++started;
        RemoteSearchListData sync = request(keys[(round + 3) % keys.size()], 0, 5);
        remote->Search(&sync, 0, false);
        ContactRemoteListData list;
        list.m_nCount = 5;
        remote->GetContactList(&list, links[round % links.size()]);
        remote->GetContactNameByNumber("100010");
        RemoteSearchListData whole = request("10001", 0, 3);
        remote->SearchWithMultNumber(&whole);
        if (round == 20 && !refreshed) {
            refreshed = remote->ReDownload(REMOTE_PHONEBOOK_ALL_URL) == FILE_DOWNLOAD_RUNNING;
        }
        orl::pumpUntilIdle();
    }
    ASSERT_TRUE(settle());
    EXPECT_TRUE(refreshed);
    EXPECT_EQ(started, receiver.answers);
    EXPECT_EQ("", access().checkInvariants());

    // Settled: the shared helper answers from the final tree.
    std::string all;
    ASSERT_TRUE(remote->SearchAsync("n3", 0, 0, &receiver, all, true));
    ASSERT_TRUE(settle());
    EXPECT_EQ(400, receiver.last.m_nTotal);  // every contact of the fourth part
    // Every part has a contact of number 100001: any of them names the caller.
    const std::string name = remote->GetContactNameByNumber("100001");
    EXPECT_TRUE(name == "n01" || name == "n11" || name == "n21" || name == "n31") << name;
}

}  // namespace
