// Changes of contacts: each saves once and broadcasts once, tells the call
// log what its entries are called now, and keeps the counts and the order.
#include "LocalChangesFixture.h"

namespace {

// Runs changes of contacts against the four contacts of the fixture and compares what the model
// returns with its lists, its counts, the two data files and the names in the call log. Each test
// begins with loaded() or loadedWithCalls(), which load the directory and then clear the
// broadcasts and the last error id, so what is counted afterwards comes from the test's own steps.
// CountChanged() is not reset between steps: an expected value includes the broadcasts of the
// steps before it. Positions returned by the model start at 0 and are counted within the contact's
// new group.
typedef ChangesTest ContactChangesTest;

// Call log numbers with the name shown for them; an empty name means that no contact has the
// number. Comparing the whole map also catches an entry that was renamed by mistake.
typedef std::map<std::string, std::string> Shown;

TEST_F(ContactChangesTest, MobileNumberChangeTellsTheCallLogTwiceAndSavesOnce) {
    Model* m = loadedWithCalls();
    const Files before = files();
    // The office number is repeated as it is stored, so the mobile number, 100 to 111, is the one
    // difference from Alice's entry.
    ContactGeneralItemData row = RowIn("Alice", "Family", "111");
    row.m_strOfficeNumber = "101";
    EXPECT_EQ(m->UpdateContactData("Alice", row), 0);

    // The old number forgets its name, the new one is named.
    EXPECT_EQ(calllog::Names(), (Shown{{"100", ""},
                                       {"101", "Alice"},
                                       {"111", "Alice"},
                                       {"200", "Bob"},
                                       {"300", "Carol"},
                                       {"400", "Dave"},
                                       {"999", ""}}));
    // Two numbers changed their name in the call log, yet the directory itself announces the
    // update once.
    EXPECT_EQ(CountChanged(), 1);
    EXPECT_FALSE(files().contacts == before.contacts);
    EXPECT_EQ(files().groups, before.groups);
    EXPECT_NE(readPhoneFile(ContactFile()).find("mobile_number=\"111\""), std::string::npos);
    EXPECT_EQ(findContact("Alice")->m_strMobileNumber, "111");
}

TEST_F(ContactChangesTest, UpdateThatChangesNothingSavesNothing) {
    Model* m = loaded();
    const Files before = files();
    // Name and numbers equal the stored ones except for capitals. The result is still 0, Alice's
    // position as the sole member of "Family", so a caller cannot tell from it whether anything
    // was saved.
    ContactGeneralItemData row = RowIn("ALICE", "Family", "100");
    row.m_strOfficeNumber = "101";
    EXPECT_EQ(m->UpdateContactData("alice", row), 0);
    EXPECT_TRUE(files() == before);
    EXPECT_EQ(CountChanged(), 0);
    // A change of letter case alone is not taken.
    EXPECT_NE(findContact("Alice"), nullptr);
}

TEST_F(ContactChangesTest, UpdateInPlaceMovesIntoTheBlacklistAndCountsPosition) {
    Model* m = loaded();
    // Alice sorts before Bob, the only blacklisted contact.
    EXPECT_EQ(m->UpdateContactData("Alice", RowIn("Alice", "Blacklist", "100")), 0);
    EXPECT_EQ(m->GetCurrentBlackCount(), 2);
    EXPECT_EQ(findContact("Alice")->m_iGroupId, 1);
    // Group 0 counts the contacts of all groups: Alice, Bob and Carol sort before Dave and give 3,
    // although two of them are in the blacklist by now.
    EXPECT_EQ(m->UpdateContactData("Dave", RowIn("Dave", "All Contacts")), 3);
    EXPECT_EQ(findContact("Dave")->m_iGroupId, 0);
}

TEST_F(ContactChangesTest, RenameReplacesTheContactKeepingItsFavouriteFlag) {
    Model* m = loadedWithCalls();
    // The new row says nothing about favourites, so the flag found on Zoe below can only have been
    // carried over from Carol. The old name is given in small letters because the lookup ignores
    // case.
    ContactGeneralItemData row = RowIn("Zoe", "Friend");
    row.m_strOfficeNumber = "300";
    EXPECT_EQ(m->UpdateContactData("carol", row), 1);  // after Dave in "Friend"
    EXPECT_EQ(contactNames(), (std::vector<std::string>{"Alice", "Bob", "Dave", "Zoe"}));
    const Model::ItemData* zoe = findContact("Zoe");
    ASSERT_NE(zoe, nullptr);
    EXPECT_TRUE(zoe->m_bFavorite);
    EXPECT_EQ(zoe->m_iGroupId, 4);
    EXPECT_EQ(m->GetCurrentFavorateCount(), 1);
    EXPECT_EQ(CountChanged(), 1);
    EXPECT_EQ(calllog::NameOf("300"), "Zoe");
    EXPECT_EQ(calllog::NameOf("400"), "Dave");
}

TEST_F(ContactChangesTest, RenameOutOfAFullListIsRefusedAndKeepsTheOldContact) {
    Model* m = loaded();
    // The count leaves out the blacklist: Alice, Carol and Dave make 3, and a limit of 3 leaves no
    // free place. Bob is not among them, so taking him out of the blacklist would make 4.
    m->SetMaxContactCount(m->GetCurrentContactCount());
    // Moving Bob out of the blacklist needs room in the list.
    EXPECT_EQ(m->UpdateContactData("Bob", RowIn("Bobby", "Family")), -1);
    EXPECT_EQ(LastError(), -7);
    EXPECT_NE(findContact("Bob"), nullptr);
    EXPECT_EQ(m->GetCurrentBlackCount(), 1);
    // Renaming within the list fits: the old contact's place is free.
    EXPECT_GE(m->UpdateContactData("Alice", RowIn("Alicia", "Family")), 0);
    EXPECT_NE(findContact("Alicia"), nullptr);
}

TEST_F(ContactChangesTest, BlacklistMovesFollowTheCountAndItsLimit) {
    Model* m = loaded();
    const int listed = m->GetCurrentContactCount();
    ASSERT_TRUE(m->Local2Black("alice"));
    EXPECT_EQ(m->GetCurrentBlackCount(), 2);
    EXPECT_EQ(m->GetCurrentContactCount(), listed - 1);
    EXPECT_TRUE(m->IsBlackContactNumber("100"));

    // At its limit the blacklist takes nobody more, whichever way is used.
    m->SetMaxBlackCount(2);
    // Bob and Alice already fill the two places. Local2Black() and SetContactGroupId() are
    // separate ways into the blacklist and have to refuse with the same error id.
    EXPECT_FALSE(m->Local2Black("Carol"));
    EXPECT_EQ(LastError(), -8);
    EXPECT_FALSE(m->SetContactGroupId("Carol", 1));
    EXPECT_EQ(LastError(), -8);
    EXPECT_EQ(m->GetCurrentBlackCount(), 2);

    ASSERT_TRUE(m->Black2Local("Alice"));
    // The way back leads to group 0, not to "Family", where Alice was before; her former group is
    // not remembered.
    EXPECT_EQ(findContact("Alice")->m_iGroupId, 0);
    EXPECT_EQ(m->GetCurrentBlackCount(), 1);
    EXPECT_EQ(CountChanged(), 2);
}

TEST_F(ContactChangesTest, MovingIntoItsOwnGroupChangesNothing) {
    Model* m = loaded();
    const Files before = files();
    // The result is false as for a refusal, and only the error id of 0 tells that nothing went
    // wrong.
    EXPECT_FALSE(m->SetContactGroupId("Alice", 3));
    EXPECT_EQ(LastError(), 0);
    EXPECT_TRUE(files() == before);
}

TEST_F(ContactChangesTest, ListMoveChecksRoomFirstAndMovesAllOrNone) {
    Model* m = loaded();
    // With Bob inside, a limit of 2 leaves one place. Three newcomers would make 4, so the whole
    // list is refused and not even Alice is moved.
    m->SetMaxBlackCount(2);
    const std::list<std::string> three = {"Alice", "Carol", "Dave"};
    EXPECT_EQ(m->IsListCanMove(three, "Blacklist"), -8);
    EXPECT_EQ(LastError(), 0);  // the check alone stores nothing
    EXPECT_EQ(m->MoveListToGroup(three, "Blacklist"), -8);
    EXPECT_EQ(LastError(), -8);
    EXPECT_EQ(m->GetCurrentBlackCount(), 1);

    // Names that match no contact, or match only ignoring case, are left out.
    EXPECT_EQ(m->MoveListToGroup({"Alice", "Alice", "carol", "Nobody"}, "Blacklist"), 0);
    // Bob and Alice make exactly 2. Had the repeated "Alice" been counted as a second newcomer,
    // the sum would be 3 and the move refused.
    EXPECT_EQ(m->GetCurrentBlackCount(), 2);
    EXPECT_EQ(findContact("Carol")->m_iGroupId, 0);
    EXPECT_EQ(CountChanged(), 1);
    EXPECT_EQ(CountLog("Local contact: change contact group from memory!"), 1);
}

TEST_F(ContactChangesTest, FavouritesAreMarkedAndClearedByName) {
    Model* m = loaded();
    // Alice is newly marked, Carol was a favourite already and "Nobody" is passed over; an unknown
    // name does not turn the result into false.
    EXPECT_TRUE(m->ToFavorateList({"Alice", "Carol", "Nobody"}));
    EXPECT_EQ(m->GetCurrentFavorateCount(), 2);
    EXPECT_EQ(CountChanged(), 1);
    EXPECT_TRUE(m->ToFavorateList({"Carol"}));
    EXPECT_EQ(CountChanged(), 1);  // nothing new to mark: nothing saved
    EXPECT_TRUE(m->RemoveFavorateList({"Carol"}));
    EXPECT_EQ(m->GetCurrentFavorateCount(), 1);
    EXPECT_TRUE(m->RemoveAllFavorates());
    EXPECT_EQ(m->GetCurrentFavorateCount(), 0);
    EXPECT_FALSE(findContact("Alice")->m_bFavorite);
    // Marking Alice, clearing Carol and clearing the rest make three broadcasts; the repeated
    // marking of Carol added none.
    EXPECT_EQ(CountChanged(), 3);
    EXPECT_NE(readPhoneFile(ContactFile()).find("is_favorate=\"0\""), std::string::npos);
    EXPECT_EQ(readPhoneFile(ContactFile()).find("is_favorate=\"1\""), std::string::npos);
}

TEST_F(ContactChangesTest, RemovingAFavouriteForgetsItsNumbersAndCounts) {
    Model* m = loadedWithCalls();
    EXPECT_TRUE(m->RemoveContact("Carol"));
    EXPECT_EQ(m->GetCurrentFavorateCount(), 0);
    EXPECT_EQ(calllog::NameOf("300"), "");
    EXPECT_EQ(calllog::NameOf("100"), "Alice");
    EXPECT_EQ(readPhoneFile(ContactFile()).find("Carol"), std::string::npos);
    EXPECT_EQ(CountChanged(), 1);
}

TEST_F(ContactChangesTest, RemovingAListSavesOnce) {
    Model* m = loadedWithCalls();
    EXPECT_TRUE(m->RemoveContactList({"Bob", "Dave", "Nobody"}));
    EXPECT_EQ(contactNames(), (std::vector<std::string>{"Alice", "Carol"}));
    EXPECT_EQ(m->GetCurrentBlackCount(), 0);
    EXPECT_EQ(CountChanged(), 1);
    EXPECT_EQ(calllog::Names(), (Shown{{"100", "Alice"},
                                       {"101", "Alice"},
                                       {"111", ""},
                                       {"200", ""},
                                       {"300", "Carol"},
                                       {"400", ""},
                                       {"999", ""}}));
}

TEST_F(ContactChangesTest, RemovingAllOfGroupZeroEmptiesTheDirectory) {
    Model* m = loadedWithCalls();
    // The number in the click action is the group id plus one, so local_contact_1 means group 0.
    // As that group stands for all contacts, Bob goes too, although he is in the blacklist.
    EXPECT_TRUE(m->RemoveAllContactsByClickAction("OpenSubPage(local_contact_1)"));
    EXPECT_TRUE(contactNames().empty());
    EXPECT_EQ(m->GetCurrentBlackCount(), 0);
    EXPECT_EQ(m->GetCurrentFavorateCount(), 0);
    EXPECT_EQ(CountChanged(), 1);
    for (const auto& shown : calllog::Names()) EXPECT_EQ(shown.second, "") << shown.first;
}

TEST_F(ContactChangesTest, RemovingAllOfOneGroupKeepsTheOthers) {
    Model* m = loaded();
    EXPECT_TRUE(m->RemoveAllContactsByClickAction("OpenSubPage(local_contact_4)"));  // Family
    EXPECT_EQ(contactNames(), (std::vector<std::string>{"Bob", "Carol", "Dave"}));
}

TEST_F(ContactChangesTest, ClickActionsOfOtherPagesRemoveNothing) {
    Model* m = loaded();
    const Files before = files();
    // The common parser reads these as group 0; they name no local group.
    for (const char* action : {"OpenSubPage(remote_phonebook_1)", "OpenLedgerPage(call_log_1)",
                               "OpenDirectoryPage(local_contact_list.xml)", "", "local_contact_0"})
        EXPECT_TRUE(m->RemoveAllContactsByClickAction(action)) << action;
    // The calls above return true without removing anything, so the list, the files and the
    // broadcasts have to show that nothing happened.
    EXPECT_EQ(contactNames().size(), 4u);
    EXPECT_TRUE(files() == before);
    EXPECT_EQ(CountChanged(), 0);
}

TEST_F(ContactChangesTest, AddingByGroupNameUsesTheExactName) {
    Model* m = loaded();
    EXPECT_EQ(m->AddContact(RowIn("Eve", "All Contacts", "500")), 4);  // among all contacts
    EXPECT_EQ(findContact("Eve")->m_iGroupId, 0);
    // Ann sorts before Dave, the other member of "Friend", which gives position 0 in that group.
    EXPECT_EQ(m->AddContact(RowIn("Ann", "Friend")), 0);
    EXPECT_EQ(findContact("Ann")->m_iGroupId, 4);
    EXPECT_FALSE(findContact("Ann")->m_bFavorite);
    EXPECT_EQ(m->GetContactNameByPhoneNumber("500"), "Eve");
}

TEST_F(ContactChangesTest, EmptyNameCanBeAddedOnce) {
    Model* m = loaded();
    EXPECT_GE(m->AddContactById(0, Row("")), 0);
    // The first nameless contact went into group 0 and this one is meant for group 2. It is
    // refused all the same, because a name has to be unique in the whole directory and the empty
    // name counts like any other.
    EXPECT_EQ(m->AddContactById(2, Row("")), -1);
    EXPECT_EQ(LastError(), -2);
}

}  // namespace
