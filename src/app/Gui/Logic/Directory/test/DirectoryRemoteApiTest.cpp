// The exported functions of the remote phonebook, the caller-name lookups in
// the order the callers use them (local first, then remote), and whether
// another directory than the local one is configured.
#include "ContactRemoteAction.h"
#include "ContactRemoteItem.h"
#include "ContactRemoteModel.h"
#include "ContactRemoteSearchData.h"
#include "DirectoryApi.h"
#include "DirectoryApiFixture.h"
#include "configParser.h"

namespace {

// Writes a phonebook list and configuration switches, then reads them back through the exported
// functions. For lookups and searches, loadBook() lists one book and puts contacts straight into
// the remote model under that book's URL, so no download is needed. callerName() chains the local
// and the remote lookup, and the remote one depends on a configuration switch that a test has to
// set first. A second, parameterized suite varies the remote book and LDAP and compares the four
// answers about what is configured.
const char kBook[] = "http://127.0.0.1:1/book.xml";

class DirectoryRemoteApiTest : public DirectoryApiTest {
protected:
    NS_DIRECTORY::CContactRemoteModel* remote() {
        return NS_DIRECTORY::CContactRemoteModel::GetInstance();
    }

    // One phonebook with a URL (offline: nothing is fetched) and its
    // contacts put in the tree as a downloaded page would.
    void loadBook(const std::vector<std::pair<std::string, std::string>>& contacts) {
        // The same URL goes into the list and into each added contact below; it is what ties the
        // contacts to this book.
        writeFile("/config/data/remote_phonebook_list.xml",
                  "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                  "<root_remote_phonebook display_name=\"Corp\">\n<item name=\"Book\" url=\"" +
                      std::string(kBook) + "\"/>\n</root_remote_phonebook>\n");
        for (const auto& c : contacts) {
            NS_DIRECTORY::ContactRemoteUnit unit;
            unit.name = c.first;
            unit.numbers.push_back(c.second);
            // Zero means that the contact was added. The streamed name tells which entry of the
            // list failed.
            ASSERT_EQ(remote()->MyAddUnitContact(unit, kBook), 0) << c.first;
        }
    }

    // What the call log, the keys and the others do to name a caller.
    static std::string callerName(const std::string& number) {
        // A local name ends the search. Only an empty answer together with a switch that is not
        // zero leads to the remote lookup, so "0100" stops at Bob, "0200" goes on to Rita and
        // "0777" stays empty.
        std::string name = Directory_GetContactNameByNumber(number.c_str());
        if (name.empty() && configParser_GetConfigInt("SearchNameFromRemoteSwitch") != 0) {
            name = Directory_GetRemoteContactNameByNumber(number);
        }
        return name;
    }
};

TEST_F(DirectoryRemoteApiTest, ConfiguredNamesInSlotOrderWithoutEmptySlots) {
    writeRemoteList("Corp", {"One", "", "Three", "", "Five"});
    // Starts with an old entry to show that the call replaces the contents of the list instead of
    // appending to them.
    std::list<std::string> names = {"left over"};
    ASSERT_TRUE(Directory_GetAllConfiguredItemName(&names));
    EXPECT_EQ(names, (std::list<std::string>{"One", "Three", "Five"}));
    EXPECT_FALSE(Directory_GetAllConfiguredItemName(nullptr));
    // Indexes count slots from 0 and keep the gaps: "Three" is slot 2 here though it is second in
    // the list above. The empty slot 1 and slot 7 past the end give the same empty answer.
    EXPECT_EQ(Directory_GetRemoteGroupName(2), "Three");
    EXPECT_EQ(Directory_GetRemoteGroupName(1), "");
    EXPECT_EQ(Directory_GetRemoteGroupName(7), "");
    EXPECT_EQ(Directory_GetRemoteDisplayName(), "Corp");
    EXPECT_TRUE(Directory_IsRemoteContactConfigured());
}

TEST_F(DirectoryRemoteApiTest, NothingConfiguredWithEmptySlots) {
    // Five slots exist, but none has a name; slots alone do not make the remote phonebook
    // configured.
    writeRemoteList("Corp", {"", "", "", "", ""});
    EXPECT_FALSE(Directory_IsRemoteContactConfigured());
    std::list<std::string> names;
    // Finding no names is still a success with an empty list; the test above gets false for a null
    // list.
    ASSERT_TRUE(Directory_GetAllConfiguredItemName(&names));
    EXPECT_TRUE(names.empty());
}

TEST_F(DirectoryRemoteApiTest, LocalNameFirstThenRemote) {
    ASSERT_TRUE(configParser_SetConfigInt("SearchNameFromRemoteSwitch", 1));
    // "0100" is known to both directories under different names, so the result shows which one was
    // asked first.
    loadBook({{"Remote Bob", "0100"}, {"Rita", "0200"}});
    // The local directory answers the numbers it has.
    EXPECT_EQ(Directory_GetContactNameByNumber("0100"), "Bob");
    EXPECT_EQ(callerName("0100"), "Bob");
    // The local lookup knows only local contacts; the remote one the rest.
    EXPECT_EQ(Directory_GetContactNameByNumber("0200"), "");
    EXPECT_EQ(Directory_GetRemoteContactNameByNumber("0200"), "Rita");
    EXPECT_EQ(callerName("0200"), "Rita");
    EXPECT_EQ(callerName("0777"), "");
}

TEST_F(DirectoryRemoteApiTest, RemoteLookupOnlyWhenSwitchedOn) {
    loadBook({{"Rita", "0200"}});
    // Rita is in the tree already; the switch, not yet set in this test, is all that hides her.
    EXPECT_EQ(Directory_GetRemoteContactNameByNumber("0200"), "");
    ASSERT_TRUE(configParser_SetConfigInt("SearchNameFromRemoteSwitch", 1));
    // The switch takes effect on the next call, without loading the book again.
    EXPECT_EQ(Directory_GetRemoteContactNameByNumber("0200"), "Rita");
    EXPECT_EQ(Directory_GetRemoteContactNameByNumber("020"), "");
}

TEST_F(DirectoryRemoteApiTest, SearchesOverTheDownloadedContacts) {
    loadBook({{"Rita", "0200"}, {"Rob", "0210"}, {"Sam", "0300"}});
    RemoteSearchListData one;
    // "02" occurs in 0200 and 0210 but not in 0300, hence a total of 2.
    one.m_strKey = "02";
    ASSERT_TRUE(Directory_SearchRemoteWithOneNumber(&one));
    EXPECT_EQ(one.m_nTotal, 2);
    RemoteSearchListData many;
    // This search also matches names: "Sa" finds Sam, whose number contains no letters.
    many.m_strKey = "Sa";
    ASSERT_TRUE(Directory_SearchRemoteWithMultNumber(&many));
    ASSERT_EQ(many.m_listData.size(), 1u);
    EXPECT_EQ(many.m_listData.front().m_strName, "Sam");
    EXPECT_FALSE(Directory_SearchRemoteWithOneNumber(nullptr));
    EXPECT_FALSE(Directory_SearchRemoteWithMultNumber(nullptr));
}

TEST_F(DirectoryRemoteApiTest, DownloadActionCreatedWithBothArguments) {
    NS_DIRECTORY::CContactRemoteAction* action =
        Directory_CreateContactRemoteAction("/tmp/page.xml", kBook);
    ASSERT_NE(action, nullptr);
    // The action is only created and handed back here, never started. What the create function
    // returns goes back through this call.
    Directory_DestroyContactRemoteAction(action);
    EXPECT_EQ(Directory_CreateContactRemoteAction(nullptr, kBook), nullptr);
    EXPECT_EQ(Directory_CreateContactRemoteAction("/tmp/page.xml", nullptr), nullptr);
}

// Which directories beside the local one are configured: remote, BroadSoft
// (needs "BSFTActive" and a named directory) and LDAP, each alone.
struct OtherCase {
    // Serves as the suffix of the test's name and as the printed form of the parameter.
    const char* name;
    bool remote;
    bool ldap;
    // Expected combined answer. BroadSoft stays off in these rows, so it equals remote or ldap.
    bool other;
};

// GoogleTest finds this overload through the argument's namespace and prints the name instead of
// the bytes of the struct.
void PrintTo(const OtherCase& c, std::ostream* os) { *os << c.name; }

class DirectoryOtherConfiguredTest : public DirectoryApiTest,
                                     public ::testing::WithParamInterface<OtherCase> {};

TEST_P(DirectoryOtherConfiguredTest, AnyOfRemoteBroadSoftOrLdap) {
    const OtherCase& c = GetParam();
    // One slot is written in either case; an empty name in it stands for no remote phonebook.
    writeRemoteList("Corp", {c.remote ? "Book" : ""});
    ASSERT_TRUE(configParser_SetConfigInt("LDAPSwitch", c.ldap ? 1 : 0));
    EXPECT_EQ(Directory_IsLdapContactConfigured(), c.ldap);
    EXPECT_EQ(Directory_IsRemoteContactConfigured(), c.remote);
    // The test leaves "BSFTActive" unset and names no BroadSoft directory, so the answer is false
    // in each row.
    EXPECT_FALSE(Directory_IsBroadSoftContactConfigured());
    EXPECT_EQ(Directory_IsOtherLocalContactConfigured(), c.other);
}

// The two flags in all four combinations; the combined answer is false only when both are off.
const OtherCase kOtherCases[] = {
    {"None", false, false, false},
    {"OnlyLdap", false, true, true},
    {"OnlyRemote", true, false, true},
    {"Both", true, true, true},
};

INSTANTIATE_TEST_SUITE_P(Directories, DirectoryOtherConfiguredTest,
                         ::testing::ValuesIn(kOtherCases),
                         [](const ::testing::TestParamInfo<OtherCase>& info) {
                             // GoogleTest requires these suffixes to be unique and free of spaces
                             // and punctuation.
                             return std::string(info.param.name);
                         });

}  // namespace
