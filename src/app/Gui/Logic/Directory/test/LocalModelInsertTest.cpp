// The two insertions every load and change rests on, and the conversions.
#include "CallLogView.h"
#include "LocalDirectoryFixture.h"
#include "SundryError.h"
#include "SundryMedia.h"

namespace {

// Calls the model's insertions and conversions directly with records built here, below the level
// of the ordinary changes. SetUp() writes the five default groups and an empty contact list, and
// the model is first created in the test body, after both files are in place. An insertion returns
// a position or -1, and its last argument decides whether the change is saved and broadcast. Most
// tests pass false, so they look at the lists, counts and error texts alone.
class LocalInsertTest : public LocalDirectoryTest {
protected:
    void SetUp() override {
        LocalDirectoryTest::SetUp();
        writeGroups(DefaultGroups());
        writeContacts("");
    }
    static Model::ItemData Item(const std::string& name, int group, bool favorite = false,
                                const std::string& mobile = "") {
        Model::ItemData item;
        item.m_strDisplayName = name;
        item.m_strMobileNumber = mobile;
        item.m_iGroupId = group;
        item.m_bFavorite = favorite;
        return item;
    }
    // Reset() comes first so that the fields not set here have defined values.
    static Model::GroupData GroupRecord(int id, const std::string& name) {
        Model::GroupData group;
        group.Reset();
        group.m_iId = id;
        group.m_strDisplayName = name;
        return group;
    }
};

TEST_F(LocalInsertTest, PositionCountsTheContactsOfTheGroupBeforeIt) {
    Model* m = model();
    ASSERT_EQ(m->MyInsertContact(Item("Alice", 0), false), 0);
    ASSERT_EQ(m->MyInsertContact(Item("Bob", 0), false), 1);
    ASSERT_EQ(m->MyInsertContact(Item("Dave", 3), false), 0);
    EXPECT_EQ(m->MyInsertContact(Item("Carol", 0), false), 2);
    // "Cyril" is fourth in the whole list, but the position counts within group 3, where only Dave
    // follows him: 0.
    EXPECT_EQ(m->MyInsertContact(Item("Cyril", 3), false), 0);
    EXPECT_EQ(contactNames(), (std::vector<std::string>{"Alice", "Bob", "Carol", "Cyril", "Dave"}));
}

TEST_F(LocalInsertTest, DuplicateIgnoringCaseIsRefusedWithNothingChanged) {
    Model* m = model();
    ASSERT_EQ(m->MyInsertContact(Item("Bob", 0), false), 0);
    calllog::Seed({"222"}, "Caller");
    // The name differs in case, the group is another one and saving is asked for, yet the contact
    // is refused. That has to happen before the call log is told, or 222 would lose the name
    // "Caller".
    EXPECT_EQ(m->MyInsertContact(Item("bOB", 3, false, "222"), true), -1);
    EXPECT_EQ(Sundry_GetErrorInfo(), "Contact name already existed!");
    EXPECT_EQ(contactNames(), (std::vector<std::string>{"Bob"}));
    EXPECT_EQ(calllog::NameOf("222"), "Caller");
    EXPECT_EQ(CountChanged(), 0);
}

TEST_F(LocalInsertTest, LimitsRefuseWithTheirErrorIds) {
    Model* m = model();
    m->SetMaxContactCount(1);
    EXPECT_EQ(m->SetMaxBlackCount(1), 30);
    ASSERT_EQ(m->MyInsertContact(Item("A", 0), false), 0);
    // "A" is in group 0 and "B" would go to group 2, but both draw on the same limit of 1. The
    // blacklist has its own, so "C" still fits afterwards.
    EXPECT_EQ(m->MyInsertContact(Item("B", 2), false), -1);
    EXPECT_EQ(Sundry_GetErrorInfo(), "Contact list is full!");
    ASSERT_GE(m->MyInsertContact(Item("C", 1), false), 0);
    EXPECT_EQ(m->MyInsertContact(Item("D", 1), false), -1);
    EXPECT_EQ(Sundry_GetErrorInfo(), "Sorry,Only 30 Blacklists are allowed!");
    EXPECT_EQ(m->GetCurrentContactCount(), 1);
    EXPECT_EQ(m->GetCurrentBlackCount(), 1);
}

TEST_F(LocalInsertTest, CountersFollowTheInsertions) {
    Model* m = model();
    m->MyInsertContact(Item("A", 1, true), false);
    m->MyInsertContact(Item("B", 0, true), false);
    m->MyInsertContact(Item("C", 2), false);
    EXPECT_EQ(m->GetCurrentBlackCount(), 1);
    // "A" is in the blacklist and a favourite and counts for both. The contact count leaves the
    // blacklist out, so "B" and "C" make 2.
    EXPECT_EQ(m->GetCurrentFavorateCount(), 2);
    EXPECT_EQ(m->GetCurrentContactCount(), 2);
}

TEST_F(LocalInsertTest, InsertionWithoutDirtyNeitherSavesNorBroadcasts) {
    model();
    calllog::Seed({"123"});
    model()->MyInsertContact(Item("A", 0, false, "123"), false);
    EXPECT_EQ(readPhoneFile(ContactFile()).find("\"A\""), std::string::npos);
    EXPECT_EQ(CountChanged(), 0);
    // The call log learns the name even when nothing is saved or broadcast; the last argument does
    // not govern that step.
    EXPECT_EQ(calllog::NameOf("123"), "A");
}

TEST_F(LocalInsertTest, GroupsStayBetweenTheFixedOnesInNameOrder) {
    Model* m = model();
    EXPECT_EQ(m->MyInsertGroup(GroupRecord(5, "apple"), false), 1);
    // "All Contacts", "apple", "Company", "Family" and "Friend" come before "Zulu", which gives 5
    // and pushes the blacklist to 6.
    EXPECT_EQ(m->MyInsertGroup(GroupRecord(6, "Zulu"), false), 5);
    EXPECT_EQ(m->MyInsertGroup(GroupRecord(7, "FAMILY"), false), -1);
    EXPECT_EQ(Sundry_GetErrorInfo(), "Group name already existed!");
    EXPECT_EQ(groups().front().first, 0);
    EXPECT_EQ(groups().back().first, 1);
    EXPECT_EQ(groups()[1].second, "apple");
    EXPECT_EQ(groups()[5].second, "Zulu");
}

TEST_F(LocalInsertTest, FixedNamesAreRefusedExactlyButNotInOtherCase) {
    Model* m = model();
    EXPECT_EQ(m->MyInsertGroup(GroupRecord(5, "All Contacts"), false), -1);
    EXPECT_EQ(m->MyInsertGroup(GroupRecord(6, "Blacklist"), false), -1);
    // User groups are compared ignoring case, as "FAMILY" shows in the test before, but the two
    // fixed names only exactly. The five loaded groups and this one make 6.
    EXPECT_GT(m->MyInsertGroup(GroupRecord(7, "all contacts"), false), 0);
    EXPECT_EQ(m->GetCurrentGroupCount(), 6);
}

TEST_F(LocalInsertTest, GroupRefusalsWithoutErrorId) {
    Model* m = model();
    Sundry_SetErrorId(0);
    EXPECT_EQ(m->MyInsertGroup(GroupRecord(5, ""), false), -1);
    // Five groups are loaded already, so a limit of 5 is reached at once.
    m->SetMaxGroupCount(5);
    EXPECT_EQ(m->MyInsertGroup(GroupRecord(6, "Sixth"), false), -1);
    // Setting the error id returns the one stored before, which makes this a way to read it.
    EXPECT_EQ(Sundry_SetErrorId(0), 0);
}

TEST_F(LocalInsertTest, AddContactRefusesUnknownGroupAndFullLists) {
    Model* m = model();
    EXPECT_EQ(m->AddContactById(9, Row("A")), -1);
    EXPECT_EQ(Sundry_GetErrorInfo(), "Invalid group id!");
    m->SetMaxContactCount(0);
    EXPECT_EQ(m->AddContactById(0, Row("A")), -1);
    EXPECT_EQ(Sundry_GetErrorInfo(), "Contact list is full!");
    m->SetMaxBlackCount(0);
    EXPECT_EQ(m->AddBlackContact(Row("B")), -1);
    EXPECT_EQ(Sundry_GetErrorInfo(), "Sorry,Only 30 Blacklists are allowed!");
    EXPECT_TRUE(m->GetContactList().empty());
}

TEST_F(LocalInsertTest, AddedContactGetsItsKeyAndIsNoFavourite) {
    Model* m = model();
    ContactGeneralItemData row = Row("Anna", "0171");
    // The group comes from the id passed to AddContactById(), here 2; the name in the row has no
    // say.
    row.m_strGroupName = "ignored";
    row.m_iLine = 3;
    ASSERT_EQ(m->AddContactById(2, row), 0);
    const Model::ItemData* item = findContact("Anna");
    ASSERT_NE(item, nullptr);
    // The key spells the name in the digits of a phone keypad: A is 2, n is 6, n is 6, a is 2.
    EXPECT_EQ(item->m_strNameKey, "2662");
    EXPECT_EQ(item->m_iGroupId, 2);
    EXPECT_EQ(item->m_iLine, 3);
    EXPECT_FALSE(item->m_bFavorite);
}

TEST_F(LocalInsertTest, ConversionsFollowTheGroupTable) {
    Model* m = model();
    Model::ItemData item = Item("Ann", 3);
    item.m_strRing = "/no/such/ring.wav";
    ContactGeneralItemData row;
    ASSERT_TRUE(m->MyID2CGID(&row, item));
    EXPECT_EQ(row.m_strGroupName, "Family");
    // A ring file that does not exist is shown as no ring, while a contact without a picture gets
    // the default one.
    EXPECT_EQ(row.m_strRing, "");
    EXPECT_EQ(row.m_strPhoto, Sundry_GetDefaultContactImage());
    item.m_iGroupId = 77;
    // No group has the id 77, so there is no name to put into the row and the conversion fails.
    EXPECT_FALSE(m->MyID2CGID(&row, item));
    EXPECT_FALSE(m->MyID2CGID(nullptr, item));

    Model::ItemData out;
    out.m_strNameKey = "kept";
    EXPECT_FALSE(m->MyCGID2ID(&out, -1, row, false));
    EXPECT_EQ(Sundry_GetErrorInfo(), "Args Error!");
    ASSERT_TRUE(m->MyCGID2ID(&out, 4, row, true));
    EXPECT_EQ(out.m_iGroupId, 4);
    EXPECT_TRUE(out.m_bFavorite);
    // The conversion does not touch the name key, so a caller that changes the name has to see to
    // the key itself.
    EXPECT_EQ(out.m_strNameKey, "kept");

    Model::GroupData group;
    ContactGroupData uiGroup;
    uiGroup.m_strDisplayName = "New";
    EXPECT_FALSE(m->MyCGD2GD(&group, -2, uiGroup));
    EXPECT_EQ(Sundry_GetErrorInfo(), "Invalid group id!");
    ASSERT_TRUE(m->MyCGD2GD(&group, 1, uiGroup));
    // Whether a group is read-only follows from its id, not from the row: 1 is a fixed group, 8 is
    // not.
    EXPECT_TRUE(group.m_bReadOnly);
    ASSERT_TRUE(m->MyCGD2GD(&group, 8, uiGroup));
    EXPECT_FALSE(group.m_bReadOnly);
}

TEST_F(LocalInsertTest, LookupByNumberTakesTheFirstContactInNameOrder) {
    Model* m = model();
    m->AddContactById(0, Row("Zed", "", "555"));
    m->AddContactById(0, Row("Amy", "555"));
    // Amy was added second but sorts before Zed, and the order of the list decides. It does not
    // matter that 555 is her mobile number and his office number. Only the whole number matches,
    // so 55 finds nobody.
    EXPECT_EQ(m->GetContactNameByPhoneNumber("555"), "Amy");
    EXPECT_EQ(m->GetContactNameByPhoneNumber("55"), "");
    EXPECT_EQ(m->GetContactNameByPhoneNumber(""), "");
    EXPECT_EQ(m->GetContactNameByPhoneNumber(nullptr), "");
}

}  // namespace
