// The directory shortcut list: priorities, visibility rules and pages.
#include <fstream>
#include <sstream>

#include "DirectoryShortcut.h"
#include "RemoteQueryEnv.h"
#include "configParser.h"

using namespace NS_DIRECTORY;
using remotetest::RemoteBuiltTree;

namespace {

// Puts a shortcut file and configuration switches in place and checks which shortcut ids are
// shown, in what order and on which page. page() is the usual way in: it sets the window, calls
// GetShortcutList() and returns the ids with the total. An entry is shown when it is enabled, does
// not carry the disabled priority and its directory is switched on; the total counts these
// entries, not the rows of the file. The file is read again on each call, so a test can rewrite it
// between two pages.
const char kShortcutFile[] = "/config/data/favorite_setting.xml";

class Shortcut : public RemoteBuiltTree {
protected:
    void TearDown() override {
        // The shortcut list is a singleton, so it is released after each test, and before the base
        // class takes down the environment it reads from.
        CDirectoryShortcut::ReleaseInstance();
        RemoteBuiltTree::TearDown();
    }
    void useSample() {
        std::ifstream in(std::string(PHONE_TEST_DATA_DIR) + "/shortcut/favorite_setting.xml");
        std::ostringstream text;
        text << in.rdbuf();
        ASSERT_TRUE(m_root.writeFile(kShortcutFile, text.str()));
    }
    void writeItems(const std::string& items) {
        ASSERT_TRUE(m_root.writeFile(kShortcutFile,
                                     "<root_favorite_set>" + items + "</root_favorite_set>"));
    }
    // The ids of one page, and its total.
    std::vector<std::string> page(int from, int count, int* total = nullptr) {
        DirShortcutListData list;
        list.m_nFrom = from;
        // A count of 0 sets no limit: page(0, 0) returns all the shown shortcuts.
        list.m_nCount = count;
        EXPECT_TRUE(CDirectoryShortcut::GetInstance().GetShortcutList(&list));
        if (total != nullptr) *total = list.m_nTotal;
        std::vector<std::string> ids;
        for (const DirShortcutData& entry : list.m_listData) ids.push_back(entry.m_strIdName);
        return ids;
    }
};

struct SwitchCase {
    // Value for "BSFTActive". Only 1 switches BroadSoft on; the row with 2 expects its shortcuts
    // to be hidden.
    int bsft;
    int ldap;
    bool remote;
    std::vector<std::string> shown;
};

TEST_F(Shortcut, SwitchedOffDirectoriesAreLeftOutAndNotCounted) {
    // With everything on, six ids are shown. BroadSoft off removes broadsoftdirectory and
    // networkledger, LDAP off removes ldap, and no remote book removes remotedirectory; history
    // and localdirectory stay in each row.
    const SwitchCase cases[] = {
        {1,
         1,
         true,
         {"broadsoftdirectory", "history", "localdirectory", "networkledger", "ldap",
          "remotedirectory"}},
        {0, 1, true, {"history", "localdirectory", "ldap", "remotedirectory"}},
        {0, 0, true, {"history", "localdirectory", "remotedirectory"}},
        {2, 0, false, {"history", "localdirectory"}},
        {1, 0, false, {"broadsoftdirectory", "history", "localdirectory", "networkledger"}},
    };
    useSample();
    for (const SwitchCase& c : cases) {
        ASSERT_TRUE(configParser_SetConfigInt("BSFTActive", c.bsft));
        ASSERT_TRUE(configParser_SetConfigInt("LDAPSwitch", c.ldap));
        // Drops the remote model of the previous row, so that the slots given to startOffline()
        // are the ones in force.
        CContactRemoteModel::ReleaseInstance();
        // The named slot follows an empty one: a single name in any position is enough to show the
        // remote directory.
        startOffline(c.remote ? std::vector<remotetest::Slot>{{"", ""}, {"Book", ""}}
                              : std::vector<remotetest::Slot>{});
        // Starts at a value no list can have, so a total that was not filled in is noticed.
        int total = -1;
        EXPECT_EQ(c.shown, page(0, 0, &total)) << c.bsft << c.ldap << c.remote;
        EXPECT_EQ(static_cast<int>(c.shown.size()), total);
    }
}

TEST_F(Shortcut, PagesAreWindowsOverTheShownShortcuts) {
    useSample();
    ASSERT_TRUE(configParser_SetConfigInt("BSFTActive", 0));
    ASSERT_TRUE(configParser_SetConfigInt("LDAPSwitch", 1));
    startOffline({});
    int total = 0;
    // Shown: history, localdirectory, ldap.
    EXPECT_EQ((std::vector<std::string>{"ldap"}), page(2, 5, &total));
    // The window from 2 holds one of three shortcuts, yet the total stays 3, whatever part is
    // asked for.
    EXPECT_EQ(3, total);
    EXPECT_EQ((std::vector<std::string>{"history", "localdirectory"}), page(0, 2, &total));
    EXPECT_EQ(3, total);
    // A start equal to the total is an empty page, not a refusal.
    EXPECT_TRUE(page(3, 2, &total).empty());
    EXPECT_EQ(3, total);

    DirShortcutListData list;
    // Rows are appended: the caller's own entry stays in front, and a count of 1 adds one more,
    // which makes 2.
    list.m_listData.push_back(DirShortcutData());
    list.m_listData.back().m_strIdName = "caller's";
    list.m_nCount = 1;
    ASSERT_TRUE(CDirectoryShortcut::GetInstance().GetShortcutList(&list));
    EXPECT_EQ(2u, list.m_listData.size());
    EXPECT_EQ("caller's", list.m_listData.front().m_strIdName);

    DirShortcutListData refused;
    // A negative start is refused before anything is written, so the total keeps its 42.
    refused.m_nFrom = -1;
    refused.m_nTotal = 42;
    EXPECT_FALSE(CDirectoryShortcut::GetInstance().GetShortcutList(&refused));
    EXPECT_EQ(42, refused.m_nTotal);
    EXPECT_FALSE(CDirectoryShortcut::GetInstance().GetShortcutList(nullptr));
}

TEST_F(Shortcut, PrioritiesOrderAndDisabledItemsStayHidden) {
    // Priorities are out of order on purpose. Hidden are "off", "word" (only '1' enables), "none"
    // (no enable at all) and "mark", whose priority means disabled. "last" has no priority but is
    // enabled, so it comes after the numbered ones.
    writeItems(
        "<item id_name='c' enable='1' priority='3'/><item id_name='a' enable='1' priority='1'/>"
        "<item id_name='b' enable='1' priority='2'/><item id_name='off' enable='0' priority='1'/>"
        "<item id_name='word' enable='on' priority='1'/><item id_name='none' priority='0'/>"
        "<item id_name='last' enable='1'/><item id_name='mark' enable='1' priority='65535'/>");
    EXPECT_EQ((std::vector<std::string>{"a", "b", "c", "last"}), page(0, 0));
    const std::vector<CDirectoryShortcut::ItemData*>& items =
        CDirectoryShortcut::GetInstance().GetItems();
    // Hidden entries are still loaded, all eight of them, and those with the disabled priority
    // sort to the end.
    ASSERT_EQ(8u, items.size());
    EXPECT_EQ(1, items.front()->m_nPriority);
    EXPECT_EQ(CDirectoryShortcut::kDisabledPriority, items.back()->m_nPriority);
}

TEST_F(Shortcut, EveryCallReadsTheFileAsItIsNow) {
    writeItems("<item id_name='a' enable='1' priority='1'/>");
    EXPECT_EQ((std::vector<std::string>{"a"}), page(0, 0));
    writeItems(
        "<item id_name='a' enable='1' priority='2'/><item id_name='b' enable='1' priority='1'/>"
        "<item id_name='c' enable='1' priority='3'/>");
    EXPECT_EQ((std::vector<std::string>{"b", "a", "c"}), page(0, 0));
    // Broken XML empties the list instead of leaving the previous entries. The page call still
    // answers true with a total of 0; only ReloadConfigure() reports the failure.
    ASSERT_TRUE(m_root.writeFile(kShortcutFile, "<root_favorite_set><item"));
    int total = -1;
    EXPECT_TRUE(page(0, 0, &total).empty());
    EXPECT_EQ(0, total);
    EXPECT_FALSE(CDirectoryShortcut::GetInstance().ReloadConfigure());
    // Well-formed, but with another root element, which is refused in the same way.
    ASSERT_TRUE(m_root.writeFile(kShortcutFile, "<other/>"));
    EXPECT_FALSE(CDirectoryShortcut::GetInstance().ReloadConfigure());
    EXPECT_TRUE(CDirectoryShortcut::GetInstance().GetItems().empty());
}

}  // namespace
