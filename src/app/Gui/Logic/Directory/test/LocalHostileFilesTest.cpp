// Files that a crash, a full disk or a hostile writer left behind: cut short,
// too large, not regular, or with group ids that would break the model.
// Nothing is rewritten from what could not be read whole.
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "ContactGeneralData.h"
#include "LocalDirectoryFixture.h"
#include "RIdGenerator.h"
#include "SundryError.h"
#include "src/local/ContactXmlFormat.h"

namespace {

// Puts damaged, oversized or unsuitable data files in place and checks what the model takes from
// them. A file refused at the first load leaves its list empty, while one refused in a reload
// leaves the lists as they were. Readable files with bad group ids are still used, but without the
// offending groups. The reload tests replace a file after model() has loaded the first one and
// pump messages until the reload has ended. The log is searched as well, since a refused file is
// reported there.
class LocalHostileFileTest : public LocalDirectoryTest {
protected:
    typedef std::vector<std::pair<int, std::string>> GroupRows;
    // A valid document followed by enough blanks to pass the size bound.
    static std::string Oversized(const std::string& document) {
        // Blanks after the root element are allowed in XML, so the size is the one reason left for
        // refusing the document.
        return document +
               std::string(static_cast<size_t>(NS_DIRECTORY::ContactXml::kMaxFileBytes) + 1, ' ');
    }
    static GroupRows DefaultRows() {
        return GroupRows{
            {0, "All Contacts"}, {2, "Company"}, {3, "Family"}, {4, "Friend"}, {1, "Blacklist"}};
    }
    // Returns -100 for a missing contact, an id that no test here expects, so the comparison fails
    // instead of a null pointer being read.
    int groupOf(const std::string& name) {
        const Model::ItemData* item = findContact(name);
        return item ? item->m_iGroupId : -100;
    }
};

TEST_F(LocalHostileFileTest, GroupFileCutShortLoadsNoGroupsAndIsNotRewritten) {
    // Two complete groups stand before the cut. They are not taken either: a file counts as a
    // whole or not at all.
    const std::string cut =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root_group>\n" + Group(0, "All Contacts") +
        Group(2, "Company") + "<group id_name=\"3\" display_na";
    writeRaw(GroupFile(), cut);
    writeContacts(Contact("Alice", 3) + Contact("Bob", 2));
    model();
    EXPECT_TRUE(groups().empty());
    EXPECT_EQ(readPhoneFile(GroupFile()), cut);
    // The contacts keep the groups the file could not tell.
    EXPECT_EQ(groupOf("Alice"), 3);
    EXPECT_EQ(groupOf("Bob"), 2);
    EXPECT_EQ(CountChanged(), 0);
    EXPECT_GE(CountLog("cannot be read whole"), 1);
}

TEST_F(LocalHostileFileTest, ContactFileCutShortLoadsNothingAndIsNotWritten) {
    writeGroups(DefaultGroups());
    const std::string cut =
        "<root_contact><contact display_name=\"A\"/><contact display_name=\"B\"/><contact "
        "display_na";
    writeRaw(ContactFile(), cut);
    model();
    EXPECT_TRUE(contactNames().empty());
    EXPECT_EQ(readPhoneFile(ContactFile()), cut);
}

TEST_F(LocalHostileFileTest, ReloadOfAFileCutShortKeepsTheLists) {
    writeGroups(DefaultGroups());
    writeContacts(Contact("Alice", 0) + Contact("Bob", 2));
    model();
    writeRaw(ContactFile(), "<root_contact><contact display_name=\"Carol\"/><contact displ");
    ASSERT_TRUE(model()->ReloadGroupAndItemByHttp());
    // The reload finishes only while messages are pumped. Checking the names earlier would see the
    // old lists in any case and prove nothing.
    ASSERT_TRUE(orl::pumpUntil([&] { return !model()->IsReloadGroupAndItemByHttp(); }));
    EXPECT_EQ(contactNames(), (std::vector<std::string>{"Alice", "Bob"}));
}

TEST_F(LocalHostileFileTest, OversizedFilesAreNotRead) {
    writeRaw(GroupFile(), Oversized(Document("root_group", DefaultGroups())));
    writeRaw(ContactFile(), Oversized(Document("root_contact", Contact("Alice", 0))));
    model();
    EXPECT_TRUE(groups().empty());
    EXPECT_TRUE(contactNames().empty());
    EXPECT_GE(CountLog("not read"), 2);
}

TEST_F(LocalHostileFileTest, FilesThatAreNotRegularAreNotRead) {
    // Creates a folder under the very name of the data file, so the path exists but holds no
    // regular file.
    ASSERT_TRUE(m_root.makeDirs(GroupFile()));
    ASSERT_TRUE(m_root.makeDirs(ContactFile()));
    model();
    EXPECT_TRUE(groups().empty());
    EXPECT_GE(CountLog("not read"), 2);
}

TEST_F(LocalHostileFileTest, GroupIdsOutOfBoundsAreRefusedAndNewGroupsStillGetIds) {
    writeGroups(DefaultGroups() + Group(INT_MAX - 1, "Near") + Group(-7, "Below"));
    writeContacts(Contact("Alice", INT_MAX - 1));
    model();
    EXPECT_EQ(groups(), DefaultRows());
    // The group table was read here and does not have Alice's id, so she falls back to group 0.
    // When the group file cannot be read, as in the first test, contacts keep their ids.
    EXPECT_EQ(groupOf("Alice"), 0);
    ContactGroupData group;
    group.m_strDisplayName = "Work";
    EXPECT_GE(model()->AddGroup(group), 0);
    group.m_strDisplayName = "Play";
    EXPECT_GE(model()->AddGroup(group), 0);
    // The highest id kept is 4, so the new groups get 5 and 6. Had INT_MAX - 1 been taken into
    // account, there would be room for just one more id before the int overflows.
    EXPECT_EQ(model()->MyGName2Id("Work"), 5);
    EXPECT_EQ(model()->MyGName2Id("Play"), 6);
}

TEST_F(LocalHostileFileTest, FixedGroupsStayUnique) {
    // Fixed groups first in the file, each twice.
    writeGroups(Group(1, "Blacklist", "read_only=\"1\"") + Group(1, "Second Black") +
                Group(0, "All Contacts") + Group(0, "Everyone") + Group(2, "Company") +
                Group(3, "Family") + Group(4, "Friend"));
    writeContacts("");
    model();
    // The first entry with a fixed id wins, so "Second Black" and "Everyone" are dropped, and the
    // blacklist goes to the end although the file names it first.
    EXPECT_EQ(groups(), DefaultRows());
}

TEST_F(LocalHostileFileTest, ReloadedGroupsAreBoundedAndUniqueToo) {
    writeGroups(DefaultGroups());
    writeContacts(Contact("Alice", 0));
    model();
    // INT_MAX has no successor in an int, so the id must be refused in a reload just as in the
    // first load.
    writeGroups(DefaultGroups() + Group(INT_MAX, "Far"));
    ASSERT_TRUE(model()->ReloadGroupAndItemByHttp());
    ASSERT_TRUE(orl::pumpUntil([&] { return !model()->IsReloadGroupAndItemByHttp(); }));
    EXPECT_EQ(model()->MyGName2Id("Far"), -1);
    ContactGroupData group;
    group.m_strDisplayName = "Work";
    EXPECT_GE(model()->AddGroup(group), 0);
    EXPECT_EQ(model()->MyGName2Id("Work"), 5);
}

// A change whose save failed is still only in memory; a reload that
// replaces it says so.
TEST_F(LocalHostileFileTest, ReloadOverAFailedSaveLogsTheDroppedChange) {
    writeGroups(DefaultGroups());
    writeContacts(Contact("Alice", 0));
    model();
    // A folder in the file's place: the rename of the save fails.
    const std::string real = m_root.real(ContactFile());
    ASSERT_EQ(std::remove(real.c_str()), 0);
    ASSERT_TRUE(m_root.makeDirs(ContactFile() + "/x"));
    // Adding succeeds even though the save fails: Bob is in the list, and the dirty flag checked
    // next records that the file lacks him.
    ASSERT_GE(model()->AddContactById(0, Row("Bob")), 0);
    ASSERT_TRUE(model()->MyGetContactDirty());
    // The folder is not empty, so std::remove() could not delete it.
    ASSERT_EQ(std::system(("rm -r '" + real + "'").c_str()), 0);
    writeContacts(Contact("Carol", 0));
    ASSERT_TRUE(model()->ReloadGroupAndItemByHttp());
    ASSERT_TRUE(orl::pumpUntil([&] { return !model()->IsReloadGroupAndItemByHttp(); }));
    EXPECT_EQ(contactNames(), (std::vector<std::string>{"Carol"}));
    EXPECT_EQ(CountLog("unsaved change"), 1);

    ASSERT_EQ(std::remove(m_root.real(ContactFile()).c_str()), 0);
    ASSERT_TRUE(m_root.makeDirs(ContactFile() + "/x"));
    ASSERT_GE(model()->AddContactById(0, Row("Dave")), 0);
    ASSERT_EQ(std::system(("rm -r '" + real + "'").c_str()), 0);
    writeContacts(Contact("Erin", 0));
    // This reload does its work before it returns, so no messages have to be pumped. The count of
    // 2 below includes the line from the first round.
    EXPECT_TRUE(model()->ReloadContactXml());
    EXPECT_EQ(CountLog("unsaved change"), 2);
}

}  // namespace
