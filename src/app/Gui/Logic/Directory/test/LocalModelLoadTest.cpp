// Start-up: the group file and then the contact file are loaded with the
// model's limits, duplicate rule and fixed groups.
#include "CallLogView.h"
#include "LocalDirectoryFixture.h"
#include "RIdGenerator.h"
#include "SundryError.h"

namespace {

// Each test puts its files in place before it first calls model(), groups() or a similar helper,
// because start-up loads what is on disk at that moment. Files written later are only seen through
// the Reload calls.
class LocalLoadTest : public LocalDirectoryTest {};

// Id and display name of each group in list order, so a comparison checks the order as well as the
// content.
typedef std::vector<std::pair<int, std::string>> GroupRows;

TEST_F(LocalLoadTest, FirstStartWritesTheFiveDefaultGroups) {
    // The list order is not the id order: Blacklist has id 1 but stands last. The file checked
    // below is in id order, with Blacklist second.
    EXPECT_EQ(
        groups(),
        (GroupRows{
            {0, "All Contacts"}, {2, "Company"}, {3, "Family"}, {4, "Friend"}, {1, "Blacklist"}}));
    EXPECT_TRUE(model()->GetContactList().empty());
    // The default groups use ids 0 to 4, so the generator has to stand at 4 and the next new group
    // gets 5.
    EXPECT_EQ(model()->GetIdGenerator()->GetCurrent() + 1, 5);

    const std::string written = readPhoneFile(GroupFile());
    // Searching backwards from position 0 can only match at the very start, so this proves that
    // the XML declaration comes first.
    EXPECT_EQ(written.rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>", 0), 0u);
    const char* const expected[] = {
        "<group id_name=\"0\" display_name=\"All Contacts\" ring=\"\" read_only=\"1\" />",
        "<group id_name=\"1\" display_name=\"Blacklist\" ring=\"\" read_only=\"1\" />",
        "<group id_name=\"2\" display_name=\"Company\" ring=\"\" read_only=\"0\" />",
        "<group id_name=\"3\" display_name=\"Family\" ring=\"\" read_only=\"0\" />",
        "<group id_name=\"4\" display_name=\"Friend\" ring=\"\" read_only=\"0\" />"};
    // Each search starts where the previous line was found, so the groups must appear in this
    // order and not merely somewhere in the file.
    size_t at = 0;
    for (const char* line : expected) {
        size_t found = written.find(std::string("\t") + line, at);
        ASSERT_NE(found, std::string::npos) << line;
        at = found;
    }
    // The contact file is never made up: nothing to save yet.
    EXPECT_FALSE(phoneFileExists(ContactFile()));
    // Creating the defaults writes a file but is not announced as a change.
    EXPECT_EQ(CountChanged(), 0);
}

// A missing contact file gives an empty list and a false result. Unlike the group file, it is not
// created with default content.
TEST_F(LocalLoadTest, MissingContactFileLoadsNoContactsAndReportsFalse) {
    writeGroups(DefaultGroups());
    Model* m = model();
    EXPECT_FALSE(m->ReloadContactXml());
    EXPECT_TRUE(m->GetContactList().empty());
    EXPECT_FALSE(phoneFileExists(ContactFile()));
}

// Groups 0 and 1 are recognised by id and get their fixed names whatever the file calls them.
// Group 2 is an ordinary group and keeps the name "Work".
TEST_F(LocalLoadTest, FixedGroupsAreRenamedAndTheFileRewrittenOnce) {
    // The blacklist is deliberately written in the middle here. After loading it must be the last
    // group in the list.
    writeGroups(Group(0, "All", "read_only=\"1\"") + Group(1, "Black List", "read_only=\"1\"") +
                Group(2, "Work"));
    writeContacts("");
    model();
    EXPECT_EQ(groups(), (GroupRows{{0, "All Contacts"}, {2, "Work"}, {1, "Blacklist"}}));
    // Two groups were renamed, yet only one broadcast goes out, because the corrections are saved
    // together.
    EXPECT_EQ(CountChanged(), 1);
    const std::string written = readPhoneFile(GroupFile());
    EXPECT_NE(written.find("display_name=\"All Contacts\""), std::string::npos);
    EXPECT_NE(written.find("display_name=\"Blacklist\""), std::string::npos);
    EXPECT_EQ(written.find("Black List"), std::string::npos);
    EXPECT_FALSE(model()->MyGetGroupDirty());
}

// Only id 1 is absent here, so the loader adds that one group and does not bring back the other
// defaults, such as Company or Friend.
TEST_F(LocalLoadTest, MissingBlacklistIsCreatedLastReadOnlyAndWritten) {
    writeGroups(Group(0, "All Contacts", "read_only=\"1\"") + Group(3, "Family"));
    writeContacts("");
    model();
    ASSERT_EQ(groups(), (GroupRows{{0, "All Contacts"}, {3, "Family"}, {1, "Blacklist"}}));
    EXPECT_TRUE(model()->GetGroupList().back().m_bReadOnly);
    EXPECT_EQ(CountChanged(), 1);
    EXPECT_NE(readPhoneFile(GroupFile()).find("id_name=\"1\" display_name=\"Blacklist\""),
              std::string::npos);
}

// The counterpart of the two tests above: with nothing to correct, the load must neither touch the
// file nor send a broadcast.
TEST_F(LocalLoadTest, CorrectGroupFileIsNotRewritten) {
    writeGroups(DefaultGroups());
    writeContacts("");
    const std::string before = readPhoneFile(GroupFile());
    model();
    EXPECT_EQ(readPhoneFile(GroupFile()), before);
    EXPECT_EQ(CountChanged(), 0);
}

// The ids are written to the group file in the order given, and next is the id that a group added
// afterwards would get. The name becomes part of the test name.
struct IdCase {
    const char* name;
    std::vector<int> ids;
    int next;
};

class LocalGroupIdTest : public LocalLoadTest, public ::testing::WithParamInterface<IdCase> {};

// The highest id counts, not the last one read or the number of groups. For {0, 9, 1, 4} the
// answer is 10, where the last id would give 5 and so clash with later ids.
TEST_P(LocalGroupIdTest, NextNewGroupIdFollowsTheHighestRead) {
    std::string body;
    for (int id : GetParam().ids) body += Group(id, "G" + std::to_string(id));
    writeGroups(body);
    writeContacts("");
    EXPECT_EQ(model()->GetIdGenerator()->GetCurrent() + 1, GetParam().next);
}

INSTANTIATE_TEST_SUITE_P(Ids, LocalGroupIdTest,
                         ::testing::Values(IdCase{"ZeroOneSeven", {0, 1, 7}, 8},
                                           IdCase{"OnlyFixed", {0, 1}, 2},
                                           IdCase{"Unordered", {0, 9, 1, 4}, 10}),
                         [](const ::testing::TestParamInfo<IdCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, and they must be unique within the suite.
                             return std::string(info.param.name);
                         });

// The file is well-formed XML, but its root element is not the one the loader looks for. This
// differs from a missing file: no default groups are made up, and the existing content stays on
// disk.
TEST_F(LocalLoadTest, GroupFileWithoutRootLoadsNothingAndIsKept) {
    writeRaw(GroupFile(), "<?xml version=\"1.0\"?><groups/>");
    writeContacts(Contact("Alice", 0));
    const std::string before = readPhoneFile(GroupFile());
    model();
    EXPECT_TRUE(model()->GetGroupList().empty());
    EXPECT_FALSE(model()->ReloadGroupXml());
    EXPECT_TRUE(model()->GetGroupList().empty());
    EXPECT_EQ(readPhoneFile(GroupFile()), before);
}

// Group 42 does not exist, so Alice is kept and moved to group 0 instead of being lost. Bob's
// group 3 exists and is left alone.
TEST_F(LocalLoadTest, ContactOfMissingGroupLandsInGroupZero) {
    writeGroups(DefaultGroups());
    writeContacts(Contact("Alice", 42) + Contact("Bob", 3) + Contact("Carol", 1));
    ASSERT_EQ(contactNames(), (std::vector<std::string>{"Alice", "Bob", "Carol"}));
    EXPECT_EQ(findContact("Alice")->m_iGroupId, 0);
    EXPECT_EQ(findContact("Bob")->m_iGroupId, 3);
    EXPECT_EQ(model()->GetCurrentBlackCount(), 1);
    // The blacklist is counted apart: three contacts are loaded, Carol counts as blacklisted, and
    // Alice and Bob make up the 2.
    EXPECT_EQ(model()->GetCurrentContactCount(), 2);
}

// The first entry in the file wins, so Bob keeps number 111 and BOB with 222 is dropped. A false
// result therefore does not mean an empty list: the remaining contacts are loaded all the same.
TEST_F(LocalLoadTest, CaseOnlyDuplicateIsDroppedAndTheLoaderReportsFalse) {
    writeGroups(DefaultGroups());
    writeContacts(Contact("Bob", 0, "mobile_number=\"111\"") +
                  Contact("BOB", 0, "mobile_number=\"222\"") + Contact("alice", 0));
    EXPECT_FALSE(model()->ReloadContactXml());
    ASSERT_EQ(contactNames(), (std::vector<std::string>{"alice", "Bob"}));
    EXPECT_EQ(findContact("Bob")->m_strMobileNumber, "111");
    EXPECT_EQ(Sundry_GetErrorInfo(), "Contact name already existed!");
}

// A plain byte comparison would put the capitals first: Bravo, Charlie, alpha, delta. Bravo is
// blacklisted and is still sorted in among the others.
TEST_F(LocalLoadTest, ContactsAreSortedIgnoringCase) {
    writeGroups(DefaultGroups());
    writeContacts(Contact("delta", 0) + Contact("Charlie", 0) + Contact("alpha", 2) +
                  Contact("Bravo", 1));
    EXPECT_EQ(contactNames(), (std::vector<std::string>{"alpha", "Bravo", "Charlie", "delta"}));
}

TEST_F(LocalLoadTest, TheThirtyFirstBlacklistEntryIsDropped) {
    writeGroups(DefaultGroups());
    std::string body;
    // The names run from Black100 to Black130. Starting at 100 keeps them equally long, so name
    // order and file order agree and the last one read is Black130.
    for (int i = 0; i < 31; ++i) body += Contact("Black" + std::to_string(100 + i), 1);
    writeContacts(body);
    model();
    EXPECT_EQ(model()->GetCurrentBlackCount(), 30);
    EXPECT_EQ(findContact("Black130"), nullptr);
    EXPECT_NE(findContact("Black129"), nullptr);
}

// Ordinary contacts stop at 1000 and the blacklist has its own limit. An entry over the limit is
// skipped without ending the load, so Zed, which comes later in the file, is still read.
TEST_F(LocalLoadTest, TheThousandFirstContactIsDroppedButBlacklistStillFits) {
    writeGroups(DefaultGroups());
    std::string body;
    // The names run from C10000 to C11000, which is 1001 contacts, so C11000 is the one too many.
    for (int i = 0; i < 1001; ++i) body += Contact("C" + std::to_string(10000 + i), 0);
    body += Contact("Zed", 1);
    writeContacts(body);
    EXPECT_FALSE(model()->ReloadContactXml());
    EXPECT_EQ(model()->GetCurrentContactCount(), 1000);
    EXPECT_EQ(findContact("C11000"), nullptr);
    EXPECT_NE(findContact("Zed"), nullptr);
    EXPECT_EQ(model()->GetCurrentBlackCount(), 1);
}

// The value is the raw text put into the is_favorate attribute, and favorite is the flag expected
// after loading.
struct FavoriteCase {
    const char* value;
    bool favorite;
};

class LocalFavoriteFlagTest : public LocalLoadTest,
                              public ::testing::WithParamInterface<FavoriteCase> {};

// The attribute is compared as text. Read as a number, "01" and " 1" would also give 1 and wrongly
// mark the contact.
TEST_P(LocalFavoriteFlagTest, OnlyExactlyOneIsAFavourite) {
    writeGroups(DefaultGroups());
    writeContacts(Contact("Ann", 0, std::string("is_favorate=\"") + GetParam().value + "\""));
    // An unexpected value only leaves the flag off; the contact itself must still load.
    ASSERT_NE(findContact("Ann"), nullptr);
    EXPECT_EQ(findContact("Ann")->m_bFavorite, GetParam().favorite);
    EXPECT_EQ(model()->GetCurrentFavorateCount(), GetParam().favorite ? 1 : 0);
}

// No name function is given, so GoogleTest numbers the cases. Values such as " 1" could not serve
// as test names.
INSTANTIATE_TEST_SUITE_P(Values, LocalFavoriteFlagTest,
                         ::testing::Values(FavoriteCase{"1", true}, FavoriteCase{"true", false},
                                           FavoriteCase{"yes", false}, FavoriteCase{"01", false},
                                           FavoriteCase{" 1", false}, FavoriteCase{"0", false}));

// The name_index of 999 in the file is ignored and the key is worked out from the name. It holds
// the phone keypad digits of the letters, with 0 for a space: "Anna Ok" gives 2662, 0, 65, hence
// 2662065.
TEST_F(LocalLoadTest, EveryAttributeIsReadAndTheKeyComputedAfresh) {
    writeGroups(DefaultGroups());
    writeContacts(
        "<contact display_name=\"Anna Ok\" office_number=\"100\" mobile_number=\"200\" "
        "other_number=\"300\" line=\"2\" ring=\"Config:Ring7.wav\" group_id_name=\"3\" "
        "default_photo=\"/tmp/p.png\" selected_photo=\"4\" is_favorate=\"1\" "
        "name_index=\"999\"/>\n");
    const Model::ItemData* item = findContact("Anna Ok");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->m_strOfficeNumber, "100");
    EXPECT_EQ(item->m_strMobileNumber, "200");
    EXPECT_EQ(item->m_strOtherNumber, "300");
    EXPECT_EQ(item->m_iLine, 2);
    // The short form "Config:" in the file is turned into the real sound folder on loading, while
    // the photo, already a full path, is taken as it stands.
    EXPECT_EQ(item->m_strRing, "/data/userdata/sound/Ring7.wav");
    EXPECT_EQ(item->m_iGroupId, 3);
    EXPECT_EQ(item->m_strPhoto, "/tmp/p.png");
    EXPECT_EQ(item->m_iSelectedPhoto, 4);
    EXPECT_TRUE(item->m_bFavorite);
    EXPECT_EQ(item->m_strNameKey, "2662065");
}

// Loading contacts also puts names into the existing call history. All three numbers of Zoe lead
// to her name, whether an entry showed the bare number or had no display name at all.
TEST_F(LocalLoadTest, EachLoadedContactNamesItsNumbersInTheCallLog) {
    writeGroups(DefaultGroups());
    writeContacts(Contact("Zoe", 0, "office_number=\"1\" mobile_number=\"2\" other_number=\"3\"") +
                  Contact("Adam", 0, "mobile_number=\"9\"") +
                  Contact("ZOE", 0, "mobile_number=\"2\""));
    // The history from before the start shows the numbers.
    writeRaw("/config/data/call_data.xml",
             Document("root_call_log",
                      "<item type=\"2\" born_tick=\"5\" remote_sip_name=\"1\" "
                      "remote_display_name=\"1\"/>\n"
                      "<item type=\"2\" born_tick=\"4\" remote_sip_name=\"2\" "
                      "remote_display_name=\"2\"/>\n"
                      "<item type=\"2\" born_tick=\"3\" remote_sip_name=\"3\"/>\n"
                      "<item type=\"2\" born_tick=\"2\" remote_sip_name=\"9\"/>\n"
                      "<item type=\"2\" born_tick=\"1\" remote_sip_name=\"7\" "
                      "remote_display_name=\"Caller\"/>\n"));
    model();
    // The dropped duplicate names nothing.
    EXPECT_EQ(calllog::Names(),
              (std::map<std::string, std::string>{
                  {"1", "Zoe"}, {"2", "Zoe"}, {"3", "Zoe"}, {"9", "Adam"}, {"7", "Caller"}}));
}

// Neither the start-up load nor the explicit reload may replace a file it cannot parse, or the
// user's data would be lost for good.
TEST_F(LocalLoadTest, UnreadableContactFileIsNeverOverwritten) {
    writeGroups(DefaultGroups());
    writeRaw(ContactFile(), "\x01\x02 not a document");
    const std::string before = readPhoneFile(ContactFile());
    EXPECT_FALSE(model()->ReloadContactXml());
    EXPECT_TRUE(model()->GetContactList().empty());
    EXPECT_EQ(readPhoneFile(ContactFile()), before);
}

}  // namespace

namespace {

class LocalMigratedFileTest : public LocalDirectoryTest {};

// The contact file must stay byte for byte the same, while the group file is rewritten once
// because of the fixed group names.
TEST_F(LocalMigratedFileTest, FilesOfTheMigrationProgramLoadUnchanged) {
    copyFixture("local/migrated_groups.xml", GroupFile());
    copyFixture("local/migrated_contacts.xml", ContactFile());
    const std::string contactsBefore = readPhoneFile(ContactFile());
    EXPECT_EQ(groups(),
              (std::vector<std::pair<int, std::string>>{
                  {0, "All Contacts"}, {2, "Colleagues"}, {5, "Family"}, {1, "Blacklist"}}));
    // The escapes are the UTF-8 bytes of ü and Ö. A hex escape runs on over any following hex
    // digit, so take care when changing these names: a letter from a to f right after one would be
    // swallowed.
    EXPECT_EQ(contactNames(), (std::vector<std::string>{"anna & co", "J\xC3\xBCrgen \xC3\x96lmann",
                                                        "Spammer", "Zed Tab"}));
    const Model::ItemData* juergen = findContact("J\xC3\xBCrgen \xC3\x96lmann");
    ASSERT_NE(juergen, nullptr);
    EXPECT_EQ(juergen->m_strPhoto, "/phone/resource/sysdata/contact-image/j.png");
    EXPECT_EQ(juergen->m_iSelectedPhoto, 0);
    EXPECT_FALSE(juergen->m_bFavorite);
    // Umlauts count as their base letters on the keypad: ü gives 8 like u, and Ö gives 6 like O.
    // The name becomes 587436, 0, 656266.
    EXPECT_EQ(juergen->m_strNameKey, "5874360656266");
    EXPECT_EQ(findContact("anna & co")->m_strRing, "/data/userdata/sound/Ring3.wav");
    EXPECT_EQ(model()->GetGroupList().begin()->m_bReadOnly, true);
    EXPECT_EQ(model()->GetCurrentBlackCount(), 1);
    // Only the renamed groups are written back; the contacts stay as they were.
    EXPECT_EQ(CountChanged(), 1);
    EXPECT_EQ(readPhoneFile(ContactFile()), contactsBefore);
    // The rewrite puts the ring back in its short "Config:" form and not as the expanded path.
    EXPECT_NE(readPhoneFile(GroupFile()).find("ring=\"Config:Ring2.wav\""), std::string::npos);
}

}  // namespace
