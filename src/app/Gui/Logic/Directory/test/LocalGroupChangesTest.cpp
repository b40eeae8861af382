// Adding, renaming and removing groups, directly and through the group
// controller.
#include "LocalChangesFixture.h"
#include "ContactGroupController.h"

namespace {

// Adds, renames and removes groups and checks the returned position, the order of the list, the
// saved files and the number of broadcasts. The list keeps group 0 first and group 1 last, with
// the user's groups sorted by name between them, so a returned position shifts with the names
// while the id stays. At the start Alice is in "Family", Dave in "Friend", Bob in the blacklist,
// and "Company" is empty. The last test sends the same kinds of change through the controller and
// looks at the model again at the end.
typedef ChangesTest GroupChangesTest;
using NS_DIRECTORY::CContactGroupController;

TEST_F(GroupChangesTest, RemovingAGroupMovesItsMembersToGroupZeroWithTwoBroadcasts) {
    Model* m = loaded();
    EXPECT_TRUE(m->RemoveGroup("Family"));
    EXPECT_EQ(findContact("Alice")->m_iGroupId, 0);
    EXPECT_EQ(groupNames(),
              (std::vector<std::string>{"All Contacts", "Company", "Friend", "Blacklist"}));
    // Both files change, the contacts because Alice moves and the groups because "Family" goes,
    // and each brings a broadcast. A group without members, as in the next test, brings one.
    EXPECT_EQ(CountChanged(), 2);
    EXPECT_EQ(readPhoneFile(GroupFile()).find("Family"), std::string::npos);
    EXPECT_NE(readPhoneFile(ContactFile()).find("display_name=\"Alice\""), std::string::npos);
    EXPECT_EQ(readPhoneFile(ContactFile()).find("group_id_name=\"3\""), std::string::npos);
}

TEST_F(GroupChangesTest, RemovingAnEmptyGroupSavesOnlyTheGroups) {
    Model* m = loaded();
    const Files before = files();
    EXPECT_TRUE(m->RemoveGroup("Company"));
    EXPECT_EQ(CountChanged(), 1);
    EXPECT_EQ(files().contacts, before.contacts);
}

TEST_F(GroupChangesTest, RemovingAllGroupsKeepsTheFixedOnes) {
    Model* m = loaded();
    EXPECT_TRUE(m->RemoveAllGroup());
    EXPECT_EQ(groupNames(), (std::vector<std::string>{"All Contacts", "Blacklist"}));
    EXPECT_EQ(findContact("Alice")->m_iGroupId, 0);
    EXPECT_EQ(findContact("Dave")->m_iGroupId, 0);
    EXPECT_EQ(findContact("Bob")->m_iGroupId, 1);
    // Only the two fixed groups are left, so a second call finds nothing to remove and reports
    // that as a failure with its own error id.
    EXPECT_FALSE(m->RemoveAllGroup());
    EXPECT_EQ(LastError(), -4);
}

TEST_F(GroupChangesTest, NewGroupsTakeTheNextIdAndSortByName) {
    Model* m = loaded();
    EXPECT_EQ(m->AddGroup(GroupRow("Band", kUserRing)), 1);
    EXPECT_EQ(m->GetGIdByGName("Band"), 5);
    // Sorting ignores case, so "all contacts" comes before "Band" and takes position 1, moving
    // "Band" to 2. The comparison with the fixed name is exact, which is why it is accepted at
    // all.
    EXPECT_EQ(m->AddGroup(GroupRow("all contacts")), 1);  // differs in case: a user group
    EXPECT_EQ(m->AddGroup(GroupRow("")), -1);
    EXPECT_EQ(groupNames(), (std::vector<std::string>{"All Contacts", "all contacts", "Band",
                                                      "Company", "Family", "Friend", "Blacklist"}));
    EXPECT_EQ(CountChanged(), 2);
}

TEST_F(GroupChangesTest, FiftyGroupsAreTheLimit) {
    Model* m = loaded();
    // Starts from the five default groups, so 45 more are added, G0 to G44, and the fixed groups
    // count towards the limit.
    for (int i = 0; m->GetCurrentGroupCount() < 50; ++i)
        ASSERT_GE(m->AddGroup(GroupRow("G" + std::to_string(i))), 0);
    EXPECT_EQ(m->AddGroup(GroupRow("One more")), -1);
    EXPECT_EQ(LastError(), -9);
}

TEST_F(GroupChangesTest, RenameKeepsTheIdAndTheMembers) {
    Model* m = loaded();
    // The result is a position that merely happens to equal the id: after the rename the order is
    // "All Contacts", "Company", "Friend", "Zoo", which puts "Zoo" at 3. The id is checked
    // separately below.
    EXPECT_EQ(m->UpdateGroupData("Family", GroupRow("Zoo")), 3);
    EXPECT_EQ(m->GetGIdByGName("Zoo"), 3);
    EXPECT_EQ(findContact("Alice")->m_iGroupId, 3);
    EXPECT_EQ(m->UpdateGroupData("Zoo", GroupRow("ZOO")), 3);  // capitals of the same word
    EXPECT_EQ(m->GetGIdByGName("ZOO"), 3);
    EXPECT_EQ(CountChanged(), 2);
}

TEST_F(GroupChangesTest, SameNameChangesOnlyTheRing) {
    Model* m = loaded();
    EXPECT_EQ(m->UpdateGroupData("Family", GroupRow("Family", kUserRing)), 2);
    EXPECT_EQ(CountChanged(), 1);
    EXPECT_EQ(m->UpdateGroupData("Family", GroupRow("Family", kUserRing)), 2);
    EXPECT_EQ(CountChanged(), 1);
    // The ring is saved in the short form with the "Config:" prefix, not as the full path that was
    // passed in.
    EXPECT_NE(readPhoneFile(GroupFile()).find("Config:Ring7.wav"), std::string::npos);
}

TEST_F(GroupChangesTest, RenameOfAnUnknownGroupIsRefusedWithoutError) {
    Model* m = loaded();
    EXPECT_EQ(m->UpdateGroupData("Nope", GroupRow("X")), -1);
    EXPECT_EQ(m->UpdateGroupData("", GroupRow("X")), -1);
    EXPECT_EQ(m->UpdateGroupData("Family", GroupRow("")), -1);
    // These refusals show only in the result of -1; a caller that looks at the error id alone
    // would miss them.
    EXPECT_EQ(LastError(), 0);
    EXPECT_EQ(m->GetGIdByGName("Family"), 3);
}

TEST_F(GroupChangesTest, ControllerForwardsToTheModel) {
    Model* m = loaded();
    CContactGroupController* controller = CContactGroupController::GetInstance();
    ASSERT_EQ(controller, CContactGroupController::GetInstance());
    EXPECT_EQ(controller->GetCurrentGroupCount(), 5);
    EXPECT_TRUE(controller->IsBlacklistIndex(controller->GetCurrentGroupCount() - 1));
    EXPECT_FALSE(controller->IsBlacklistIndex(0));
    EXPECT_EQ(controller->GetGroupIdByGroupName("Friend"), 4);
    // "Work" sorts after "Friend" and before the blacklist, which gives 4. "Job" also sorts after
    // "Friend", so the rename keeps that position.
    EXPECT_EQ(controller->AddGroup(GroupRow("Work")), 4);
    EXPECT_EQ(controller->UpdateGroupData("Work", GroupRow("Job")), 4);
    EXPECT_TRUE(controller->RemoveGroup("Job"));
    // The setter returns the limit that was valid before, here the default of 50.
    EXPECT_EQ(controller->SetMaxGroupCount(10), 50);
    EXPECT_EQ(controller->GetMaxGroupCount(), 10);
    EXPECT_FALSE(controller->GetGroupSimpleList(nullptr));
    EXPECT_FALSE(controller->GetGroupList(nullptr, true));

    ContactGroupListData page;
    EXPECT_TRUE(controller->GetGroupList(&page, false));
    EXPECT_EQ(page.m_iTotal, 4);

    ContactGroupData out = GroupRow("unchanged");
    EXPECT_FALSE(controller->GetGroupDataByClickAction(&out, "OpenSubPage(remote_phonebook_1)"));
    EXPECT_EQ(out.m_strDisplayName, "unchanged");
    EXPECT_FALSE(controller->GetGroupDataByClickAction(nullptr, "OpenSubPage(local_contact_1)"));
    // The number is the group id plus one, not a place in the list: 5 means id 4, "Friend", which
    // stands at position 3.
    EXPECT_TRUE(controller->GetGroupDataByClickAction(&out, "OpenSubPage(local_contact_5)"));
    EXPECT_EQ(out.m_strDisplayName, "Friend");
    EXPECT_EQ(m->GetCurrentGroupCount(), 5);
    CContactGroupController::ReleaseInstance();
}

}  // namespace
