// The whole-tree searches over every downloaded contact.
#include <algorithm>

#include "RemoteQueryEnv.h"

using namespace NS_DIRECTORY;
using remotetest::RemoteBuiltTree;

namespace {

// These URLs are the keys of the two book nodes; the tests hang contacts under them with addUnit
// instead of downloading pages.
const char kBook1[] = "http://127.0.0.1:1/one.xml";
const char kBook2[] = "http://127.0.0.1:1/two.xml";

class RemoteTreeSearch : public RemoteBuiltTree {
protected:
    void SetUp() override {
        RemoteBuiltTree::SetUp();
        startOffline({{"One", kBook1}, {"Two", kBook2}});
    }
    // Works on a copy, so hits can be compared without depending on the order in which the search
    // walks the tree.
    static std::vector<std::string> sorted(std::vector<std::string> names) {
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(RemoteTreeSearch, OneNumberGivesTheFirstMatchingNumberOrAnEmptyOne) {
    addUnit(kBook1, "Ann", {"9123", "5123"});
    addUnit(kBook2, "Bert", {"777"});
    addMenu(kBook2, "Sub", "http://127.0.0.1:1/sub.xml");
    addUnit("http://127.0.0.1:1/sub.xml", "Cleo", {"0", "123"});
    RemoteSearchListData digits = request("123");
    ASSERT_TRUE(model()->SearchWithOneNumber(&digits));
    // Both of Ann's numbers contain 123 and the first one is given; Cleo's "0" does not match, so
    // her second number is.
    EXPECT_EQ((std::vector<std::string>{"Ann:9123", "Cleo:123"}), sorted(hitNames(digits, true)));
    EXPECT_EQ(2, digits.m_nTotal);
    for (const RemoteSearchItemData& hit : digits.m_listData) EXPECT_EQ(0, hit.m_nType);

    RemoteSearchListData letters = request("E");
    ASSERT_TRUE(model()->SearchWithOneNumber(&letters));
    // The letter matches names regardless of case. Such a hit carries one empty number, not an
    // empty list.
    EXPECT_EQ((std::vector<std::string>{"Bert:", "Cleo:"}), sorted(hitNames(letters, true)));
    for (const RemoteSearchItemData& hit : letters.m_listData) {
        EXPECT_EQ(std::vector<std::string>{""}, hit.m_vecNumbers);
    }
    RemoteSearchListData every = request("");
    ASSERT_TRUE(model()->SearchWithOneNumber(&every));
    // Ann, Bert and Cleo make three; the menu node Sub is not counted.
    EXPECT_EQ(3, every.m_nTotal);
    EXPECT_FALSE(model()->SearchWithOneNumber(nullptr));
}

TEST_F(RemoteTreeSearch, MultNumberListsEveryMatchAndNumbersOnlyInTheWindow) {
    for (int i = 0; i < 5; ++i) addUnit(kBook1, "Match" + std::to_string(i), {"1", "2"});
    addUnit(kBook2, "Other", {"3"});
    // The window starts at 0 and holds 2. All five matches are listed and counted, but only those
    // inside the window get their numbers filled in.
    RemoteSearchListData result = request("match", 0, 2);
    ASSERT_TRUE(model()->SearchWithMultNumber(&result));
    EXPECT_EQ(5, result.m_nTotal);
    // An ASSERT, because front and back below need a list that is not empty.
    ASSERT_EQ(5u, result.m_listData.size());
    int withNumbers = 0;
    for (const RemoteSearchItemData& hit : result.m_listData) {
        if (!hit.m_vecNumbers.empty()) {
            EXPECT_EQ((std::vector<std::string>{"1", "2"}), hit.m_vecNumbers);
            ++withNumbers;
        }
    }
    EXPECT_EQ(2, withNumbers);
    // The window's hits are the first two listed.
    EXPECT_FALSE(result.m_listData.front().m_vecNumbers.empty());
    EXPECT_TRUE(result.m_listData.back().m_vecNumbers.empty());

    // A digit key looks at numbers only, a letter key at names only.
    RemoteSearchListData byNumber = request("3");
    ASSERT_TRUE(model()->SearchWithMultNumber(&byNumber));
    EXPECT_EQ((std::vector<std::string>{"Other:3"}), hitNames(byNumber, true));
    addUnit(kBook2, "Agent 3", {"9"});
    // One letter is enough to make this a name search: the contact is found by its name although
    // its only number is 9.
    RemoteSearchListData byName = request("agent 3");
    ASSERT_TRUE(model()->SearchWithMultNumber(&byName));
    EXPECT_EQ((std::vector<std::string>{"Agent 3"}), hitNames(byName));
    // A negative start index is refused outright, not moved up to 0.
    RemoteSearchListData refused = request("a", -3, 1);
    EXPECT_FALSE(model()->SearchWithMultNumber(&refused));
}

TEST_F(RemoteTreeSearch, OnlyDownloadedContactsAreSearched) {
    addUnit(kBook1, "Kept", {"42"});
    // Contact nodes are always downloaded; a node's status other than that
    // leaves it out.
    const std::vector<std::string> keys = access().childKeys(kBook1);
    ASSERT_EQ(1u, keys.size());
    RemoteSearchListData found = request("42");
    ASSERT_TRUE(model()->SearchWithOneNumber(&found));
    EXPECT_EQ(1, found.m_nTotal);
    // The contact stays in the tree with the same number; the status alone takes the total from 1
    // to 0, while the search itself still succeeds.
    setStatus(keys.front(), FILE_DOWNLOAD_FAILED);
    RemoteSearchListData none = request("42");
    ASSERT_TRUE(model()->SearchWithOneNumber(&none));
    EXPECT_EQ(0, none.m_nTotal);
}

}  // namespace
