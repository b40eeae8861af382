// The reload action's readers and writers, run directly.
#include <memory>

#include "ContactLocalSaveAction.h"
#include "LocalDirectoryFixture.h"
#include "src/local/ContactXmlFormat.h"

namespace {

using NS_DIRECTORY::CContactLocalSaveAction;

// Runs a single CContactLocalSaveAction in the calling thread and inspects the lists, error type
// and success flag it ends with. No model takes the lists over, so the tests see what the readers
// themselves do: names of fixed groups stay as the file has them and only exact duplicates are
// dropped. SetRead picks the direction of Exec, and the two dirty flags pick which of the files
// take part, so SetUp sets them and the paths before a test starts. The last two tests switch to
// writing and check the round trip and a failing write.
class LocalSaveActionTest : public LocalDirectoryTest {
protected:
    void SetUp() override {
        LocalDirectoryTest::SetUp();
        m_pAction = Directory_CreateLocalSaveAction();
        // A fatal failure in SetUp keeps the test body from running, so the tests use m_pAction
        // without a check.
        ASSERT_NE(m_pAction, nullptr);
        m_pAction->SetGroupFilePath(GroupFile());
        m_pAction->SetItemFilePath(ContactFile());
        m_pAction->SetGroupDirty(true);
        m_pAction->SetItemDirty(true);
        m_pAction->SetRead(true);
    }
    void TearDown() override {
        // Also reached when SetUp failed and m_pAction is still null, which the destroy function
        // accepts.
        Directory_DestroyLocalSaveAction(m_pAction);
        LocalDirectoryTest::TearDown();
    }
    std::vector<std::pair<int, std::string>> actionGroups() {
        std::vector<std::pair<int, std::string>> out;
        for (const Model::GroupData& group : m_pAction->GetGroupList())
            out.push_back(std::make_pair(group.m_iId, group.m_strDisplayName));
        return out;
    }
    std::vector<std::string> actionNames() {
        std::vector<std::string> out;
        for (const Model::ItemData& item : m_pAction->GetItemList())
            out.push_back(item.m_strDisplayName);
        return out;
    }
    // Owned by the fixture: made in SetUp, destroyed in TearDown.
    CContactLocalSaveAction* m_pAction = nullptr;
};

TEST_F(LocalSaveActionTest, CreatedWithRequestTypeTenAndNothingSet) {
    CContactLocalSaveAction* action = Directory_CreateLocalSaveAction();
    EXPECT_EQ(action->GetRequestType(), 10);
    EXPECT_FALSE(action->IsGroupDirty());
    EXPECT_FALSE(action->IsItemDirty());
    EXPECT_TRUE(action->GetCreatFlag());
    Directory_DestroyLocalSaveAction(action);
    Directory_DestroyLocalSaveAction(nullptr);
}

TEST_F(LocalSaveActionTest, MissingContactFileFailsWithErrorType45) {
    writeGroups(DefaultGroups());
    EXPECT_FALSE(m_pAction->Exec());
    EXPECT_EQ(m_pAction->GetTaskActionErrorType(), 45);
    EXPECT_FALSE(m_pAction->IsOperationSucceed());
    EXPECT_TRUE(m_pAction->GetItemList().empty());
    // The groups were read although the contacts failed, so a caller has to look at the success
    // flag and not at whether a list is filled.
    EXPECT_EQ(actionGroups().size(), 5u);
}

TEST_F(LocalSaveActionTest, APartNotAskedForLeavesTheActionFailed) {
    writeGroups(DefaultGroups());
    writeContacts(Contact("A", 0));
    m_pAction->SetGroupDirty(false);
    // The contacts load well, yet Load returns false: success needs both parts, and a part that is
    // not dirty counts as not done.
    EXPECT_FALSE(m_pAction->Load());
    EXPECT_FALSE(m_pAction->IsOperationSucceed());
    EXPECT_TRUE(m_pAction->GetGroupList().empty());
    EXPECT_EQ(actionNames(), (std::vector<std::string>{"A"}));
}

TEST_F(LocalSaveActionTest, FixedGroupsAreMadeWhenTheFileLacksThem) {
    writeGroups(Group(4, "Friend") + Group(2, "company"));
    // A file without contacts is a success, unlike a file that does not exist.
    writeContacts("");
    ASSERT_TRUE(m_pAction->Load());
    EXPECT_TRUE(m_pAction->IsOperationSucceed());
    // Group 0 always stands first and group 1 last; between them user groups sort by name without
    // regard to case, since by bytes "Friend" would come before "company".
    EXPECT_EQ(actionGroups(),
              (std::vector<std::pair<int, std::string>>{
                  {0, "All Contacts"}, {2, "company"}, {4, "Friend"}, {1, "Blacklist"}}));
    EXPECT_TRUE(m_pAction->GetGroupList().front().m_bReadOnly);
    EXPECT_TRUE(m_pAction->GetGroupList().back().m_bReadOnly);
    EXPECT_EQ(m_pAction->GetGroupList().back().m_strRing, "");
}

TEST_F(LocalSaveActionTest, FixedGroupsKeepTheNamesOfTheFile) {
    // Group 0 appears twice and the later name wins. The file's order does not matter: group 1 is
    // written first and still ends up last.
    writeGroups(Group(1, "Black List") + Group(0, "All") + Group(0, "Everyone"));
    writeContacts("");
    ASSERT_TRUE(m_pAction->Load());
    EXPECT_EQ(actionGroups(),
              (std::vector<std::pair<int, std::string>>{{0, "Everyone"}, {1, "Black List"}}));
}

TEST_F(LocalSaveActionTest, SixtyUserGroupsKeepTheFortyEightSmallestNames) {
    std::string body = Group(0, "All Contacts") + Group(1, "Blacklist");
    // Written from G159 down to G100, so keeping the first 48 read would give the wrong ones. The
    // names kept are G100 to G147, which with the two fixed groups makes 50.
    for (int i = 59; i >= 0; --i) body += Group(10 + i, "G" + std::to_string(100 + i));
    writeGroups(body);
    writeContacts("");
    ASSERT_TRUE(m_pAction->Load());
    std::vector<std::pair<int, std::string>> loaded = actionGroups();
    ASSERT_EQ(loaded.size(), 50u);
    EXPECT_EQ(loaded[1].second, "G100");
    // Index 0 is group 0, so index 48 holds the 48th user group, G100 + 47.
    EXPECT_EQ(loaded[48].second, "G147");
    EXPECT_EQ(loaded[49].first, 1);
}

TEST_F(LocalSaveActionTest, DuplicatesAreExactAndEmptyNamesDropped) {
    writeGroups(DefaultGroups() + Group(7, "Family") + Group(8, ""));
    // The second "bob" is an exact repeat and goes, while "Bob" differs in case and stays. An
    // empty name and a missing name attribute both drop the contact.
    writeContacts(Contact("bob", 0, "mobile_number=\"1\"") + Contact("Bob", 0) +
                  Contact("bob", 0, "mobile_number=\"2\"") + Contact("", 0) +
                  "<contact office_number=\"5\"/>\n" + Contact("Al", 0));
    ASSERT_TRUE(m_pAction->Load());
    EXPECT_EQ(actionNames(), (std::vector<std::string>{"Al", "bob", "Bob"}));
    EXPECT_EQ(m_pAction->GetItemList().begin()->m_strDisplayName, "Al");
    // The mobile number 1 shows that the first of two equal names is the one kept.
    EXPECT_EQ(std::next(m_pAction->GetItemList().begin())->m_strMobileNumber, "1");
    // The five default groups remain: the second Family and the nameless group 8 add nothing.
    EXPECT_EQ(actionGroups().size(), 5u);
}

TEST_F(LocalSaveActionTest, ContactWithOnlyANameHasTheDefaults) {
    writeGroups(DefaultGroups());
    writeContacts(
        "<contact display_name=\"Solo\"/>\n"
        "<contact display_name=\"Typed\" group_id_name=\"abc\" line=\"7x\" "
        "is_favorate=\"yes\" name_index=\"123\"/>\n");
    ASSERT_TRUE(m_pAction->Load());
    const Model::ItemData& solo = m_pAction->GetItemList().front();
    EXPECT_EQ(solo.m_strDisplayName, "Solo");
    EXPECT_EQ(solo.m_iLine, 0);
    EXPECT_EQ(solo.m_iSelectedPhoto, 0);
    // A missing group attribute gives -1, while the unreadable "abc" below gives 0.
    EXPECT_EQ(solo.m_iGroupId, -1);
    EXPECT_FALSE(solo.m_bFavorite);
    EXPECT_TRUE(solo.m_strMobileNumber.empty());
    // The key is made from the name with the phone keypad: S is 7, o is 6, l is 5, o is 6.
    EXPECT_EQ(solo.m_strNameKey, "7656");
    const Model::ItemData& typed = m_pAction->GetItemList().back();
    EXPECT_EQ(typed.m_iGroupId, 0);
    // The number is read up to the first character that is no digit, so "7x" gives 7.
    EXPECT_EQ(typed.m_iLine, 7);
    EXPECT_FALSE(typed.m_bFavorite);
    // The name_index of the file, 123, is not used; Typed turns into 8-9-7-3-3.
    EXPECT_EQ(typed.m_strNameKey, "89733");
}

TEST_F(LocalSaveActionTest, SavedFilesReadBackTheSame) {
    Model::GroupData family;
    family.m_iId = 3;
    // The ampersand and angle brackets here, and the quotes in the contact's name, have a meaning
    // in XML and only come back intact if the writer escapes them and the reader undoes it.
    family.m_strDisplayName = "Family & <Friends>";
    family.m_strRing = "/data/userdata/sound/Ring7.wav";
    family.m_bReadOnly = false;
    CContactLocalSaveAction::GroupList groups{NS_DIRECTORY::ContactXml::MakeFixedGroup(0), family,
                                              NS_DIRECTORY::ContactXml::MakeFixedGroup(1)};
    Model::ItemData item;
    item.m_strDisplayName = "Ann \"A\"";
    item.m_strOfficeNumber = "1";
    item.m_strMobileNumber = "2";
    item.m_strOtherNumber = "3";
    // A path outside the known folders has no short form and must come back as it went in.
    item.m_strRing = "/no/folder/r.wav";
    item.m_strPhoto = "/phone/resource/sysdata/contact-image/a.png";
    item.m_strNameKey = "266";
    item.m_iLine = 2;
    item.m_iSelectedPhoto = 5;
    item.m_iGroupId = 3;
    item.m_bFavorite = true;
    m_pAction->SetGroupList(groups);
    m_pAction->SetItemList(CContactLocalSaveAction::ItemList{item});
    // From here Exec writes the two lists to the files instead of filling them.
    m_pAction->SetRead(false);
    ASSERT_TRUE(m_pAction->Exec());
    EXPECT_TRUE(m_pAction->IsOperationSucceed());
    const std::string written = readPhoneFile(ContactFile());
    // In the file a known folder is replaced by a prefix, Resource: for the photo and Config: for
    // the ring; reading turns it into the full path again.
    EXPECT_NE(written.find("default_photo=\"Resource:a.png\""), std::string::npos);
    EXPECT_NE(readPhoneFile(GroupFile()).find("ring=\"Config:Ring7.wav\""), std::string::npos);

    // A second action does the reading, so nothing can come from the lists still held by the one
    // that wrote.
    CContactLocalSaveAction* reader = Directory_CreateLocalSaveAction();
    reader->SetGroupFilePath(GroupFile());
    reader->SetItemFilePath(ContactFile());
    reader->SetGroupDirty(true);
    reader->SetItemDirty(true);
    reader->SetRead(true);
    ASSERT_TRUE(reader->Exec());
    ASSERT_EQ(reader->GetGroupList().size(), 3u);
    // Family is the second entry because group 0 comes first.
    const Model::GroupData& readFamily = *std::next(reader->GetGroupList().begin());
    EXPECT_EQ(readFamily.m_strDisplayName, family.m_strDisplayName);
    EXPECT_EQ(readFamily.m_strRing, family.m_strRing);
    ASSERT_EQ(reader->GetItemList().size(), 1u);
    const Model::ItemData& readItem = reader->GetItemList().front();
    EXPECT_EQ(readItem.m_strDisplayName, item.m_strDisplayName);
    EXPECT_EQ(readItem.m_strRing, item.m_strRing);
    EXPECT_EQ(readItem.m_strPhoto, item.m_strPhoto);
    EXPECT_EQ(readItem.m_iLine, 2);
    EXPECT_EQ(readItem.m_iSelectedPhoto, 5);
    EXPECT_EQ(readItem.m_iGroupId, 3);
    EXPECT_TRUE(readItem.m_bFavorite);
    Directory_DestroyLocalSaveAction(reader);
}

TEST_F(LocalSaveActionTest, FailedWriteIsReported) {
    // Makes a directory where the contact file belongs, so opening that path for writing fails.
    ASSERT_TRUE(m_root.makeDirs(ContactFile()));
    m_pAction->SetRead(false);
    EXPECT_FALSE(m_pAction->Exec());
    EXPECT_EQ(m_pAction->GetTaskActionErrorType(), NS_TA::TA_FILE_OPERATE_FAILED);
    // The group file is written all the same: a failure in one file does not undo the other.
    EXPECT_TRUE(phoneFileExists(GroupFile()));
}

}  // namespace
