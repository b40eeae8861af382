// Export to the exchange file and import from it in its three dialects.
#include <sys/stat.h>

#include <cstdio>

#include "LocalChangesFixture.h"
#include "CommonAPI.h"
#include "SundryCharMap.h"
#include "XPort.h"
#include "src/local/ContactXmlFormat.h"
#include "src/local/XPortRead.h"

namespace {

using NS_DIRECTORY::XPortFactory;

// Imported contacts and groups are compared here by name and value rather than by id, so a test
// holds even when an import numbers its groups anew. Each test starts from the directory that
// loaded() gives and then runs one or more imports or exports on it.
class XPortTest : public ChangesTest {
protected:
    static const char* XportFile() { return "/config/data/contact_xported.xml"; }

    // Everything an import can carry over, contact by contact.
    struct Entry {
        // The group is kept as its name, not its id. The favourite flag is left out because an
        // import does not carry it, so a comparison of entries says nothing about favourites.
        std::string name, group, office, mobile, other, ring, photo;
        int line;
        // A field added to Entry has to be added here as well, or a difference in it goes
        // unnoticed by every test that compares directories.
        bool operator==(const Entry& o) const {
            return name == o.name && group == o.group && office == o.office &&
                   mobile == o.mobile && other == o.other && ring == o.ring &&
                   photo == o.photo && line == o.line;
        }
    };
    // Entries keep the order of the model's contact list, so comparing two results also checks the
    // sorting, not just the contents.
    std::vector<Entry> directory() {
        std::vector<Entry> out;
        for (const Model::ItemData& item : model()->GetContactList())
            out.push_back(Entry{item.m_strDisplayName, model()->MyGId2Name(item.m_iGroupId),
                                item.m_strOfficeNumber, item.m_strMobileNumber,
                                item.m_strOtherNumber, item.m_strRing, item.m_strPhoto,
                                item.m_iLine});
        return out;
    }
    // The fixed groups are in the result too: "All Contacts" comes first and "Blacklist" last in
    // the lists expected below.
    std::vector<std::pair<std::string, std::string>> groupRings() {
        std::vector<std::pair<std::string, std::string>> out;
        for (const Model::GroupData& group : model()->GetGroupList())
            out.push_back(std::make_pair(group.m_strDisplayName, group.m_strRing));
        return out;
    }
    std::string groupOf(const std::string& name) {
        const Model::ItemData* item = findContact(name);
        return item ? model()->MyGId2Name(item->m_iGroupId) : std::string("<none>");
    }

    // Nothing of the directory changed: lists, files, broadcasts.
    struct Snapshot {
        std::vector<Entry> contacts;
        std::vector<std::pair<std::string, std::string>> groups;
        Files files;
    };
    // Take it after loaded() and after any change to the limits, right before the calls that must
    // leave no trace.
    Snapshot snapshot() { return Snapshot{directory(), groupRings(), files()}; }
    // The broadcast count is not part of the snapshot but has to be 0 outright, so a test that
    // causes broadcasts itself must clear them before relying on this check.
    void expectUnchanged(const Snapshot& before) {
        EXPECT_TRUE(directory() == before.contacts);
        EXPECT_EQ(groupRings(), before.groups);
        EXPECT_TRUE(files() == before.files);
        EXPECT_EQ(CountChanged(), 0);
    }
};

TEST_F(XPortTest, ExportThenReplacingImportGivesTheSameDirectory) {
    Model* m = loaded();
    // The group gets a ring of its own, so the round trip also shows whether group rings survive.
    ASSERT_EQ(m->UpdateGroupData("Family", GroupRow("Family", kUserRing)), 2);
    ContactGeneralItemData alice = RowIn("Alice", "Family", "100");
    alice.m_strOfficeNumber = "101";
    alice.m_strRing = kSystemRing;
    alice.m_strPhoto = kUserPicture;
    alice.m_iLine = 2;
    ASSERT_EQ(m->UpdateContactData("Alice", alice), 0);
    // Taken after the edits and before the export, so it describes the state that the file should
    // hold.
    const std::vector<Entry> before = directory();
    const auto ringsBefore = groupRings();

    // With a null path the export goes to the default file, the one XportFile() names.
    ASSERT_EQ(XPortFactory::ExportToPath(nullptr), 0);
    ASSERT_TRUE(phoneFileExists(XportFile()));
    const std::string exported = readPhoneFile(XportFile());
    // The file refers to the group by name, which lets an import find it again when the ids
    // differ.
    EXPECT_NE(exported.find("group_id_name=\"Family\""), std::string::npos);
    EXPECT_NE(exported.find(std::string("ring=\"") + kSystemRing + "\""), std::string::npos);

    // The directory now differs from the file in both directions: Dave is missing and "Extra" is
    // surplus. A replacing import has to bring back the one and drop the other.
    ASSERT_TRUE(m->RemoveContact("Dave"));
    ASSERT_GE(m->AddGroup(GroupRow("Extra")), 0);
    orl::clearNotifications();
    // An empty path selects the default file just as a null one does. The first two flags keep
    // existing groups and contacts when true, so false for both replaces them; the last flag asks
    // for a check against the limits first.
    EXPECT_EQ(XPortFactory::ImportByPath("", false, false, false), 0);

    EXPECT_TRUE(directory() == before);
    EXPECT_EQ(groupRings(), ringsBefore);
    // Imports carry no favourite flag.
    EXPECT_EQ(m->GetCurrentFavorateCount(), 0);
    EXPECT_EQ(m->GetCurrentBlackCount(), 1);
    // Counted from the clear above, so removing Dave and adding "Extra" do not contribute; both
    // broadcasts belong to the one import.
    EXPECT_EQ(CountChanged(), 2);
    // The files hold what was imported.
    EXPECT_TRUE(m->ReloadGroupXml());
    // After both reloads the lists come from the files, so the comparison below would catch an
    // import that changed only the memory.
    EXPECT_TRUE(m->ReloadContactXml());
    EXPECT_TRUE(directory() == before);
}

TEST_F(XPortTest, ExportReportsAFileItCouldNotWrite) {
    Model* m = loaded();
    // A folder under the target's name makes it impossible to open that path as a file for
    // writing.
    ASSERT_TRUE(m_root.makeDirs("/config/data/taken"));
    EXPECT_EQ(XPortFactory::ExportToPath("/config/data/taken"), 1);
    EXPECT_FALSE(m->ExportContactAndGroup("/no/such/folder/x.xml"));
    // One line from each call: the factory reports the failure as 1 and the model as false, and
    // both log it.
    EXPECT_EQ(CountLog("fail to export"), 2);
}

TEST_F(XPortTest, UnreadableFilesChangeNothing) {
    loaded();
    const Snapshot before = snapshot();
    // Missing, not XML, truncated, and of no known dialect.
    EXPECT_EQ(XPortFactory::ImportByPath("/config/data/none.xml", false, false, false), 1);
    writeRaw("/config/data/junk.xml", "\x01\x02 not xml");
    EXPECT_EQ(XPortFactory::ImportByPath("/config/data/junk.xml", false, false, false), 1);
    // The contact element is never closed. Contact "X" must not be added from the part that could
    // be read.
    writeRaw("/config/data/cut.xml", "<root_contact><contact display_name=\"X\"");
    EXPECT_EQ(XPortFactory::ImportByPath("/config/data/cut.xml", false, false, false), 1);
    writeRaw("/config/data/other.xml", "<phonebook/>");
    EXPECT_EQ(XPortFactory::ImportByPath("/config/data/other.xml", false, false, false), 1);
    // One comparison at the end covers all four imports, since a change made by any of them would
    // still be visible here.
    expectUnchanged(before);
}

TEST_F(XPortTest, OversizedOrSpecialExchangeFileIsNotRead) {
    loaded();
    const Snapshot before = snapshot();
    // The content is a file that imports well in another test, so the refusal can only come from
    // its size.
    std::string file = ReadFile(std::string(PHONE_TEST_DATA_DIR) + "/local/xport_v40.xml");
    ASSERT_FALSE(file.empty());
    // Adding the limit plus one puts the file over it whatever the fixture's own length is.
    // Trailing spaces leave the XML well formed.
    file.append(static_cast<size_t>(NS_DIRECTORY::ContactXml::kMaxFileBytes) + 1, ' ');
    writeRaw(XportFile(), file);
    EXPECT_EQ(XPortFactory::ImportByPath(XportFile(), false, false, false), 1);
    // The file has to go before a folder can be made under the same name. std::remove needs the
    // host path, which real() gives for the phone path.
    ASSERT_EQ(std::remove(m_root.real(XportFile()).c_str()), 0);
    ASSERT_TRUE(m_root.makeDirs(XportFile()));
    EXPECT_EQ(XPortFactory::ImportByPath(XportFile(), false, false, false), 1);
    expectUnchanged(before);
    EXPECT_GE(CountLog("not read"), 1);
}

TEST_F(XPortTest, EachReaderRefusesAFileItCannotUseBeforeClearing) {
    loaded();
    const Snapshot before = snapshot();
    // This parses as XML but holds no groups or contacts. The readers are called directly here, so
    // the factory's choice of dialect plays no part.
    writeRaw("/config/data/bare.xml", "<?xml version=\"1.0\"?><contacts/>");
    NS_DIRECTORY::CXPortV40 v40;
    EXPECT_EQ(v40.Import("/config/data/bare.xml", false, false, false), 1);
    EXPECT_EQ(v40.Import("/config/data/none.xml", false, false, false), 1);
    NS_DIRECTORY::CXPortBrin brin;
    EXPECT_EQ(brin.Import("/config/data/bare.xml", false, false, false), 1);
    NS_DIRECTORY::CXPortV50 v50;
    EXPECT_EQ(v50.Import("/config/data/none.xml", false, false, false), 1);
    // The V50 reader accepts the bare file and returns 0, yet the snapshot at the end still has to
    // match: a file with nothing to import does not empty the directory.
    EXPECT_EQ(v50.Import("/config/data/bare.xml", false, false, false), 0);
    // A null path has its own code, apart from the 1 given for a file that cannot be used.
    EXPECT_EQ(v50.Import(nullptr), 7);
    EXPECT_EQ(CountLog("CXPortV40::Import [/config/data/bare.xml] invalid!"), 1);
    EXPECT_EQ(CountLog("CXPortBrin::Import, invalid file (/config/data/bare.xml)"), 1);
    EXPECT_EQ(CountLog("CXPortV50::Import, [/config/data/none.xml] invalid!"), 1);
    expectUnchanged(before);
}

TEST_F(XPortTest, RefusedCheckChangesNothingAndGivesItsCode) {
    Model* m = loaded();
    copyFixture("local/xport_v40.xml", XportFile());
    m->SetMaxBlackCount(0);  // not checked
    m->SetMaxGroupCount(2);  // the file's one user group is one too many
    const Snapshot before = snapshot();
    // The last argument turns on the check, which has to refuse the file before anything is
    // cleared.
    int code = XPortFactory::ImportByPath(nullptr, false, false, true);
    EXPECT_NE(code, 0);
    // The import passes on the code of the check function unchanged. The 2 and the 0 are the group
    // and blacklist limits set above.
    EXPECT_EQ(code, CommonAPI_CanContactFileImported(XportFile(), 2, 1000, 0));
    expectUnchanged(before);
    m->SetMaxGroupCount(50);
    // Only the group limit was raised. The blacklist limit is still 0 and the import succeeds,
    // which shows that the check ignores it.
    EXPECT_EQ(XPortFactory::ImportByPath(nullptr, false, false, true), 0);
}

TEST_F(XPortTest, V40FileImportsByItsGroups) {
    Model* m = loaded();
    copyFixture("local/xport_v40.xml", XportFile());
    EXPECT_EQ(XPortFactory::ImportByPath(XportFile(), false, false, false), 0);

    // "Blacklist" is the fixed group's own name: refused, its contacts go to
    // group 0.
    EXPECT_EQ(groupRings(),
              (std::vector<std::pair<std::string, std::string>>{
                  {"All Contacts", ""}, {"Work", kSystemRing}, {"Blacklist", ""}}));
    EXPECT_EQ(contactNames(), (std::vector<std::string>{"Ann", "Bea", "Spam", "Wes"}));
    EXPECT_EQ(groupOf("Ann"), "All Contacts");
    EXPECT_EQ(groupOf("Bea"), "All Contacts");
    EXPECT_EQ(groupOf("Spam"), "Blacklist");
    EXPECT_EQ(groupOf("Wes"), "Work");
    const Model::ItemData* ann = findContact("Ann");
    EXPECT_EQ(ann->m_strOfficeNumber, "1001");
    EXPECT_EQ(ann->m_strMobileNumber, "1002");
    EXPECT_EQ(ann->m_strOtherNumber, "1003");
    EXPECT_EQ(ann->m_strRing, kUserRing);
    EXPECT_EQ(ann->m_strPhoto, kUserPicture);
    EXPECT_EQ(ann->m_iLine, 0);
    // The name key is not left empty by the import; it is derived from the display name as for any
    // other contact.
    EXPECT_EQ(ann->m_strNameKey, Sundry_ToKeyString("Ann"));
    // Paths that leave the media folders are not taken.
    EXPECT_EQ(findContact("Wes")->m_strRing, "");
    EXPECT_EQ(findContact("Wes")->m_strPhoto, "");
    EXPECT_EQ(m->GetCurrentBlackCount(), 1);
    // Blacklisted contacts are stored in the same contact file as the others.
    EXPECT_NE(readPhoneFile(ContactFile()).find("Spam"), std::string::npos);
}

TEST_F(XPortTest, V40BlacklistStaysWithinItsLimit) {
    Model* m = loaded();
    std::string body = "<contactData><group sGroupName=\"Black List\">";
    // Spam0 to Spam30 are 31 contacts, one more than the 30 that the blacklist takes.
    for (int i = 0; i < 31; ++i)
        body += "<contact sLocalRename=\"Spam" + std::to_string(i) + "\"/>";
    body += "</group></contactData>";
    writeRaw(XportFile(), body);
    // A contact that no longer fits does not fail the import. The result is still 0, and only the
    // last error id tells that something was left out.
    EXPECT_EQ(XPortFactory::ImportByPath(nullptr, false, false, false), 0);
    EXPECT_EQ(m->GetCurrentBlackCount(), 30);
    EXPECT_EQ(LastError(), -8);
}

TEST_F(XPortTest, BrinFileImportsGroupsRingsAndPictures) {
    loaded();
    copyFixture("local/xport_brin.xml", XportFile());
    EXPECT_EQ(XPortFactory::ImportByPath(XportFile(), false, false, false), 0);

    EXPECT_EQ(groupRings(), (std::vector<std::pair<std::string, std::string>>{
                                {"All Contacts", ""},
                                {"Club", ""},
                                {"Team", kUserRing},
                                {"Blacklist", ""}}));
    EXPECT_EQ(contactNames(), (std::vector<std::string>{"Ann", "Bo", "Cy", "Di", "Ed"}));
    const Model::ItemData* ann = findContact("Ann");
    EXPECT_EQ(groupOf("Ann"), "Team");
    EXPECT_EQ(ann->m_strMobileNumber, "2");
    EXPECT_EQ(ann->m_strRing, kUserRing);  // "Config": the user ring folder
    // Checked first because the next comparison would also hold if both paths were empty.
    EXPECT_FALSE(ann->m_strPhoto.empty());
    EXPECT_EQ(ann->m_strPhoto, Sundry_GetImagePathByIndex(1));
    // Another prefix: the default ring folder.
    EXPECT_EQ(findContact("Bo")->m_strRing, kSystemRing);
    EXPECT_EQ(findContact("Bo")->m_strPhoto, Sundry_GetDefaultContactImage());
    // The group Bo created takes Cy as well.
    EXPECT_EQ(groupOf("Bo"), "Club");
    EXPECT_EQ(groupOf("Cy"), "Club");
    // Without a colon, kept only when it is a ring of the phone.
    EXPECT_EQ(findContact("Cy")->m_strRing, kUserRing);
    EXPECT_EQ(findContact("Di")->m_strRing, "");
    EXPECT_EQ(groupOf("Di"), "All Contacts");
    EXPECT_EQ(findContact("Ed")->m_strRing, "");
    EXPECT_EQ(findContact("Ed")->m_iLine, 0);
}

TEST_F(XPortTest, BrinRingReferencePartsAreBounded) {
    loaded();
    // Both parts are longer than MakeRingPath accepts, so the cut of each is exercised in one
    // call.
    const std::string longName(400, 'r');
    const std::string longPrefix(400, 'C');
    std::string ring = NS_DIRECTORY::MakeRingPath(longPrefix + ":" + longName);
    // The prefix is not "Config", so the default ring folder is used: the first 30 characters of
    // kSystemRing. The 400 characters of the name are cut to 260. A change to that constant's
    // folder changes the 30 as well.
    EXPECT_EQ(ring, std::string(kSystemRing).substr(0, 30) + std::string(260, 'r'));
    EXPECT_EQ(NS_DIRECTORY::MakeRingPath("Config:" + longName + " tail"),
              "/data/userdata/sound/" + std::string(260, 'r'));
    // A reference lacking either the prefix or the name gives no path at all, rather than a bare
    // folder.
    EXPECT_EQ(NS_DIRECTORY::MakeRingPath(":Ring1.wav"), "");
    EXPECT_EQ(NS_DIRECTORY::MakeRingPath("Config:"), "");
    EXPECT_EQ(NS_DIRECTORY::MakeRingPath(""), "");
}

TEST_F(XPortTest, V50InsideKordelContactReadsAsWithoutIt) {
    Model* m = loaded();
    copyFixture("local/xport_v50_wrapped.xml", XportFile());
    EXPECT_EQ(XPortFactory::ImportByPath(nullptr, false, false, false), 0);
    // User groups are sorted between the two fixed ones, so "New Group" follows "Club" and still
    // precedes "Blacklist".
    EXPECT_EQ(groupNames(),
              (std::vector<std::string>{"All Contacts", "Club", "New Group", "Blacklist"}));
    EXPECT_EQ(contactNames(), (std::vector<std::string>{"Ann", "Bo", "Cy"}));
    const Model::ItemData* ann = findContact("Ann");
    EXPECT_EQ(groupOf("Ann"), "Club");
    EXPECT_EQ(ann->m_iLine, 2);
    EXPECT_FALSE(ann->m_bFavorite);
    EXPECT_EQ(ann->m_iSelectedPhoto, 0);
    EXPECT_EQ(ann->m_strPhoto, Sundry_GetImagePathByIndex(1));
    EXPECT_EQ(groupOf("Bo"), "Blacklist");
    EXPECT_EQ(findContact("Bo")->m_iLine, -1);
    EXPECT_EQ(findContact("Bo")->m_strPhoto, "");
    EXPECT_EQ(groupOf("Cy"), "New Group");
    EXPECT_EQ(m->GetCurrentBlackCount(), 1);
}

TEST_F(XPortTest, ImportKeepingBothLeavesExistingContactsAlone) {
    loaded();
    // Each list has one clash and one newcomer: "Family" and "alice" exist already, "Band" and
    // "Zed" do not.
    writeRaw(XportFile(),
             "<root_group><group display_name=\"Family\"/><group display_name=\"Band\"/>"
             "</root_group><root_contact>"
             "<contact display_name=\"alice\" mobile_number=\"999\" group_id_name=\"Band\"/>"
             "<contact display_name=\"Zed\" mobile_number=\"777\" group_id_name=\"Family\"/>"
             "</root_contact>");
    EXPECT_EQ(XPortFactory::ImportByPath(nullptr, true, true, false), 0);
    // "alice" matches "Alice" despite the case. The existing contact wins whole: it keeps number
    // 100 and group Family, and neither 999 nor Band is taken over.
    EXPECT_EQ(findContact("Alice")->m_strMobileNumber, "100");
    EXPECT_EQ(groupOf("Alice"), "Family");
    EXPECT_EQ(groupOf("Zed"), "Family");
    EXPECT_EQ(groupNames(), (std::vector<std::string>{"All Contacts", "Band", "Company", "Family",
                                                      "Friend", "Blacklist"}));
    // Four contacts from before plus Zed; the clash added no second Alice.
    EXPECT_EQ(contactNames().size(), 5u);
    EXPECT_EQ(LastError(), -2);
    // Contacts that are kept are not rewritten, so their favourite flag survives, unlike in a
    // replacing import.
    EXPECT_TRUE(findContact("Carol")->m_bFavorite);
}

}  // namespace
