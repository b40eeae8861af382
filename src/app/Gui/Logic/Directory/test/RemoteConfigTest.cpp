// The list of configured phonebooks and the top nodes it gives.
#include <sys/stat.h>

#include "RemoteTestEnv.h"
#include "app_log.h"
#include "device_testing.h"

using namespace NS_DIRECTORY;
using remotetest::RemoteTest;
using remotetest::Slot;

namespace {

const char kList[] = "/config/data/remote_phonebook_list.xml";

// The list file is read when model() is first called, so a test puts it in place before that. A
// change made later is seen only after ReloadConfigure().
class RemoteConfig : public RemoteTest {
protected:
    void SetUp() override {
        RemoteTest::SetUp();
        // Nothing is fetched: these tests read the configuration only.
        devtest::setNetworkReady(false);
    }
};

TEST_F(RemoteConfig, MissingFileIsWrittenAsTheEmptyTemplate) {
    // Capture has to start before the first model() call, since that call loads the file and
    // writes the log line.
    applog::startCapture();
    ASSERT_NE(nullptr, model());
    EXPECT_TRUE(applog::capturedContains(6, "Load remote config file [/config/data/remote_phonebook_list.xml]"));
    const std::string text = readPhoneFile(kList);
    EXPECT_NE(std::string::npos, text.find("<?xml version=\"1.0\" encoding=\"utf-8\"?>")) << text;
    EXPECT_NE(std::string::npos, text.find("<root_remote_phonebook display_name=\"\">")) << text;
    EXPECT_NE(std::string::npos, text.find("\n\t<item name=\"\" url=\"\" />")) << text;
    size_t items = 0;
    // Each search starts one character after the last match, so no item is counted twice and the
    // loop ends at npos.
    for (size_t pos = text.find("<item"); pos != std::string::npos; pos = text.find("<item", pos + 1)) {
        ++items;
    }
    EXPECT_EQ(5u, items);
    EXPECT_EQ(5, model()->GetTotalConfigurableItemCount());
    EXPECT_FALSE(model()->IsRemotePhoneBookConfigured());
    // Five empty slots give one top node, keyed "", with nothing to fetch.
    EXPECT_EQ((std::vector<std::string>{""}), access().childKeys(REMOTE_PHONEBOOK_ALL_URL));
    EXPECT_EQ(FILE_DOWNLOAD_NONE, access().status(""));
    // The root's children come from the configuration, so it counts as done even though the
    // network is off.
    EXPECT_EQ(FILE_DOWNLOAD_DONE, access().status(REMOTE_PHONEBOOK_ALL_URL));
    EXPECT_EQ(0, access().level(REMOTE_PHONEBOOK_ALL_URL));
}

TEST_F(RemoteConfig, UnparseableFileIsReplacedByTheTemplate) {
    // The text stops inside an attribute, so no item can be recovered from it.
    ASSERT_TRUE(m_root.writeFile(kList, "<root_remote_phonebook><item name="));
    // This call also replaces the file, so it has to come before the file is read back.
    EXPECT_EQ(5, model()->GetTotalConfigurableItemCount());
    EXPECT_NE(std::string::npos, readPhoneFile(kList).find("<root_remote_phonebook"));
    EXPECT_EQ("", model()->GetConfiguredItemName(0));
}

TEST_F(RemoteConfig, FileThatCannotBeWrittenLeavesNoSlots) {
    // A folder in the file's place: neither readable as XML nor replaceable.
    ASSERT_TRUE(m_root.makeDirs(kList));
    // The five empty slots come with the template. When that cannot be written there are none, and
    // the root below lacks even the node keyed "".
    EXPECT_EQ(0, model()->GetTotalConfigurableItemCount());
    EXPECT_FALSE(model()->IsItemConfigured(0));
    EXPECT_TRUE(access().childKeys(REMOTE_PHONEBOOK_ALL_URL).empty());
}

TEST_F(RemoteConfig, SevenItemsUseTheFirstFiveAndTwoGetThreeEmptyOnes) {
    std::vector<Slot> seven;
    // B0 to B6 are written. B0 to B4 fill the five slots and the last two are dropped, so index 4
    // gives "B4" and index 5 an empty name.
    for (int i = 0; i < 7; ++i) {
        seven.push_back({"B" + std::to_string(i), "http://127.0.0.1/b" + std::to_string(i)});
    }
    writeConfig(seven);
    EXPECT_EQ(5, model()->GetTotalConfigurableItemCount());
    EXPECT_EQ("B4", model()->GetConfiguredItemName(4));
    EXPECT_EQ("", model()->GetConfiguredItemName(5));
    EXPECT_EQ(5u, access().childKeys(REMOTE_PHONEBOOK_ALL_URL).size());
    // A slot with a plain url is ready to be fetched, whereas the empty slots' node has the status
    // NONE.
    EXPECT_EQ(FILE_DOWNLOAD_READY, access().status("http://127.0.0.1/b0"));
    EXPECT_EQ("B0", access().title("http://127.0.0.1/b0"));
    EXPECT_EQ(1, access().level("http://127.0.0.1/b0"));
    EXPECT_EQ("Remote", model()->GetDisplayName());

    writeConfig({{"One", "http://127.0.0.1/one"}, {"Two", ""}}, "Other");
    // The reload rebuilds the top nodes, so those of the first list, such as b0, are gone
    // afterwards.
    EXPECT_TRUE(model()->ReloadConfigure());
    EXPECT_EQ(5, model()->GetTotalConfigurableItemCount());
    EXPECT_TRUE(model()->IsItemConfigured(0));
    EXPECT_TRUE(model()->IsItemConfigured(1));  // a name alone counts
    EXPECT_FALSE(model()->IsItemConfigured(2));
    EXPECT_FALSE(model()->IsItemConfigured(-1));
    EXPECT_FALSE(model()->IsItemConfigured(5));
    EXPECT_EQ("Other", model()->GetDisplayName());
    EXPECT_FALSE(access().exists("http://127.0.0.1/b0"));
    // Nodes are keyed by url. "Two" and the three padded slots all have an empty one and share a
    // single node, so five slots give two keys.
    EXPECT_EQ((std::vector<std::string>{"http://127.0.0.1/one", ""}),
              access().childKeys(REMOTE_PHONEBOOK_ALL_URL));
}

TEST_F(RemoteConfig, TwoSlotsWithOneUrlGiveOneTopNode) {
    writeConfig({{"First", "http://127.0.0.1/same"}, {"Second", "http://127.0.0.1/same"}});
    // The two equal urls share one node and the three empty slots another.
    EXPECT_EQ((std::vector<std::string>{"http://127.0.0.1/same", ""}),
              access().childKeys(REMOTE_PHONEBOOK_ALL_URL));
    // The slot that comes first names the shared node.
    EXPECT_EQ("First", access().title("http://127.0.0.1/same"));
}

TEST_F(RemoteConfig, SearchUrlIsCutAfterSearchPhp) {
    ASSERT_TRUE(m_root.writeFile(kList, fixture("remote_phonebook_list.xml")));
    EXPECT_EQ("Company", model()->GetDisplayName());
    EXPECT_EQ("http://127.0.0.1/search.php", model()->GetConfiguredItemUrl(1));
    EXPECT_EQ("http://127.0.0.1/office.xml", model()->GetConfiguredItemUrl(0));
    // An index past the five slots gives an empty url rather than an error.
    EXPECT_EQ("", model()->GetConfiguredItemUrl(7));
    // Despite its url the search entry is not marked for fetching, and it starts without children.
    EXPECT_EQ(FILE_DOWNLOAD_NONE, access().status("http://127.0.0.1/search.php"));
    EXPECT_TRUE(access().childKeys("http://127.0.0.1/search.php").empty());
}

}  // namespace
