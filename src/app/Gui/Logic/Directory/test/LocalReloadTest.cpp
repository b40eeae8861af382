// The asynchronous reload: both files are read in the task-action worker and
// taken over on the GUI thread with the rules of a load.
#include "CallLogView.h"
#include "LocalContactSearchAction.h"
#include "LocalDirectoryFixture.h"
#include "RIdGenerator.h"
#include "SundryError.h"

namespace {

// Rewrites the contact and group files under a model that is already loaded, asks for a reload and
// checks the lists, notifications, log lines and call-log names it leaves behind. SetUp loads
// Alice and Bob first, so old data can be told from new. The order in a test matters: the files
// are written before ReloadGroupAndItemByHttp, and the result is taken over only while
// finishReload pumps the GUI thread. What is asserted between those two calls therefore still sees
// the old lists and a reload under way.
class LocalReloadTest : public LocalDirectoryTest {
protected:
    void SetUp() override {
        LocalDirectoryTest::SetUp();
        writeGroups(DefaultGroups());
        writeContacts(Contact("Alice", 0, "mobile_number=\"111\"") + Contact("Bob", 2));
        model();
        // Drops what was broadcast up to here, so that DirectoryNotes lists only what the reload
        // itself sends.
        orl::clearNotifications();
        // No contact has the number 555, so its name can only come from this seed: a failed reload
        // must leave it, a successful one resets it to the number.
        calllog::Seed({"555"}, "Caller");
    }
    // Pumps until the reload's end has been broadcast.
    void finishReload() {
        ASSERT_TRUE(orl::pumpUntil([this] { return !model()->IsReloadGroupAndItemByHttp(); }));
    }
};

TEST_F(LocalReloadTest, BroadcastsStartChangeAndEnd) {
    writeContacts(Contact("Carol", 3) + Contact("Alice", 0));
    ASSERT_TRUE(model()->ReloadGroupAndItemByHttp());
    EXPECT_TRUE(model()->IsReloadGroupAndItemByHttp());
    finishReload();
    EXPECT_EQ(DirectoryNotes(), (std::vector<std::string>{"reload 1", "changed", "reload 2"}));
    // Carol stands first in the file, yet the list comes out ordered by name; Bob is gone because
    // the new file lacks him.
    EXPECT_EQ(contactNames(), (std::vector<std::string>{"Alice", "Carol"}));
    EXPECT_EQ(CountLog("CContactGeneralModel::OnTaskActionCallback begin"), 1);
    EXPECT_EQ(CountLog("CContactLocalSaveAction::Load isGroupSucc[1] isItemSucc[1]"), 1);
}

TEST_F(LocalReloadTest, MissingFileKeepsTheOldLists) {
    std::remove(m_root.real(ContactFile()).c_str());
    ASSERT_TRUE(model()->ReloadGroupAndItemByHttp());
    finishReload();
    // No "changed" between start and end: the group file could be read, but one failed part keeps
    // the whole result from being taken over.
    EXPECT_EQ(DirectoryNotes(), (std::vector<std::string>{"reload 1", "reload 2"}));
    EXPECT_EQ(contactNames(), (std::vector<std::string>{"Alice", "Bob"}));
    EXPECT_EQ(groups().size(), 5u);
    EXPECT_EQ(calllog::NameOf("555"), "Caller");
}

TEST_F(LocalReloadTest, ChangesAreRefusedWhileItRunsAndLookupsAnswerFromTheOldList) {
    // Nothing pumps from here to finishReload, so the reload counts as running even if the worker
    // has already read both files.
    ASSERT_TRUE(model()->ReloadGroupAndItemByHttp());
    EXPECT_EQ(model()->AddContactById(0, Row("Dan")), -1);
    EXPECT_EQ(Sundry_GetErrorInfo(), "Contact is syncing!");
    // Sundry_SetErrorId returns the id it replaces, as the checks below use it; resetting to 0
    // shows that the next refusal sets the error anew.
    Sundry_SetErrorId(0);
    EXPECT_EQ(model()->AddBlackContact(Row("Eve")), -1);
    EXPECT_EQ(Sundry_SetErrorId(0), -13);
    ContactGeneralSearchItemListData page;
    EXPECT_FALSE(model()->Search(&page, "OpenSubPage(local_contact_1)", "a"));
    EXPECT_EQ(Sundry_SetErrorId(0), -13);
    EXPECT_FALSE(model()->SearchAsync("OpenSubPage(local_contact_1)", "a", 0, 10, nullptr));
    EXPECT_EQ(Sundry_SetErrorId(0), -13);
    EXPECT_EQ(model()->GetContactNameByPhoneNumber("111"), "Alice");
    finishReload();
    // The refused Dan was not queued for later; he has to be added again once the reload is over.
    EXPECT_EQ(findContact("Dan"), nullptr);
    EXPECT_GE(model()->AddContactById(0, Row("Dan")), 0);
}

TEST_F(LocalReloadTest, TakeOverAppliesTheRulesOfALoad) {
    // BOB repeats Bob but for case and is dropped, Ghost names a group that does not exist and
    // moves to group 0, and of the 31 contacts in group 1 only 30 stay.
    std::string contacts = Contact("Bob", 0) + Contact("BOB", 0) + Contact("Ghost", 9);
    for (int i = 0; i < 31; ++i) contacts += Contact("Black" + std::to_string(100 + i), 1);
    writeContacts(contacts);
    // Group 5 repeats group 3 but for case and group 6 takes the fixed name of group 0, so both
    // go; groups 0 and 1 get their fixed names back.
    writeGroups(Group(0, "All") + Group(3, "Family") + Group(5, "FAMILY") +
                Group(6, "All Contacts") + Group(1, "Black List"));
    const std::string groupFile = readPhoneFile(GroupFile());
    const std::string contactFile = readPhoneFile(ContactFile());
    ASSERT_TRUE(model()->ReloadGroupAndItemByHttp());
    finishReload();
    EXPECT_EQ(groups(), (std::vector<std::pair<int, std::string>>{
                            {0, "All Contacts"}, {3, "Family"}, {1, "Blacklist"}}));
    ASSERT_NE(findContact("Bob"), nullptr);
    EXPECT_EQ(findContact("BOB"), nullptr);
    EXPECT_EQ(findContact("Ghost")->m_iGroupId, 0);
    EXPECT_EQ(model()->GetCurrentBlackCount(), 30);
    // The id counter stands at 6, the highest id in the file, although group 6 itself was dropped.
    EXPECT_EQ(model()->GetIdGenerator()->GetCurrent(), 6);
    // Taking over writes nothing.
    EXPECT_EQ(readPhoneFile(GroupFile()), groupFile);
    EXPECT_EQ(readPhoneFile(ContactFile()), contactFile);
}

TEST_F(LocalReloadTest, CallLogForgetsAndThenLearnsTheNames) {
    // These entries join the 555 of SetUp, which is still expected at the end.
    calllog::Seed({"1", "2", "3", "9", "111"});
    EXPECT_EQ(calllog::NameOf("111"), "Alice");
    writeContacts(Contact("Zoe", 0, "office_number=\"1\" mobile_number=\"2\" other_number=\"3\"") +
                  Contact("Adam", 0, "other_number=\"9\"") + Contact("Nobody", 0));
    ASSERT_TRUE(model()->ReloadGroupAndItemByHttp());
    finishReload();
    // Every entry shows its number first, then the numbers of the new
    // contacts take their names; 111 (Alice's, gone) and the unknown
    // caller keep their numbers.
    EXPECT_EQ(calllog::Names(), (std::map<std::string, std::string>{{"1", "Zoe"},
                                                                    {"2", "Zoe"},
                                                                    {"3", "Zoe"},
                                                                    {"9", "Adam"},
                                                                    {"111", "111"},
                                                                    {"555", "555"}}));
}

TEST_F(LocalReloadTest, AReloadAskedForWhileOneRunsWaitsAndThenReadsAgain) {
    ASSERT_TRUE(model()->ReloadGroupAndItemByHttp());
    // The worker has now read the old contacts, but without pumping they are not taken over, so
    // the next request meets a running reload.
    ASSERT_TRUE(TaskAction_WaitIdle());
    writeContacts(Contact("Late", 0));
    ASSERT_TRUE(model()->ReloadGroupAndItemByHttp());
    ASSERT_TRUE(TaskAction_WaitIdle());
    // Only one reader has run so far.
    EXPECT_EQ(CountLog("CContactLocalSaveAction::LoadItem begin"), 1);
    finishReload();
    EXPECT_EQ(CountLog("CContactLocalSaveAction::LoadItem begin"), 2);
    EXPECT_EQ(contactNames(), (std::vector<std::string>{"Late"}));
    // Both results are taken over, first the old contacts and then Late, inside a single pair of
    // start and end notes.
    EXPECT_EQ(DirectoryNotes(),
              (std::vector<std::string>{"reload 1", "changed", "changed", "reload 2"}));
}

TEST_F(LocalReloadTest, CachedSearchesAreDroppedByTheTakeOver) {
    ContactGeneralSearchItemListData page;
    page.m_iCount = 10;
    ASSERT_TRUE(model()->Search(&page, "OpenSubPage(local_contact_1)", "a"));
    ASSERT_EQ(page.m_iTotal, 1);
    writeContacts(Contact("Anna", 0) + Contact("Carla", 0));
    ASSERT_TRUE(model()->ReloadGroupAndItemByHttp());
    finishReload();
    ContactGeneralSearchItemListData next;
    next.m_iCount = 10;
    // Same key and group as before: an answer from the cache would still say 1 for Alice, while
    // Anna and Carla make 2.
    ASSERT_TRUE(model()->Search(&next, "OpenSubPage(local_contact_1)", "a"));
    EXPECT_EQ(next.m_iTotal, 2);
}

}  // namespace
