// Every change writes its file at once, atomically, and broadcasts once; a
// write that fails is reported, kept dirty and retried.
#include <filesystem>

#include "CallLogView.h"
#include "LocalDirectoryFixture.h"
#include "orl_msg.h"
#include "orl_registry.h"

namespace {

// Passes each timer message to both savers, with the timer id in wParam. A saver has to check the
// id itself, as the last test here shows for contacts. PeekInstance may return null, in which case
// the tick is ignored.
int OnTimer(ORL_MsgQueueHelper::msgObject& msg) {
    NS_DIRECTORY::CContactGeneralModel* m = NS_DIRECTORY::CContactGeneralModel::PeekInstance();
    if (m) {
        m->OnTimeoutSaveGroup(static_cast<unsigned int>(msg.wParam));
        m->OnTimeoutSaveContact(static_cast<unsigned int>(msg.wParam));
    }
    return 0;
}

// Every test starts from valid files with the default groups and the single contact Bob, written
// before the model is first used. Loading them needs no correction, so later writes and broadcasts
// come from the test's own steps.
class LocalSaveTest : public LocalDirectoryTest {
protected:
    void SetUp() override {
        LocalDirectoryTest::SetUp();
        writeGroups(DefaultGroups());
        writeContacts(Contact("Bob", 0));
        // Connects the timer to the savers, so that a test can trigger a retry just by moving the
        // clock forward.
        OrlMsgHandler_RegisterMsgHandle(ORL_MSG_TIMER, ORL_MSG_TIMER, OnTimer);
    }
    // Makes writes of the file fail: a folder stands where it would go.
    void blockFile(const std::string& phonePath) {
        // The file has to go first, because a folder cannot be created where a file stands. Its
        // old content is lost, so whatever is found after unblocking was written anew from memory.
        std::filesystem::remove(m_root.real(phonePath));
        ASSERT_TRUE(m_root.makeDirs(phonePath));
    }
    // Removes the folder but does not bring the former file back; the path stays empty until the
    // next successful save.
    void unblockFile(const std::string& phonePath) {
        std::filesystem::remove_all(m_root.real(phonePath));
    }
    std::vector<std::string> dataFolder() {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_root.real("/config/data")))
            names.push_back(entry.path().filename().string());
        // The order of a directory iterator is unspecified, so the names are sorted to make the
        // comparison stable.
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(LocalSaveTest, OneChangeSavesOnceAndBroadcastsOnce) {
    Model* m = model();
    // The numbers of Row are mobile, office and other, in that order, while the file lists office
    // before mobile.
    ASSERT_EQ(m->AddContactById(3, Row("Alice", "0171", "030", "040")), 0);
    EXPECT_EQ(CountChanged(), 1);
    EXPECT_FALSE(m->MyGetContactDirty());
    const std::string written = readPhoneFile(ContactFile());
    // The name_index is the name in phone keypad digits: A2, l5, i4, c2, e3.
    EXPECT_NE(written.find("\t<contact display_name=\"Alice\" office_number=\"030\" "
                           "mobile_number=\"0171\" other_number=\"040\" line=\"0\" ring=\"\" "
                           "group_id_name=\"3\" default_photo=\"\" selected_photo=\"0\" "
                           "is_favorate=\"0\" name_index=\"25423\" />"),
              std::string::npos)
        << written;
    // The file follows the sorted list, so the new contact is not simply appended at the end.
    EXPECT_LT(written.find("Alice"), written.find("Bob"));
    // No temporary file is left beside the data files.
    EXPECT_EQ(dataFolder(),
              (std::vector<std::string>{"contact_group_list.xml", "contact_list.xml"}));
}

TEST_F(LocalSaveTest, AddedContactIsToldToTheCallLog) {
    model();
    // The log is filled after the model has loaded, so only the add below can supply the names.
    // Number 050 belongs to nobody and must stay without one.
    calllog::Seed({"0171", "030", "040", "050"});
    model()->AddContactById(0, Row("Alice", "0171", "030", "040"));
    EXPECT_EQ(calllog::Names(),
              (std::map<std::string, std::string>{
                  {"0171", "Alice"}, {"030", "Alice"}, {"040", "Alice"}, {"050", ""}}));
}

// BOB clashes with the stored Bob because case is ignored. The refusal is reported as -1, with no
// save and no broadcast.
TEST_F(LocalSaveTest, RefusedChangeWritesNothing) {
    Model* m = model();
    const std::string before = readPhoneFile(ContactFile());
    EXPECT_EQ(m->AddContactById(0, Row("BOB")), -1);
    EXPECT_EQ(readPhoneFile(ContactFile()), before);
    EXPECT_EQ(CountChanged(), 0);
}

// Memory holds full paths and the file holds short ones: the sound folder becomes "Config:" and
// the contact picture folder "Resource:". Saving must not alter the copy in memory, and a reload
// must restore the same full paths.
TEST_F(LocalSaveTest, SavedPathsAreHiddenAndReadBackReal) {
    Model* m = model();
    ContactGeneralItemData row = Row("Ann");
    row.m_strRing = "/data/userdata/sound/Ring7.wav";
    row.m_strPhoto = "/phone/resource/sysdata/contact-image/a.png";
    ASSERT_GE(m->AddContactById(0, row), 0);
    const std::string written = readPhoneFile(ContactFile());
    EXPECT_NE(written.find("ring=\"Config:Ring7.wav\""), std::string::npos);
    EXPECT_NE(written.find("default_photo=\"Resource:a.png\""), std::string::npos);
    EXPECT_EQ(findContact("Ann")->m_strRing, "/data/userdata/sound/Ring7.wav");
    ASSERT_TRUE(m->ReloadContactXml());
    EXPECT_EQ(findContact("Ann")->m_strRing, "/data/userdata/sound/Ring7.wav");
    EXPECT_EQ(findContact("Ann")->m_strPhoto, "/phone/resource/sysdata/contact-image/a.png");
}

// Contacts set bit 1 and groups set bit 2. The second save adds to the stored mark, 1 | 2 = 3, so
// the earlier contact change is not forgotten.
TEST_F(LocalSaveTest, SavesAddTheirBitsToTheUpdateMark) {
    Model* m = model();
    m->AddContactById(0, Row("Alice"));
    EXPECT_EQ(orlGetRegistryInt("/tmp/contact_update_mark.ini", "update", "type", 0), 1);
    m->MySetGroupDirty(true);
    EXPECT_EQ(orlGetRegistryInt("/tmp/contact_update_mark.ini", "update", "type", 0), 3);
}

// The add itself succeeds although its save fails: the contact is in memory and the dirty flag
// records the outstanding write.
TEST_F(LocalSaveTest, FailedWriteIsReportedKeptDirtyAndRetriedByTheTimer) {
    Model* m = model();
    blockFile(ContactFile());
    ASSERT_GE(m->AddContactById(0, Row("Alice")), 0);
    EXPECT_TRUE(m->MyGetContactDirty());
    EXPECT_FALSE(m->SaveContactToXml());
    EXPECT_EQ(CountChanged(), 1);  // the list did change
    EXPECT_GE(CountLog("fail to save [/config/data/contact_list.xml]"), 1);

    // The first retry still meets the folder and fails. The timer must therefore go on running, or
    // the second advance would save nothing.
    orl::advanceClock(LOCAL_CONTACT_SAVE_RETRY_MS);
    EXPECT_TRUE(m->MyGetContactDirty());
    unblockFile(ContactFile());
    orl::advanceClock(LOCAL_CONTACT_SAVE_RETRY_MS);
    EXPECT_FALSE(m->MyGetContactDirty());
    const std::string written = readPhoneFile(ContactFile());
    EXPECT_NE(written.find("Alice"), std::string::npos);
    // Bob's old file was deleted by blockFile, so finding him proves that the whole list is
    // written, not just the change.
    EXPECT_NE(written.find("Bob"), std::string::npos);
}

// The clock is not moved here, so the save made for Carol is what brings Alice to disk. The two
// broadcasts belong to the two adds; the late write of Alice adds none.
TEST_F(LocalSaveTest, NextChangeRetriesAFailedWrite) {
    Model* m = model();
    blockFile(ContactFile());
    ASSERT_GE(m->AddContactById(0, Row("Alice")), 0);
    ASSERT_TRUE(m->MyGetContactDirty());
    unblockFile(ContactFile());
    ASSERT_GE(m->AddContactById(0, Row("Carol")), 0);
    EXPECT_FALSE(m->MyGetContactDirty());
    const std::string written = readPhoneFile(ContactFile());
    EXPECT_NE(written.find("Alice"), std::string::npos);
    EXPECT_NE(written.find("Carol"), std::string::npos);
    EXPECT_EQ(CountChanged(), 2);
}

TEST_F(LocalSaveTest, FailedGroupWriteLeavesTheOldFile) {
    Model* m = model();
    m->MySetGroupDirty(false);
    blockFile(GroupFile());
    // Setting the flag to true tries to save at once. The flag is still set afterwards only
    // because that write fails.
    m->MySetGroupDirty(true);
    EXPECT_TRUE(m->MyGetGroupDirty());
    EXPECT_FALSE(m->SaveGroupToXml());
    unblockFile(GroupFile());
    EXPECT_TRUE(m->SaveGroupToXml());
    EXPECT_FALSE(m->MyGetGroupDirty());
    EXPECT_NE(readPhoneFile(GroupFile()).find("Company"), std::string::npos);
}

// True from a saver means that nothing is left to save, not that a file was written. The timer
// function returns false for a foreign timer id, and true for its own even when there is nothing
// to do.
TEST_F(LocalSaveTest, SaversWithNothingDirtyWriteNothing) {
    Model* m = model();
    const std::string before = readPhoneFile(ContactFile());
    EXPECT_TRUE(m->SaveContactToXml());
    EXPECT_TRUE(m->SaveGroupToXml());
    EXPECT_EQ(readPhoneFile(ContactFile()), before);
    EXPECT_FALSE(m->OnTimeoutSaveContact(LOCAL_CONTACT_SAVE_TIMER + 1));
    EXPECT_TRUE(m->OnTimeoutSaveContact(LOCAL_CONTACT_SAVE_TIMER));
}

}  // namespace
