// The incremental remote search: full walks, narrowings of the cached hits,
// pages of the cache, and their agreement with fresh searches.
#include <random>

#include "ContactRemoteSearchAction.h"
#include "ContactRemoteSearchHelper.h"
#include "RemoteQueryEnv.h"

using namespace NS_DIRECTORY;
using remotetest::RemoteBuiltTree;

namespace {

// Two phonebooks are needed to tell a change of the address from a change of the key, and to check
// the order in which all phonebooks are searched.
const char kBook1[] = "http://127.0.0.1:1/one.xml";
const char kBook2[] = "http://127.0.0.1:1/two.xml";

class RemoteSearchHelper : public RemoteBuiltTree {
protected:
    void SetUp() override {
        RemoteBuiltTree::SetUp();
        startOffline({{"One", kBook1}, {"Two", kBook2}});
    }
    // Searches with the helper; the result's hits are emptied first, as the
    // search action does.
    static RemoteSearchListData search(CContactRemoteSearchHelper& helper, const std::string& key,
                                       const std::string& url, int from = 0, int count = 0) {
        RemoteSearchListData result = request(key, from, count);
        // Success is expected here, so tests of refused searches call SearchLocal directly.
        EXPECT_TRUE(helper.SearchLocal(&result, url)) << key;
        return result;
    }
    // A new helper has nothing cached and must walk the tree. Its answer is the reference for what
    // a long-lived helper serves from its cache, and its counters do not mix with those of the
    // other.
    static RemoteSearchListData fresh(const std::string& key, const std::string& url, int from = 0,
                                      int count = 0) {
        CContactRemoteSearchHelper helper;
        return search(helper, key, url, from, count);
    }
};

TEST_F(RemoteSearchHelper, GrowingKeyWalksOnceThenNarrowsAndAgreesWithFreshSearches) {
    // Keypad 5 is j, k, l; 6 is m, n, o; 7 is p, q, r, s.
    addUnit(kBook1, "Jon Smith", {"100"});
    addUnit(kBook1, "Kmart", {"200"});
    addUnit(kBook1, "Lopez", {"300"});
    addUnit(kBook1, "Amy", {"5678"});
    addUnit(kBook1, "Bob", {"900"});  // keypad 262
    CContactRemoteSearchHelper helper;
    // Jon starts with 566 on the keypad and Kmart with 562, so both match 56 but drop out at 567.
    // Lopez gives 56739 and stays. Amy is 269 and matches through the number 5678.
    const std::vector<std::pair<std::string, std::vector<std::string>>> steps = {
        {"5", {"Jon Smith", "Kmart", "Lopez", "Amy"}},
        {"56", {"Jon Smith", "Kmart", "Lopez", "Amy"}},
        {"567", {"Lopez", "Amy"}},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        const RemoteSearchListData got = search(helper, steps[i].first, kBook1);
        EXPECT_EQ(steps[i].second, hitNames(got)) << steps[i].first;
        EXPECT_EQ(static_cast<int>(steps[i].second.size()), got.m_nTotal);
        const RemoteSearchListData expected = fresh(steps[i].first, kBook1);
        EXPECT_EQ(hitNames(expected, true), hitNames(got, true)) << steps[i].first;
        EXPECT_EQ(expected.m_nTotal, got.m_nTotal);
    }
    // The walk is for "5". "56" and "567" each extend the key before them, so both are answered
    // from the hits already found.
    EXPECT_EQ(1, helper.GetCounters().nWalks);
    EXPECT_EQ(2, helper.GetCounters().nNarrowings);
    // Going back is no narrowing: the tree is walked again.
    EXPECT_EQ((std::vector<std::string>{"Jon Smith", "Kmart", "Lopez", "Amy"}),
              hitNames(search(helper, "56", kBook1)));
    EXPECT_EQ(2, helper.GetCounters().nWalks);
}

TEST_F(RemoteSearchHelper, SameKeyInOtherCasePagesTheCacheAndOtherUrlWalks) {
    addUnit(kBook1, "Abe", {"1"});
    addUnit(kBook1, "Gabby", {"2"});
    addUnit(kBook1, "Zed", {"3"});
    addUnit(kBook2, "Abigail", {"4"});
    CContactRemoteSearchHelper helper;
    // The key may stand anywhere in the name: "ab" is at the start of Abe and inside Gabby.
    EXPECT_EQ((std::vector<std::string>{"Abe", "Gabby"}), hitNames(search(helper, "ab", kBook1)));
    // The window from 1 skips Abe and leaves one row, while the total still counts both hits.
    const RemoteSearchListData page = search(helper, "Ab", kBook1, 1, 5);
    EXPECT_EQ((std::vector<std::string>{"Gabby"}), hitNames(page));
    EXPECT_EQ(2, page.m_nTotal);
    EXPECT_EQ(1, helper.GetCounters().nWalks);
    EXPECT_EQ(0, helper.GetCounters().nNarrowings);
    // The first search counts as a paging too: it walks to fill the cache and then takes its
    // window from it.
    EXPECT_EQ(2, helper.GetCounters().nPagings);
    // The key is the same but the address is not, so the cached hits of the first phonebook must
    // not be used.
    EXPECT_EQ((std::vector<std::string>{"Abigail"}), hitNames(search(helper, "ab", kBook2)));
    EXPECT_EQ(2, helper.GetCounters().nWalks);
}

TEST_F(RemoteSearchHelper, DigitKeysMatchKeypadNamesOrNumbersLetterKeysNamesOnly) {
    addUnit(kBook1, "Dave", {"555"});    // keypad 3283
    addUnit(kBook1, "Erin", {"3283"});   // keypad 3746
    addUnit(kBook1, "x3283y", {"777"});  // digits in the name pass as they are
    addUnit(kBook1, "Nobody", {"1"});
    EXPECT_EQ((std::vector<std::string>{"Dave", "Erin", "x3283y"}),
              hitNames(fresh("3283", kBook1)));
    // A letter key is compared with the name as written. The two others matched 3283 through a
    // number and through digits in the name, which does not help them here.
    EXPECT_EQ((std::vector<std::string>{"Dave"}), hitNames(fresh("dav", kBook1)));
    // A letter key never looks at numbers.
    addUnit(kBook1, "Plain", {"12a45"});
    // One letter is enough to make the whole key a letter key: 2a4 does occur in the number 12a45
    // but is not looked for there.
    EXPECT_TRUE(hitNames(fresh("2a4", kBook1)).empty());
}

TEST_F(RemoteSearchHelper, UnitsWithoutNameAreCachedButNeverCountedOrReturned) {
    // The unit matches both 12 and 123 by its number, so it is a hit in either search. Ann, with
    // 1299, matches only the shorter key.
    addUnit(kBook1, "", {"1234"});
    addUnit(kBook1, "Ann", {"1299"});
    CContactRemoteSearchHelper helper;
    RemoteSearchListData first = search(helper, "12", kBook1);
    EXPECT_EQ((std::vector<std::string>{"Ann"}), hitNames(first));
    EXPECT_EQ(1, first.m_nTotal);
    RemoteSearchListData narrowed = search(helper, "123", kBook1);
    EXPECT_TRUE(hitNames(narrowed).empty());
    EXPECT_EQ(0, narrowed.m_nTotal);
    // The second answer came from the cache, so the nameless unit is left out when narrowing as
    // well as after a walk.
    EXPECT_EQ(1, helper.GetCounters().nNarrowings);
}

TEST_F(RemoteSearchHelper, NarrowingDropsMissesSoTheShorterKeyWalksAgain) {
    addUnit(kBook1, "Abe");
    addUnit(kBook1, "Abby");
    CContactRemoteSearchHelper helper;
    EXPECT_EQ(2u, hitNames(search(helper, "ab", kBook1)).size());
    // Neither name contains "abx", so the narrowing leaves no hits. The next search for "ab" could
    // not get Abe and Abby back from that cache and has to walk.
    EXPECT_TRUE(hitNames(search(helper, "abx", kBook1)).empty());
    EXPECT_EQ((std::vector<std::string>{"Abe", "Abby"}), hitNames(search(helper, "ab", kBook1)));
    EXPECT_EQ(2, helper.GetCounters().nWalks);
    EXPECT_EQ(1, helper.GetCounters().nNarrowings);
}

TEST_F(RemoteSearchHelper, AllPhonebooksInConfigurationOrderDepthFirst) {
    // The menu is added before "Al Top", and its page is searched at the point where the menu is
    // met. That is why "Al Deep" comes first in the expected order.
    addMenu(kBook1, "Sub", "http://127.0.0.1:1/sub.xml");
    addUnit("http://127.0.0.1:1/sub.xml", "Al Deep");
    addUnit(kBook1, "Al Top");
    addUnit(kBook2, "Al Two");
    // Soft keys and page keys are passed over.
    addSoftKey(kBook1, "Al Key", "http://127.0.0.1:1/key.xml");
    addPageKey(kBook2, "Al Page", "http://127.0.0.1:1/page.xml");
    EXPECT_EQ((std::vector<std::string>{"Al Deep", "Al Top", "Al Two"}),
              hitNames(fresh("al", REMOTE_PHONEBOOK_ALL_URL)));
}

TEST_F(RemoteSearchHelper, FailuresLeaveTheTotalAndAnEmptyKeyForcesAWalk) {
    addUnit(kBook1, "Ann");
    CContactRemoteSearchHelper helper;
    RemoteSearchListData result = request("", 0, 0);
    // The total is preset so that a refused search can be seen to leave it untouched; the negative
    // start below is checked in the same way with 5.
    result.m_nTotal = 77;
    EXPECT_FALSE(helper.SearchLocal(&result, kBook1));
    EXPECT_EQ(77, result.m_nTotal);
    EXPECT_FALSE(helper.SearchLocal(nullptr, kBook1));
    result = request("a");
    EXPECT_FALSE(helper.SearchLocal(&result, ""));
    result = request("a", -1, 3);
    result.m_nTotal = 5;
    EXPECT_FALSE(helper.SearchLocal(&result, kBook1));
    EXPECT_EQ(5, result.m_nTotal);
    // An unknown URL finds nothing but answers.
    result = request("a");
    // This differs from the empty address above, which is refused: here the search succeeds and
    // sets the total to 0.
    EXPECT_TRUE(helper.SearchLocal(&result, "http://127.0.0.1:1/none.xml"));
    EXPECT_EQ(0, result.m_nTotal);
}

TEST_F(RemoteSearchHelper, ResetKeyForgetsTheCache) {
    addUnit(kBook1, "Ann");
    CContactRemoteSearchHelper helper;
    search(helper, "an", kBook1);
    helper.ResetKey();
    // "ann" extends "an" and would normally be a narrowing. After ResetKey there is nothing to
    // narrow, so both searches walk.
    search(helper, "ann", kBook1);
    EXPECT_EQ(2, helper.GetCounters().nWalks);
    EXPECT_EQ(0, helper.GetCounters().nNarrowings);
}

// Random trees and random typing: whatever the helper serves from its cache
// equals what a fresh search of the same key and window gives.
TEST_F(RemoteSearchHelper, PropertyIncrementalEqualsFresh) {
    // The fixed seed gives the same trees and keys in every run, so a failure can be repeated.
    std::mt19937 random(20261222);
    // The small alphabet makes hits frequent. Its letters share few keypad digits (a and b are 2,
    // j, k and l are 5, m and n are 6), and the space and the 5 test characters that are not
    // letters.
    const std::string letters = "abjklmn 5";
    auto text = [&](int length) {
        std::string out;
        for (int i = 0; i < length; ++i) out += letters[random() % letters.size()];
        return out;
    };
    for (int i = 0; i < 150; ++i) {
        const std::string parent = (i % 3 == 0) ? kBook2 : kBook1;
        std::vector<std::string> numbers;
        // The limit is drawn anew at each pass. A third pass would need a value above 2, which the
        // remainder cannot give, so a unit has 0, 1 or 2 numbers.
        for (int n = 0; n < static_cast<int>(random() % 3); ++n) {
            numbers.push_back(std::to_string(random() % 100000));
        }
        // The units with index 0, 17, 34 and so on have no name, so nameless hits also pass
        // through the cache.
        addUnit(parent, i % 17 == 0 ? std::string() : text(1 + random() % 8), numbers);
    }
    const std::vector<std::string> urls = {kBook1, kBook2, REMOTE_PHONEBOOK_ALL_URL};
    const std::string keyChars = "5612abjkAB";
    // One helper serves all rounds, so its cache meets changes of address and new keys as well as
    // growing ones.
    CContactRemoteSearchHelper helper;
    int narrowings = 0;
    for (int round = 0; round < 60; ++round) {
        const std::string url = urls[random() % urls.size()];
        std::string key;
        const int length = 1 + random() % 4;
        // Within a round the address stays and the key grows by one character, which is what
        // allows narrowing. A digit key can turn into a letter key on the way, as from 5 to 5a.
        for (int c = 0; c < length; ++c) {
            key += keyChars[random() % keyChars.size()];
            const int from = random() % 4;
            // A count of 0 asks for everything from the start position on; other windows may reach
            // past the last hit.
            const int count = random() % 6;
            const RemoteSearchListData got = search(helper, key, url, from, count);
            const RemoteSearchListData expected = fresh(key, url, from, count);
            ASSERT_EQ(hitNames(expected, true), hitNames(got, true)) << key << " " << url;
            ASSERT_EQ(expected.m_nTotal, got.m_nTotal) << key << " " << url;
        }
        narrowings = helper.GetCounters().nNarrowings;
    }
    // Without a single narrowing the comparison would only have set walks against walks, so this
    // makes sure that the cache was put to use.
    EXPECT_GT(narrowings, 0);
}

}  // namespace
