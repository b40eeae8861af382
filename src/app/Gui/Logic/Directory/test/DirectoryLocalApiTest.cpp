// The exported functions that the local contacts model and its group
// controller answer, their fallbacks for missing arguments, and the pictures.
#include <atomic>

#include "ContactGeneralData.h"
#include "ContactGeneralListData.h"
#include "DirectoryApi.h"
#include "DirectoryApiFixture.h"
#include "TaskAction.h"

namespace {

// Asks the exported Directory_ functions about a known set of contacts and checks both the answers
// and the fallbacks. Set-up creates a picture and a ring tone, writes five contacts and reloads,
// so the lookups start from fixed rows: Carl in Family, Spam in the blacklist, Pia with files that
// exist, Gone with a photo that does not. Searches run asynchronously and report to a Receiver,
// whose counter is read after settle(). The test of icons that were never set stands outside the
// fixture.
class DirectoryLocalApiTest : public DirectoryApiTest {
protected:
    void SetUp() override {
        // The base set-up goes first; it prepares the environment that the file writes and the
        // reload below depend on.
        DirectoryApiTest::SetUp();
        writeFile(kPhoto, "png");
        writeFile(kRing, "wav");
        writeContacts(
            contact("Bob", 0, "0100") + contact("Carl", 3, "0300") +
            contact("Gone", 2, "0500", "default_photo=\"/config/photo/gone.png\"") +
            contact("Pia", 4, "0600",
                    "default_photo=\"" + std::string(kPhoto) + "\" ring=\"" + kRing + "\"") +
            contact("Spam", 1, "0900"));
        // The base set-up has loaded other contacts, so the rows above count only after this
        // reload. If it fails, the test body is skipped.
        ASSERT_TRUE(Directory_ReloadConfigureFile());
    }

    static constexpr const char* kPhoto = "/config/photo/pia.png";
    static constexpr const char* kRing = "/config/ring/pia.wav";
};

class Receiver : public NS_TA::CTaskActionCallbackBase {
public:
    void OnTaskActionCallback(NS_TA::CTaskAction*) override { ++calls; }
    // Atomic, so that the callback may raise it on a different thread from the one that reads it.
    std::atomic<int> calls{0};
};

TEST_F(DirectoryLocalApiTest, GroupsByCountIndexAndName) {
    EXPECT_EQ(Directory_GetLocalGroupCount(), 5);
    EXPECT_EQ(Directory_GetGroupNameByIndex(0), "All Contacts");
    EXPECT_EQ(Directory_GetGroupNameByIndex(4), "Blacklist");
    // Valid indexes run from 0 to count - 1. With five groups 4 is the last, and both 5 and -1
    // answer an empty name.
    EXPECT_EQ(Directory_GetGroupNameByIndex(5), "");
    EXPECT_EQ(Directory_GetGroupNameByIndex(-1), "");
    EXPECT_EQ(Directory_GetGIdByGName("Family"), 3);
    // Group names are matched with their case: "Family" has id 3, "family" is unknown and gives
    // -1.
    EXPECT_EQ(Directory_GetGIdByGName("family"), -1);
    EXPECT_TRUE(Directory_IsBlacklistIndex(Directory_GetLocalGroupCount() - 1));
    EXPECT_FALSE(Directory_IsBlacklistIndex(0));
}

TEST_F(DirectoryLocalApiTest, GroupListLeavesTheBlacklistOut) {
    ContactGroupListData page;
    page.m_iBeginIndex = 0;
    // Asks for more rows than exist, so one page holds the whole list. The total is 4, the five
    // groups less the blacklist, and not the 100 asked for.
    page.m_iCount = 100;
    ASSERT_TRUE(Directory_GetGroupList(&page));
    std::vector<std::string> names;
    for (const ContactGroupData& g : page.m_listItems) names.push_back(g.m_strDisplayName);
    EXPECT_EQ(names, (std::vector<std::string>{"All Contacts", "Company", "Family", "Friend"}));
    EXPECT_EQ(page.m_iTotal, 4);
    EXPECT_FALSE(Directory_GetGroupList(nullptr));
}

TEST_F(DirectoryLocalApiTest, ContactsByNumberAndName) {
    EXPECT_EQ(Directory_GetContactNameByNumber("0300"), "Carl");
    // The whole number has to match; "030" is only the beginning of Carl's "0300".
    EXPECT_EQ(Directory_GetContactNameByNumber("030"), "");
    ContactGeneralItemData out;
    ASSERT_TRUE(Directory_GetContactDataByNumber(&out, "0300"));
    EXPECT_EQ(out.m_strDisplayName, "Carl");
    // The contact row stores only group id 3; the lookup turns it into the group's name.
    EXPECT_EQ(out.m_strGroupName, "Family");
    // Clears the first answer, so that the number checked next can only come from the lookup by
    // name.
    out.Reset();
    // Contact names, unlike group names, are found without regard to case.
    ASSERT_TRUE(Directory_GetContactDataByName(&out, "carl"));
    EXPECT_EQ(out.m_strMobileNumber, "0300");
    EXPECT_FALSE(Directory_GetContactDataByName(&out, "Nobody"));
}

TEST_F(DirectoryLocalApiTest, BlacklistByNumber) {
    // Spam was written with group id 1. Id and index differ for the blacklist, which stands at
    // index 4 in the group list.
    EXPECT_TRUE(Directory_IsBlackContact("0900"));
    EXPECT_FALSE(Directory_IsBlackContact("0100"));
    EXPECT_FALSE(Directory_IsBlackContact(""));
}

TEST_F(DirectoryLocalApiTest, RingOfTheContact) {
    EXPECT_EQ(Directory_GetContactRingByNumber("0600", ""), kRing);
    // One digit off Pia's number finds nothing. The ring then falls back to an empty text, where
    // the picture lookup falls back to a default file.
    EXPECT_EQ(Directory_GetContactRingByNumber("0601", ""), "");
}

TEST_F(DirectoryLocalApiTest, PictureOfTheContactOrTheDefault) {
    EXPECT_EQ(Directory_GetContactImageByNumber("0600", ""), kPhoto);
    // Stored, but the file was deleted.
    EXPECT_EQ(Directory_GetContactImageByNumber("0500", ""), kDefaultPicture);
    // No photo stored.
    EXPECT_EQ(Directory_GetContactImageByNumber("0100", ""), kDefaultPicture);
    // No contact has the number.
    EXPECT_EQ(Directory_GetContactImageByNumber("0999", ""), kDefaultPicture);
    EXPECT_EQ(Directory_GetContactImageByNumber(nullptr, nullptr), kDefaultPicture);
}

TEST_F(DirectoryLocalApiTest, DefaultIconsOfTheTheme) {
    EXPECT_EQ(Directory_GetGroupGeneralImage(), "/phone/theme/contact_group.png");
    EXPECT_EQ(Directory_GetContactGeneralImage(), "/phone/theme/default_photo.png");
    EXPECT_EQ(Directory_GetDefaultIcon(DIRECTORY_ICON_CONTACT), "/phone/theme/contact_icon.png");
    // Replacing the stored group icon must show at once in the call that names the group image.
    Directory_SetDefaultIcon(DIRECTORY_ICON_GROUP, "/phone/theme2/contact_group.png");
    EXPECT_EQ(Directory_GetGroupGeneralImage(), "/phone/theme2/contact_group.png");
}

// Before the phone shell has set them (each test runs in a process of its own).
TEST(DirectoryIconsTest, IconsNeverSetAreEmpty) {
    // Uses a plain TEST, because the fixture's set-up would already have put the icons in place.
    EXPECT_EQ(Directory_GetDefaultIcon(DIRECTORY_ICON_GROUP), "");
    EXPECT_EQ(Directory_GetGroupGeneralImage(), "");
    EXPECT_EQ(Directory_GetContactGeneralImage(), "");
}

TEST_F(DirectoryLocalApiTest, AsyncSearchStartsAndAnswers) {
    // Receiver and page are locals passed by pointer, so they have to outlive the search; settle()
    // lets it finish before they go.
    Receiver receiver;
    ContactGeneralSearchItemListData page;
    page.m_iCount = 10;
    ASSERT_TRUE(Directory_SearchWithMutlNumberAsync(&page, "All Contacts", "0", &receiver));
    settle();
    EXPECT_EQ(receiver.calls, 1);
    // An unknown group is refused by the call itself, not later through the callback.
    EXPECT_FALSE(Directory_SearchWithMutlNumberAsync(&page, "No Such Group", "0", &receiver));
}

// Null arguments answer the fallback and touch nothing.
TEST_F(DirectoryLocalApiTest, NullArgumentsAnswerTheFallback) {
    Receiver receiver;
    ContactGeneralSearchItemListData page;
    ContactGeneralItemData out;
    // A marker: a lookup that cleared or filled the row before checking its arguments would lose
    // this text.
    out.m_strDisplayName = "untouched";
    EXPECT_EQ(Directory_GetContactNameByNumber(nullptr), "");
    EXPECT_FALSE(Directory_GetContactDataByNumber(&out, nullptr));
    EXPECT_FALSE(Directory_GetContactDataByNumber(nullptr, "0100"));
    EXPECT_FALSE(Directory_GetContactDataByName(&out, nullptr));
    EXPECT_FALSE(Directory_GetContactDataByName(nullptr, "Bob"));
    EXPECT_EQ(out.m_strDisplayName, "untouched");
    EXPECT_FALSE(Directory_IsBlackContact(nullptr));
    EXPECT_EQ(Directory_GetContactRingByNumber(nullptr, ""), "");
    EXPECT_FALSE(Directory_SearchWithMutlNumberAsync(nullptr, "All Contacts", "0", &receiver));
    EXPECT_FALSE(Directory_SearchWithMutlNumberAsync(&page, nullptr, "0", &receiver));
    EXPECT_FALSE(Directory_SearchWithMutlNumberAsync(&page, "All Contacts", nullptr, &receiver));
    EXPECT_FALSE(Directory_SearchWithMutlNumberAsync(&page, "All Contacts", "0", nullptr));
    // Gives a callback that a refused search had queued by mistake the time to arrive before the
    // count is read.
    settle();
    EXPECT_EQ(receiver.calls, 0);
}

}  // namespace
