// The three page dialects, parsed into the model's tree.
#include <algorithm>

#include "FixtureServer.h"
#include "RemoteTestEnv.h"
#include "app_log.h"
#include "device_testing.h"

using namespace NS_DIRECTORY;
using remotetest::RemoteTest;

namespace {

class RemoteParser : public RemoteTest {
protected:
    void SetUp() override {
        RemoteTest::SetUp();
        ASSERT_TRUE(m_server.isRunning());
        m_top = m_server.url("/top.xml");
        writeConfig({{"Top", m_top}});
        // Offline at start: nothing is fetched until a test parses a page.
        devtest::setNetworkReady(false);
        ASSERT_NE(nullptr, model());
        devtest::setNetworkReady(true);
    }
    // Parses a fixture as the top page.
    bool parse(const std::string& name) {
        const std::string local = "/tmp/page.xml";
        m_root.writeFile(local, fixture(name, m_server.baseUrl()));
        return model()->ParseDownloadedFile(local, m_top, "");
    }
    std::vector<std::string> requested() {
        std::vector<std::string> paths;
        for (const auto& r : m_server.requests()) paths.push_back(r.path);
        std::sort(paths.begin(), paths.end());
        return paths;
    }

    phonetest::FixtureServer m_server;
    std::string m_top;
};

TEST_F(RemoteParser, MenuPageGivesMenusAndSoftKeysInDisplayOrder) {
    ASSERT_TRUE(parse("menu.xml"));
    EXPECT_EQ((std::vector<std::string>{"menu:Accounts", "menu:NoLink", "menu:Sales",
                                        "softkey:Search"}),
              access().childItems(m_top));
    EXPECT_EQ("Main menu", access().title(m_top));
    EXPECT_EQ(2, access().level(m_server.url("/sales.xml")));
    ASSERT_TRUE(settle());
    // Every linked page was asked for, the nameless and the blank ones not.
    EXPECT_EQ((std::vector<std::string>{"/accounts.xml", "/sales.xml", "/softkey.xml"}),
              requested());
    // Missing on the server: failed. The menu without URL has nothing to fetch.
    EXPECT_EQ(FILE_DOWNLOAD_FAILED, access().status(m_server.url("/sales.xml")));
    EXPECT_EQ(FILE_DOWNLOAD_FAILED, access().status(m_server.url("/softkey.xml")));
    const std::vector<std::string> keys = access().childKeys(m_top);
    ASSERT_EQ(4u, keys.size());
    // Fewer than five phonebooks: the empty key is an unconfigured slot's,
    // and the menu without URL is still added, with nothing to fetch.
    EXPECT_EQ(FILE_DOWNLOAD_NONE, access().status(""));
    EXPECT_EQ(FILE_DOWNLOAD_NONE, access().status(keys[1]));
    EXPECT_EQ(m_top, access().parentKey(keys[1]));
}

TEST_F(RemoteParser, DirectoryPageGivesContactsPageKeysAndSoftKeys) {
    ASSERT_TRUE(parse("directory.xml"));
    EXPECT_EQ((std::vector<std::string>{"pagekey:next-page", "pagekey:previous-page", "unit:Zed",
                                        "unit:amy", "softkey:Back"}),
              access().childItems(m_top));
    EXPECT_EQ(" People ", access().title(m_top));
    EXPECT_EQ((std::vector<std::string>{"1", "2", "3", "4", "5"}), access().childNumbers(m_top, 2));
    EXPECT_EQ((std::vector<std::string>{"200"}), access().childNumbers(m_top, 3));
    EXPECT_EQ(2, access().unitCount());
    EXPECT_EQ(FILE_DOWNLOAD_DONE, access().status(m_server.url("/p2.xml")));
    const std::vector<std::string> keys = access().childKeys(m_top);
    EXPECT_EQ(FILE_DOWNLOAD_NONE, access().status(keys[1]));
    EXPECT_EQ(FILE_DOWNLOAD_DONE, access().status(keys[2]));
    ASSERT_TRUE(settle());
    // Page keys start no download; the soft key does.
    EXPECT_EQ((std::vector<std::string>{"/back.xml"}), requested());
}

TEST_F(RemoteParser, BookPageNamesRepeatedMenusAndKeepsNamelessOnes) {
    ASSERT_TRUE(parse("book.xml"));
    const std::vector<std::string> keys = access().childKeys(m_top);
    ASSERT_EQ(3u, keys.size());
    EXPECT_EQ("Sales", keys[0]);
    EXPECT_EQ("Sales(1)", keys[1]);
    EXPECT_EQ((std::vector<std::string>{"menu:Sales", "menu:Sales(1)", "menu:"}),
              access().childItems(m_top));
    EXPECT_EQ(FILE_DOWNLOAD_DONE, access().status("Sales"));
    EXPECT_EQ((std::vector<std::string>{"unit:", "unit:Ann"}), access().childItems("Sales"));
    EXPECT_EQ((std::vector<std::string>{"300"}), access().childNumbers("Sales", 0));
    EXPECT_EQ((std::vector<std::string>{"100", "102"}), access().childNumbers("Sales", 1));
    EXPECT_EQ((std::vector<std::string>{" 200 "}), access().childNumbers("Sales(1)", 0));
    // The menu without a name keeps its contacts under a key of its own.
    EXPECT_EQ((std::vector<std::string>{"unit:Nameless"}), access().childItems(keys[2]));
    EXPECT_EQ(4, access().unitCount());
    EXPECT_EQ("Top", access().title(m_top));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(requested().empty());
}

TEST_F(RemoteParser, SecondTopLevelElementSelectsTheDialect) {
    ASSERT_TRUE(parse("second_root.xml"));
    EXPECT_EQ((std::vector<std::string>{"unit:Eve"}), access().childItems(m_top));
}

TEST_F(RemoteParser, PagesOfNoDialectOrNoXmlAreRefused) {
    EXPECT_FALSE(parse("lower_case.xml"));
    EXPECT_FALSE(parse("truncated.xml"));
    EXPECT_TRUE(access().childKeys(m_top).empty());
    EXPECT_FALSE(model()->ParseDownloadedFile("/tmp/missing.xml", m_top, ""));
}

TEST_F(RemoteParser, SameNamedMenusAreCountedInLinearTime) {
    const int n = 3000;
    std::string page = "<?xml version=\"1.0\"?>\n<CompanyIPPhoneBook>\n";
    for (int i = 0; i < n; ++i) page += "<Menu Name=\"Dup\"><Unit Name=\"u\" Phone1=\"1\"/></Menu>\n";
    page += "</CompanyIPPhoneBook>\n";
    m_root.writeFile("/tmp/page.xml", page);
    const uint64_t before = model()->MyMixedUrlLookups();
    ASSERT_TRUE(model()->ParseDownloadedFile("/tmp/page.xml", m_top, ""));
    EXPECT_TRUE(access().exists("Dup"));
    EXPECT_TRUE(access().exists("Dup(1)"));
    EXPECT_TRUE(access().exists("Dup(" + std::to_string(n - 1) + ")"));
    EXPECT_FALSE(access().exists("Dup(" + std::to_string(n) + ")"));
    // Each menu looks up a few keys, not every key of the ones before it.
    EXPECT_LE(model()->MyMixedUrlLookups() - before, static_cast<uint64_t>(3 * n));
    EXPECT_EQ(n, model()->MyFindMixedUrlTimes("Dup"));
    EXPECT_EQ("", access().checkInvariants());
}

// Menus, soft keys and page keys count against the phonebook's node cap as
// contacts do: a huge page cannot fill the memory.
TEST_F(RemoteParser, NodesPastThePhonebooksCapAreRefused) {
    const int cap = CContactRemoteModel::kMaxBookNodes;
    std::string page = "<?xml version=\"1.0\"?>\n<CompanyIPPhoneBook>\n";
    for (int i = 0; i < cap + 50; ++i)
        page += "<Menu Name=\"M" + std::to_string(i) + "\"/>\n";
    page += "</CompanyIPPhoneBook>\n";
    m_root.writeFile("/tmp/page.xml", page);
    applog::startCapture();
    model()->ParseDownloadedFile("/tmp/page.xml", m_top, "");
    const size_t book = access().childKeys(m_top).size();
    EXPECT_LE(book, static_cast<size_t>(cap));
    EXPECT_GE(book, static_cast<size_t>(cap - 1));
    int logged = 0;
    for (const applog::Line& line : applog::captured())
        if (line.text.find("node limit") != std::string::npos) ++logged;
    EXPECT_EQ(logged, 1);
    EXPECT_EQ("", access().checkInvariants());
}

TEST_F(RemoteParser, AnotherPhonebooksBookMenuKeyIsCountedOn) {
    ASSERT_TRUE(parse("book.xml"));
    EXPECT_EQ(2, model()->MyFindMixedUrlTimes("Sales"));
    EXPECT_EQ(0, model()->MyFindMixedUrlTimes("Nobody"));
    EXPECT_EQ("", access().checkInvariants());
}

}  // namespace
