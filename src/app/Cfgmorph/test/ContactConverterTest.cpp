// Old contacts and groups to the current files, loaded by the directory.
#include "CfgmorphFixture.h"
#include "ContactGeneralModel.h"
#include "TaskAction.h"

namespace {

const char kOld[] = "/config/data/contactData.xml";
const char kContacts[] = "/config/data/contact_list.xml";
const char kGroups[] = "/config/data/contact_group_list.xml";
typedef NS_DIRECTORY::CContactGeneralModel Model;

// Both arguments go in unescaped, so they must already be valid XML; extra is a run of ready
// attributes. An empty name makes the nameless contact that the converter drops.
std::string contact(const std::string& name, const std::string& extra = "") {
    return "<contact sLocalRename=\"" + name + "\" " + extra + "/>";
}
std::string group(const std::string& name, const std::string& body) {
    return "<group sGroupName=\"" + name + "\">" + body + "</group>";
}
// Numbers the names from 0 to n-1, which lets a test name the first contact left out.
std::string contacts(const std::string& prefix, int n) {
    std::string body;
    for (int i = 0; i < n; ++i) body += contact(prefix + std::to_string(i));
    return body;
}

// Runs the converter on a root of its own and loads the output with the directory's model, so the
// tests can check both the text of the files and what the model takes from them.
class ContactConverterTest : public CfgmorphTest {
protected:
    void TearDown() override {
        // The order matters: the model is released first, then waiting tasks and events run out,
        // and the base teardown resets orl last, when no pending work is left to use it.
        Model::ReleaseInstance();
        TaskAction_WaitIdle();
        orl::pumpUntilIdle();
        CfgmorphTest::TearDown();
    }
    // The converted files as the local directory loads them.
    Model* load() {
        // The thread and the clock are set before the model is asked for. Call this after the
        // converter has run, so that the model finds the new files.
        orl::bindGuiThread();
        orl::useVirtualClock(true);
        return Model::GetInstance();
    }
    // Group id 0 is All, 1 the blacklist, and the user's groups start at 2. It goes through load,
    // so it too must come after the conversion.
    int countOf(int groupId) {
        int n = 0;
        for (const Model::ItemData& item : load()->GetContactList())
            n += item.m_iGroupId == groupId;
        return n;
    }
};

// Anonymous and the unnamed group go to group 0, Black List to the fixed 1, Friends and Work to 2
// and 3 in order of appearance. The contact without a name vanishes; Work stays though it is
// empty.
TEST_F(ContactConverterTest, GroupsAndContactsConvertAsTheOldFirmwareKeptThem) {
    write(kOld,
          "<contactData>" + group("Anonymous", contact("Anon", "sMobilNumber=\"1\"")) +
              group("Friends", contact("Ann",
                                       "sOfficeNumber=\"100\" sMobilNumber=\"0171\" "
                                       "sPrivateNumber=\"33\" "
                                       "sImagePath=\"/rundata/photo/ann.png\"") +
                                   contact("") + contact("Bob", "sImagePath=\"/phone/b.png\"")) +
              group("Black List", contact("Spam", "sOfficeNumber=\"0900\"")) +
              group("", contact("NoGroup")) + group("Work", "") + "</contactData>");
    EXPECT_EQ(ContactV4XToV50(), CFGMORPH_DONE);
    // The whole text is compared, so attribute order and indentation count too. Ann's
    // /rundata/photo/ becomes /data/photo/, while Bob's /phone/ path is kept.
    EXPECT_EQ(
        read(kContacts),
        "<root_contact>\n"
        "    <contact display_name=\"Anon\" office_number=\"\" mobile_number=\"1\" "
        "other_number=\"\" "
        "line=\"0\" ring=\"\" group_id_name=\"0\" default_photo=\"\" />\n"
        "    <contact display_name=\"Ann\" office_number=\"100\" mobile_number=\"0171\" "
        "other_number=\"33\" line=\"0\" ring=\"\" group_id_name=\"2\" "
        "default_photo=\"/data/photo/ann.png\" />\n"
        "    <contact display_name=\"Bob\" office_number=\"\" mobile_number=\"\" other_number=\"\" "
        "line=\"0\" ring=\"\" group_id_name=\"2\" default_photo=\"/phone/b.png\" />\n"
        "    <contact display_name=\"Spam\" office_number=\"0900\" mobile_number=\"\" "
        "other_number=\"\" line=\"0\" ring=\"\" group_id_name=\"1\" default_photo=\"\" />\n"
        "    <contact display_name=\"NoGroup\" office_number=\"\" mobile_number=\"\" "
        "other_number=\"\" line=\"0\" ring=\"\" group_id_name=\"0\" default_photo=\"\" />\n"
        "</root_contact>\n");
    // Black List comes last in the file despite its id 1.
    EXPECT_EQ(read(kGroups),
              "<root_group>\n"
              "    <group id_name=\"0\" display_name=\"All\" ring=\"\" read_only=\"1\" />\n"
              "    <group id_name=\"2\" display_name=\"Friends\" ring=\"\" read_only=\"0\" />\n"
              "    <group id_name=\"3\" display_name=\"Work\" ring=\"\" read_only=\"0\" />\n"
              "    <group id_name=\"1\" display_name=\"Black List\" ring=\"\" read_only=\"1\" />\n"
              "</root_group>\n");

    Model* model = load();
    ASSERT_NE(model, nullptr);
    // The four groups are All, Friends, Work and Black List; the four contacts leave out Spam,
    // which counts as blacklisted.
    EXPECT_EQ(model->GetCurrentGroupCount(), 4);
    EXPECT_EQ(model->GetCurrentContactCount(), 4);
    EXPECT_EQ(model->GetCurrentBlackCount(), 1);
    EXPECT_EQ(countOf(2), 2);
}

// The directory holds 50 groups with its two fixed ones and 1000 contacts
// besides 30 blacklisted: the converter keeps within that (the old program
// took 50 groups of the user's and 1001 contacts, more than loads).
TEST_F(ContactConverterTest, WhatTheDirectoryCannotHoldIsLeftOutAndNamed) {
    // 35 blacklisted contacts and 60 groups of 25 go over all three limits in one run.
    std::string body = group("Black List", contacts("spam", 35));
    for (int g = 0; g < 60; ++g)
        body += group("G" + std::to_string(g), contacts("c" + std::to_string(g) + "-", 25));
    write(kOld, "<contactData>" + body + "</contactData>");
    EXPECT_EQ(ContactV4XToV50(), CFGMORPH_DONE);
    // 50 groups less the two fixed ones leave 48, G0 to G47, so G48 is the first out. At 25
    // contacts a group, G0 to G39 make up the 1000, so c40-0 is the first without room; spam0 to
    // spam29 fill the blacklist.
    EXPECT_TRUE(applog::capturedContains(60, "Group [G48] left out"));
    EXPECT_TRUE(applog::capturedContains(60, "25 contacts of group [G59] left out"));
    EXPECT_TRUE(applog::capturedContains(60, "Contact [c40-0] left out: the directory is full"));
    EXPECT_TRUE(applog::capturedContains(60, "Contact [spam30] left out: the blacklist is full"));

    Model* model = load();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->GetCurrentGroupCount(), 50);
    EXPECT_EQ(model->GetCurrentContactCount(), 1000);
    EXPECT_EQ(model->GetCurrentBlackCount(), 30);
    // Loading dropped nothing: the files are what the directory holds.
    EXPECT_EQ(countOf(1), 30);
}

// A group without a named contact gives NOTHING, not a failure, and the group alone is not written
// either.
TEST_F(ContactConverterTest, NoContactWritesNeitherFile) {
    write(kOld, "<contactData>" + group("Friends", contact("")) + "</contactData>");
    EXPECT_EQ(ContactV4XToV50(), CFGMORPH_NOTHING);
    EXPECT_TRUE(logged("Contact list is empty !!"));
    EXPECT_FALSE(exists(kContacts));
    EXPECT_FALSE(exists(kGroups));
}

// A first-boot contact file is no reason to skip the old contacts; a second
// run of the program, though, converts nothing again.
TEST_F(ContactConverterTest, ConvertsOverAFirstBootFileButOnlyOnce) {
    write(kContacts, "<root_contact/>");
    write(kOld, "<contactData>" + group("Friends", contact("Ann")) + "</contactData>");
    // Takes the way through CfgmorphMain: the test writes no version.ini, so the gate's default
    // lets the data passes run.
    EXPECT_EQ(run("dev"), 0);
    EXPECT_NE(read(kContacts).find("Ann"), std::string::npos);
    // Plays a user's edit after the migration; a second conversion would bring Ann back over it.
    write(kContacts,
          "<root_contact><contact display_name=\"Edited\" group_id_name=\"0\"/></root_contact>");
    // Taken over the whole root, so a change to another file would show too.
    const auto before = snapshot();
    EXPECT_EQ(run("dev"), 0);
    EXPECT_EQ(snapshot(), before);
}

// The old file breaks off inside a tag. A failed parse must leave the contact file as it was and
// create no group file beside it, or the two would not belong together.
TEST_F(ContactConverterTest, AnUnloadableFileKeepsTheCurrentOnes) {
    write(kContacts, "<root_contact/>");
    write(kOld, "<contactData><group sGroupName=\"x\"><contact");
    EXPECT_EQ(ContactV4XToV50(), CFGMORPH_FAILED);
    EXPECT_TRUE(logged("Fail to load file [/config/data/contactData.xml]. Error Desc ["));
    EXPECT_EQ(read(kContacts), "<root_contact/>");
    EXPECT_FALSE(exists(kGroups));
}

}  // namespace
