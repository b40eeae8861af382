// Lookups by name and number, rings of callers, the blacklist test, paged
// lists and the menu rows.
#include "LocalChangesFixture.h"
#include "DirectoryDefaultIcon.h"
#include "MenuData.h"
#include "talkCallOut.h"

namespace {

// The alias gives these tests their own suite name on the shared fixture. They rely on the
// contacts from loaded(): Alice (100) in Family, Bob (200) on the blacklist, Carol (300) in group
// 0 and a favourite, and Dave (400) in Friend.
typedef ChangesTest QueriesTest;

// Reduces a page to its display names in page order, so that one comparison checks both content
// and sorting.
std::vector<std::string> Names(const ContactGeneralItemListData& page) {
    std::vector<std::string> out;
    for (const ContactGeneralItemData& row : page.m_listItems) out.push_back(row.m_strDisplayName);
    return out;
}

// Aaron's office number equals Alice's mobile number. He sorts before her, so he wins, although he
// was added later and the match is in another field. Numbers must match in full: neither "10" nor
// "+100" finds 100.
TEST_F(QueriesTest, NumberLookupTakesTheFirstContactInNameOrder) {
    Model* m = loaded();
    ASSERT_GE(m->AddContactById(0, Row("Aaron", "", "100")), 0);  // office = Alice's mobile
    EXPECT_EQ(m->GetContactNameByPhoneNumber("100"), "Aaron");
    EXPECT_EQ(m->GetContactNameByPhoneNumber("10"), "");
    EXPECT_EQ(m->GetContactNameByPhoneNumber("+100"), "");
    EXPECT_EQ(m->GetContactNameByPhoneNumber(nullptr), "");
    EXPECT_EQ(m->GetContactNameByPhoneNumber("200"), "Bob");  // blacklisted ones too

    ContactGeneralItemData row;
    EXPECT_TRUE(m->GetContactDataByNumber(&row, "400"));
    EXPECT_EQ(row.m_strDisplayName, "Dave");
    EXPECT_EQ(row.m_strGroupName, "Friend");
    // A null target is refused even though the number exists.
    EXPECT_FALSE(m->GetContactDataByNumber(nullptr, "400"));
    EXPECT_FALSE(m->GetContactDataByNumber(&row, "999"));
}

// An empty number must be rejected before comparing, or it would match Bob's empty fields and
// count every caller without a number as blacklisted.
TEST_F(QueriesTest, BlacklistTestMatchesOnlyBlacklistedNumbersExactly) {
    Model* m = loaded();
    EXPECT_TRUE(m->IsBlackContactNumber("200"));
    EXPECT_FALSE(m->IsBlackContactNumber("100"));
    // Bob's office and other numbers are empty.
    EXPECT_FALSE(m->IsBlackContactNumber(""));
    EXPECT_FALSE(m->IsBlackContactNumber(nullptr));
    EXPECT_FALSE(m->IsBlackContactNumber("20"));
}

// The contact's own ring comes first, then the ring of its group, and otherwise the result is
// empty.
TEST_F(QueriesTest, CallerRingIsTheContactsThenItsGroups) {
    Model* m = loaded();
    // The 2 is Family's position in the group list, after All Contacts and Company; its id is 3.
    ASSERT_EQ(m->UpdateGroupData("Family", GroupRow("Family", kSystemRing)), 2);
    ContactGeneralItemData row = RowIn("Alice", "Family", "100");
    row.m_strOfficeNumber = "101";
    row.m_strRing = kUserRing;
    ASSERT_EQ(m->UpdateContactData("Alice", row), 0);
    EXPECT_EQ(m->GetContactRingByNumber("100", ""), kUserRing);
    EXPECT_EQ(CountLog("The ring path in contact is: /data/userdata/sound/Ring7.wav"), 1);

    // The contact still stores this path, but the file is now gone. The lookup checks that the
    // file exists and falls back to the ring of Family.
    ASSERT_EQ(::remove(m_root.real(kUserRing).c_str()), 0);
    EXPECT_EQ(m->GetContactRingByNumber("100", ""), kSystemRing);
    // Carol's group (0) has no ring.
    EXPECT_EQ(m->GetContactRingByNumber("300", ""), "");
    EXPECT_EQ(m->GetContactRingByNumber("999", ""), "");
    // Four lookups have run by now but only three of these lines are expected, so one of them
    // returns before reaching the log.
    EXPECT_EQ(CountLog("After locate ring, the path is:"), 3);
}

// The two ways of asking differ. By number, the stored path comes back even though no such file
// exists; by name, the row carries the default picture instead. The number sits in the "other"
// field, which the lookup also covers.
TEST_F(QueriesTest, PictureByNumberIsTheStoredPath) {
    Model* m = loaded();
    ContactGeneralItemData row = RowIn("Dave", "Friend");
    row.m_strOtherNumber = "400";
    row.m_strPhoto = "/gone.png";
    ASSERT_EQ(m->UpdateContactData("Dave", row), 0);
    EXPECT_EQ(m->GetContactImageByNumber("400", ""), "/gone.png");
    EXPECT_EQ(m->GetContactImageByNumber("999", nullptr), "");
    ContactGeneralItemData out;
    EXPECT_TRUE(m->GetContactData(&out, "dave"));
    EXPECT_EQ(out.m_strPhoto, Sundry_GetDefaultContactImage());
}

// Case is ignored but the whole name must match, so "Al" does not find Alice. An unknown name
// gives group id -1 or an empty string.
TEST_F(QueriesTest, LookupsByNameIgnoreCase) {
    Model* m = loaded();
    EXPECT_TRUE(m->IsContactExist("ALICE"));
    EXPECT_FALSE(m->IsContactExist("Al"));
    EXPECT_EQ(m->GetContactGroupId("bob"), 1);
    EXPECT_EQ(m->GetContactGroupId("nobody"), -1);
    // Despite its name, this call returns the name of the contact's group and not a ring.
    EXPECT_EQ(m->GetGroupRingByContact("alice"), "Family");
    EXPECT_EQ(m->GetGroupRingByContact("nobody"), "");
}

TEST_F(QueriesTest, GroupLookups) {
    Model* m = loaded();
    EXPECT_EQ(m->MyGName2Id("Company"), 2);
    // Group names are compared with case, unlike contact names.
    EXPECT_EQ(m->GetGroupIdByGroupName("company"), -1);
    EXPECT_EQ(m->GetGIdByGName(""), -1);
    EXPECT_TRUE(m->IsGroupExist("Blacklist"));
    EXPECT_EQ(m->GetGroupNameByIndex(0), "All Contacts");
    // The count is one past the last valid index, so it gives an empty name, just as -1 does.
    EXPECT_EQ(m->GetGroupNameByIndex(m->GetCurrentGroupCount()), "");
    EXPECT_EQ(m->GetGroupNameByIndex(-1), "");
    EXPECT_TRUE(m->IsBlacklistIndex(m->GetCurrentGroupCount() - 1));
    // The count for group 0 takes in all four contacts, including the blacklisted Bob. The list
    // for group 0 leaves him out and has a total of 3.
    EXPECT_EQ(m->MyGetContactCountByGroupId(0), 4);
    EXPECT_EQ(m->MyGetContactCountByGroupId(1), 1);
    EXPECT_EQ(m->MyGetContactCountByGroupId(3), 1);
    ContactGroupData group;
    EXPECT_FALSE(m->GetGroupDataById(&group, -1));
    EXPECT_FALSE(m->GetGroupDataById(&group, 42));
    EXPECT_TRUE(m->GetGroupDataById(&group, 4));
    EXPECT_EQ(group.m_strDisplayName, "Friend");
}

TEST_F(QueriesTest, SimpleGroupListLeavesOutTheBlacklist) {
    Model* m = loaded();
    ContactGroupSimpleListData page;
    // A page size above the number of groups returns them all.
    page.m_iCount = 100;
    ASSERT_TRUE(m->GetGroupSimpleList(&page));
    std::vector<std::pair<std::string, int>> rows;
    for (const ContactGroupSimpleData& row : page.m_listItems)
        rows.push_back(std::make_pair(row.m_strDisplayName, row.m_iGroupId));
    EXPECT_EQ(rows, (std::vector<std::pair<std::string, int>>{
                        {"All Contacts", 0}, {"Company", 2}, {"Family", 3}, {"Friend", 4}}));
    EXPECT_EQ(page.m_iTotal, 4);

    ContactGroupSimpleListData window;
    // Starting at index 1 with two rows gives Company and Family; index 0 is All Contacts.
    window.m_iBeginIndex = 1;
    window.m_iCount = 2;
    ASSERT_TRUE(m->GetGroupSimpleList(&window));
    EXPECT_EQ(window.m_listItems.size(), 2u);
    EXPECT_EQ(window.m_listItems.front().m_strDisplayName, "Company");

    ContactGroupSimpleListData refused;
    // A negative start is refused outright and not moved up to 0.
    refused.m_iBeginIndex = -1;
    EXPECT_FALSE(m->GetGroupSimpleList(&refused));
    EXPECT_TRUE(refused.m_listItems.empty());
}

// The total follows the flag: it is 5 with the blacklist and 4 without, so it always agrees with
// the rows that can be paged through.
TEST_F(QueriesTest, GroupListWithAndWithoutTheBlacklist) {
    Model* m = loaded();
    ContactGroupListData all;
    ASSERT_TRUE(m->GetGroupList(&all, true));
    EXPECT_EQ(all.m_listItems.size(), 5u);
    EXPECT_EQ(all.m_listItems.back().m_strDisplayName, "Blacklist");
    EXPECT_EQ(all.m_iTotal, 5);
    ContactGroupListData some;
    ASSERT_TRUE(m->GetGroupList(&some, false));
    EXPECT_EQ(some.m_listItems.size(), 4u);
    EXPECT_EQ(some.m_iTotal, 4);
}

// Group 0 shows the members of every group except the blacklist, which is why Alice and Dave
// appear there. Bob can only be listed by asking for group 1.
TEST_F(QueriesTest, ContactListsOfGroups) {
    Model* m = loaded();
    // None of the listed contacts has a picture of its own, so each row should show this icon.
    Directory_SetDefaultIcon(DIRECTORY_ICON_CONTACT, "/theme/contact_icon.png");
    ContactGeneralItemListData page;
    ASSERT_TRUE(m->GetContactListById(&page, 0));
    EXPECT_EQ(Names(page), (std::vector<std::string>{"Alice", "Carol", "Dave"}));
    EXPECT_EQ(page.m_iTotal, 3);
    for (const ContactGeneralItemData& row : page.m_listItems)
        EXPECT_EQ(row.m_strPhoto, "/theme/contact_icon.png");

    ContactGeneralItemListData black;
    ASSERT_TRUE(m->GetContactListById(&black, 1));
    EXPECT_EQ(Names(black), (std::vector<std::string>{"Bob"}));

    ContactGeneralItemListData window;
    window.m_iBeginIndex = 1;
    window.m_iCount = 1;
    ASSERT_TRUE(m->GetContactList(&window, "All Contacts"));
    EXPECT_EQ(Names(window), (std::vector<std::string>{"Carol"}));
    // The total is the size of the whole list and not of the page, so a caller can work out how
    // many pages there are.
    EXPECT_EQ(window.m_iTotal, 3);

    ContactGeneralItemListData family;
    // The number in the page name is the group id plus one: local_contact_4 opens group 3, Family.
    ASSERT_TRUE(m->GetContactListByClickAction(&family, "OpenSubPage(local_contact_4)"));
    EXPECT_EQ(Names(family), (std::vector<std::string>{"Alice"}));

    // The same page is used for all the refused calls, so the check that it is empty at the end
    // covers every one of them.
    ContactGeneralItemListData none;
    EXPECT_FALSE(m->GetContactListById(&none, 42));
    EXPECT_FALSE(m->GetContactListById(&none, -1));
    EXPECT_FALSE(m->GetContactListById(nullptr, 0));
    EXPECT_FALSE(m->GetContactList(&none, ""));
    EXPECT_FALSE(m->GetContactList(&none, "family"));
    EXPECT_FALSE(m->GetContactListByClickAction(&none, "OpenSubPage(remote_phonebook_1)"));
    EXPECT_FALSE(m->GetContactListByClickAction(&none, ""));
    EXPECT_TRUE(none.m_listItems.empty());
}

// Favourites include the blacklist, unlike the list of group 0. Carol is a favourite from the
// start, so adding Bob makes two.
TEST_F(QueriesTest, FavouriteListSpansEveryGroup) {
    Model* m = loaded();
    ASSERT_TRUE(m->ToFavorateList({"Bob"}));
    ContactGeneralItemListData page;
    ASSERT_TRUE(m->GetFavorateList(&page));
    EXPECT_EQ(Names(page), (std::vector<std::string>{"Bob", "Carol"}));
    EXPECT_EQ(page.m_iTotal, 2);
}

// The rows are added behind what the page already holds. A caller that uses a page again has to
// clear it first.
TEST_F(QueriesTest, ListsAppendWithoutClearing) {
    Model* m = loaded();
    ContactGeneralItemListData page;
    page.m_listItems.push_back(Row("kept"));
    ASSERT_TRUE(m->GetContactListById(&page, 4));
    EXPECT_EQ(Names(page), (std::vector<std::string>{"kept", "Dave"}));
}

TEST_F(QueriesTest, MenuRowsNameEveryGroupButTheBlacklist) {
    Model* m = loaded();
    std::list<MenuItemData*>* rows = m->MyGenLocalMenuList();
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(rows->size(), 4u);
    // The third row, after All Contacts and Company.
    const MenuItemData* family = *std::next(rows->begin(), 2);
    EXPECT_EQ(family->m_strIdName, "local_contact_4");
    EXPECT_EQ(family->m_strDisplayName, "Family");
    EXPECT_EQ(family->m_strClickAction, "OpenSubPage(local_contact_4)");
    EXPECT_TRUE(family->m_strNormalIcon.empty());
    // Each row's click action opens its own group's page.
    for (const MenuItemData* row : *rows) {
        ContactGeneralItemListData page;
        ASSERT_TRUE(m->GetContactListByClickAction(&page, row->m_strClickAction));
        // Both sides are booleans: the All Contacts row must have a total of 3, and the other rows
        // must not. Company has 0, Family 1 and Friend 1.
        EXPECT_EQ(m->GetGroupNameByIndex(0) == row->m_strDisplayName, page.m_iTotal == 3);
    }
    EXPECT_EQ(m->MyGenLocalMenuList()->size(), 4u);  // built again, not appended
}

// The first search shows that the same arguments work before the sync starts, so the later refusal
// comes from the sync alone.
TEST_F(QueriesTest, SearchesRefuseWhileSyncing) {
    Model* m = loaded();
    ContactGeneralSearchItemListData page;
    ASSERT_TRUE(m->SearchWithMutlNumber(&page, "OpenSubPage(local_contact_1)", "a"));
    ASSERT_TRUE(m->ReloadGroupAndItemByHttp());
    EXPECT_FALSE(m->SearchWithMutlNumber(&page, "OpenSubPage(local_contact_1)", "a"));
    EXPECT_EQ(LastError(), -13);
    // The error is reset so that the second -13 must come from the asynchronous search and is not
    // left over from the call before.
    Sundry_SetErrorId(0);
    EXPECT_FALSE(m->SearchWithMutlNumberAsync(&page, "All Contacts", "a", nullptr));
    EXPECT_EQ(LastError(), -13);
}

TEST_F(QueriesTest, CallOutHandsTheCallToTheTalkLogic) {
    Model* m = loaded();
    // The record of calls is shared, so it is emptied first; otherwise an earlier call could upset
    // the count of one.
    talktest::clearCallOuts();
    talktest::setCallOutResult(1);
    EXPECT_EQ(m->CallOut("100", "Alice", 2), 1);
    ASSERT_EQ(talktest::callOuts().size(), 1u);
    EXPECT_EQ(talktest::callOuts()[0].number, "100");
    EXPECT_EQ(talktest::callOuts()[0].name, "Alice");
    EXPECT_EQ(talktest::callOuts()[0].account, 2);
    EXPECT_FALSE(talktest::callOuts()[0].hasParam);
    // The result of the talk logic is returned as it is, failure included.
    talktest::setCallOutResult(-1);
    EXPECT_EQ(m->CallOut("100", "Alice", 2), -1);
}

}  // namespace
