// The worker parses pages into the tree while the GUI thread reads it and
// takes the completions: every reader takes the model's lock.
#include "FixtureServer.h"
#include "RemoteTestEnv.h"
#include "TaskAction.h"
#include "orl_testing.h"

using namespace NS_DIRECTORY;
using remotetest::RemoteTest;

namespace {

class RemoteThreads : public RemoteTest {
protected:
    // As a member of the fixture the server lives until after TearDown, whose settle may still be
    // finishing transfers.
    phonetest::FixtureServer m_server;
};

TEST_F(RemoteThreads, GuiThreadReadsWhileTheWorkerParses) {
    ASSERT_TRUE(m_server.isRunning());
    std::vector<std::string> links;
    for (int i = 0; i < 6; ++i) {
        const std::string path = "/part" + std::to_string(i) + ".xml";
        links.push_back(m_server.url(path));
        // url takes the path with its leading slash, putFile the name without it.
        ASSERT_TRUE(m_server.putFile(path.substr(1), directoryPage(700, "p" + std::to_string(i))));
    }
    ASSERT_TRUE(m_server.putFile("top.xml", menuPage(links)));
    ASSERT_TRUE(m_server.putFile("book.xml", fixture("book.xml", m_server.baseUrl())));
    writeConfig({{"Parts", m_server.url("/top.xml")}, {"Book", m_server.url("/book.xml")}});
    CContactRemoteModel* remote = model();
    int rounds = 0;
    // A wait of 0 only polls, so the reads below overlap the worker's parsing. The minimum of
    // three rounds makes them run even if the worker is already idle.
    while (!TaskAction_WaitIdle(0) || rounds < 3) {
        EXPECT_EQ("", access().checkInvariants());
        remote->MyFindStatusByUrl(links[rounds % links.size()]);
        remote->MyFindMixedUrlTimes("Sales");
        remote->IsItemConfigured(rounds % 5);
        remote->GetDisplayName();
        orl::pumpUntilIdle();
        ++rounds;
    }
    ASSERT_TRUE(settle());
    // The part pages give 6 * 700 = 4200 contacts; the other 4 come from the Book slot.
    EXPECT_EQ(4204, access().unitCount());
    EXPECT_EQ("", access().checkInvariants());
    // A fourth round starts only if the worker was still busy after the third, so this proves a
    // real overlap.
    EXPECT_GT(rounds, 3);
}

}  // namespace
