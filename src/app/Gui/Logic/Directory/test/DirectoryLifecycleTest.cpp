// Start-up, shut-down, the reread of the local files, the timer handler and
// the reply a synchronous sender of a configuration change receives.
#include <cstdint>
#include <vector>

#include "ContactGeneralData.h"
#include "ContactGeneralModel.h"
#include "ContactGroupController.h"
#include "DirectoryApi.h"
#include "DirectoryApiFixture.h"
#include "DirectoryDefine.h"
#include "DirectoryMessage.h"

namespace {

// Changes the local directory through the exported API and its message handlers, then checks what
// was saved, reread or answered. Most tests first make both local files unwritable, so that an
// added group and contact stay in memory with their dirty flags set. They then release one or both
// files and trigger a save by shut-down, by the clock or by a hand-made timer message; the release
// has to come first, because the trigger tries to write at once. Dirty flags and file text
// together show the outcome. The other tests rewrite the files and reload, or send
// configuration-change messages and check the reply.
typedef NS_DIRECTORY::CContactGeneralModel Model;

class DirectoryLifecycleTest : public DirectoryApiTest {
protected:
    Model* model() { return Model::GetInstance(); }

    // A contact and a group added while their files cannot be written: both
    // lists stay dirty and the save timer runs.
    void changeBothWhileBlocked() {
        // Blocking has to precede both adds. They still succeed, with an answer of zero or more;
        // only the write to disk fails, and that is what leaves the flags set.
        blockFile(GroupFile());
        blockFile(ContactFile());
        ContactGroupData club;
        club.m_strDisplayName = "Club";
        ASSERT_GE(NS_DIRECTORY::CContactGroupController::GetInstance()->AddGroup(club), 0);
        ContactGeneralItemData dora;
        dora.m_strDisplayName = "Dora";
        dora.m_strMobileNumber = "0400";
        ASSERT_GE(model()->AddContactById(0, dora), 0);
        // A failed ASSERT leaves only this helper, not the test that called it, so the test body
        // goes on after the failure is recorded.
        ASSERT_TRUE(model()->MyGetGroupDirty());
        ASSERT_TRUE(model()->MyGetContactDirty());
    }

    static ORL_MsgQueueHelper::msgObject timerMessage(WPARAM id) {
        return ORL_MsgQueueHelper::msgObject(ORL_MSG_TIMER, id, 0);
    }
};

TEST_F(DirectoryLifecycleTest, PreLoadCreatesTheLocalModelWithItsFiles) {
    EXPECT_EQ(localNames(), (std::vector<std::string>{"Bob", "Carl"}));
    EXPECT_EQ(Directory_GetLocalGroupCount(), 5);
}

TEST_F(DirectoryLifecycleTest, UnInitSavesGroupsAndContacts) {
    changeBothWhileBlocked();
    unblockFile(GroupFile());
    unblockFile(ContactFile());
    // True needs both saves to succeed; the next two tests each make one of them fail. The model
    // is still queried afterwards, so shut-down must leave its flags readable.
    EXPECT_TRUE(Directory_UnInit());
    EXPECT_NE(readPhoneFile(GroupFile()).find("display_name=\"Club\""), std::string::npos);
    EXPECT_NE(readPhoneFile(ContactFile()).find("display_name=\"Dora\""), std::string::npos);
    EXPECT_FALSE(model()->MyGetGroupDirty());
    EXPECT_FALSE(model()->MyGetContactDirty());
}

TEST_F(DirectoryLifecycleTest, UnInitSavesTheContactsWhenTheGroupsFail) {
    changeBothWhileBlocked();
    // The group file stays blocked. Its failure decides the return value but must not keep the
    // contacts from being written.
    unblockFile(ContactFile());
    EXPECT_FALSE(Directory_UnInit());
    EXPECT_NE(readPhoneFile(ContactFile()).find("display_name=\"Dora\""), std::string::npos);
    EXPECT_TRUE(model()->MyGetGroupDirty());
    EXPECT_TRUE(logged("Directory: the groups could not be saved at shut-down"));
}

TEST_F(DirectoryLifecycleTest, UnInitReportsAContactSaveThatFailed) {
    changeBothWhileBlocked();
    unblockFile(GroupFile());
    EXPECT_FALSE(Directory_UnInit());
    EXPECT_NE(readPhoneFile(GroupFile()).find("display_name=\"Club\""), std::string::npos);
    EXPECT_TRUE(model()->MyGetContactDirty());
}

TEST_F(DirectoryLifecycleTest, UnInitWithNothingChangedWritesNothing) {
    // Whole texts are compared, so even a difference in formatting would count as a write.
    const std::string groups = readPhoneFile(GroupFile());
    const std::string contacts = readPhoneFile(ContactFile());
    EXPECT_TRUE(Directory_UnInit());
    EXPECT_EQ(readPhoneFile(GroupFile()), groups);
    EXPECT_EQ(readPhoneFile(ContactFile()), contacts);
}

TEST_F(DirectoryLifecycleTest, ReloadConfigureFileRereadsBothFiles) {
    writeGroups(DefaultGroups() + Group(7, "Club"));
    // Eve refers to group id 7, which exists only because the line above adds Club with that id.
    writeContacts(contact("Eve", 7, "0700"));
    EXPECT_TRUE(Directory_ReloadConfigureFile());
    EXPECT_EQ(localNames(), (std::vector<std::string>{"Eve"}));
    EXPECT_EQ(Directory_GetGIdByGName("Club"), 7);
}

TEST_F(DirectoryLifecycleTest, ReloadConfigureFileReportsAMissingContactFile) {
    writeGroups(DefaultGroups() + Group(7, "Club"));
    // No file was blocked here; the call serves to leave the path without a contact file, so that
    // this half of the reload fails.
    unblockFile(ContactFile());
    EXPECT_FALSE(Directory_ReloadConfigureFile());
    // The groups were reread all the same.
    EXPECT_EQ(Directory_GetGIdByGName("Club"), 7);
}

TEST_F(DirectoryLifecycleTest, SaveTimerThroughTheRegistrySavesBothFiles) {
    changeBothWhileBlocked();
    unblockFile(GroupFile());
    unblockFile(ContactFile());
    // Passing the whole retry period fires the timer that the failed writes started. Were the
    // files still blocked, this retry would fail too.
    orl::advanceClock(LOCAL_CONTACT_SAVE_RETRY_MS);
    EXPECT_FALSE(model()->MyGetGroupDirty());
    EXPECT_FALSE(model()->MyGetContactDirty());
    EXPECT_NE(readPhoneFile(GroupFile()).find("display_name=\"Club\""), std::string::npos);
    EXPECT_NE(readPhoneFile(ContactFile()).find("display_name=\"Dora\""), std::string::npos);
}

TEST_F(DirectoryLifecycleTest, TimerHandlerAnswersBySaves) {
    changeBothWhileBlocked();
    ORL_MsgQueueHelper::msgObject save = timerMessage(LOCAL_CONTACT_SAVE_TIMER);
    EXPECT_EQ(NS_DIRECTORY::OnTimerOut(save), -1);  // both files still blocked
    unblockFile(GroupFile());
    unblockFile(ContactFile());
    // The failed attempt kept both lists dirty, so the same message now finds the changes pending
    // and writes them.
    EXPECT_EQ(NS_DIRECTORY::OnTimerOut(save), 0);
    EXPECT_FALSE(model()->MyGetContactDirty());
}

TEST_F(DirectoryLifecycleTest, TimerHandlerLeavesOtherTimersAlone) {
    changeBothWhileBlocked();
    // With writable files, a handler that mistook one of these ids for its own would save and
    // clear the flags checked below.
    unblockFile(GroupFile());
    unblockFile(ContactFile());
    std::vector<WPARAM> others = {LOCAL_CONTACT_SAVE_TIMER + 1, 90010, 91110};
    // An address-sized id whose low word is the save timer's.
    if (sizeof(WPARAM) > 4) {
        // The id is 2^32 plus the save timer's, so a handler that cut it to 32 bits would take it
        // for the save timer. A 32-bit WPARAM cannot hold the value, hence the size check.
        others.push_back(
            static_cast<WPARAM>((static_cast<uint64_t>(1) << 32) | LOCAL_CONTACT_SAVE_TIMER));
    }
    for (WPARAM id : others) {
        ORL_MsgQueueHelper::msgObject msg = timerMessage(id);
        EXPECT_EQ(NS_DIRECTORY::OnTimerOut(msg), -1) << id;
    }
    EXPECT_TRUE(model()->MyGetGroupDirty());
    EXPECT_TRUE(model()->MyGetContactDirty());
    // Carries the save timer's id under another message type: the id alone must not be enough to
    // start a save.
    ORL_MsgQueueHelper::msgObject notTimer(BROAD_MSG_CONFIG_CHANGE, LOCAL_CONTACT_SAVE_TIMER, 0);
    EXPECT_EQ(NS_DIRECTORY::OnTimerOut(notTimer), -1);
    EXPECT_TRUE(model()->MyGetContactDirty());
}

TEST_F(DirectoryLifecycleTest, SynchronousSenderGetsTheReply) {
    // As another thread of the GUI process would ask, and wait.
    EXPECT_EQ(msgSendMsgToThread(msgGetThreadByName(ORL_GUI_THREAD_NAME), BROAD_MSG_CONFIG_CHANGE,
                                 ST_CONTACT_XPORT, DIRECTORY_XPORT_EXPORT),
              0);
    // The file is looked for right after the send returns, so the export must be finished before
    // the reply is given.
    EXPECT_TRUE(fileExists("/config/data/contact_xported.xml"));
    EXPECT_EQ(msgSendMsgToThread(msgGetThreadByName(ORL_GUI_THREAD_NAME), BROAD_MSG_CONFIG_CHANGE,
                                 ST_CONTACT_XPORT, 9),
              -1);
}

TEST_F(DirectoryLifecycleTest, XportWhileReloadingIsAnsweredBusy) {
    writeXport({}, {{"Ann", "0500", "All Contacts"}});
    ASSERT_TRUE(model()->ReloadGroupAndItemByHttp());
    // Sent inline: the reload's completion cannot be delivered meanwhile.
    ORL_MsgQueueHelper::msgObject msg(BROAD_MSG_CONFIG_CHANGE, ST_CONTACT_XPORT,
                                      DIRECTORY_XPORT_IMPORT);
    // Forgets the broadcasts recorded so far, so that the count below covers the refused import
    // alone.
    orl::clearNotifications();
    // The busy code must arrive both ways, as the return value and in the message's lResult.
    EXPECT_EQ(NS_DIRECTORY::OnDirectoryMessage(msg), DIRECTORY_XPORT_BUSY);
    EXPECT_EQ(msg.lResult, DIRECTORY_XPORT_BUSY);
    EXPECT_EQ(countBroadcasts(LOCAL_CONTACT_CHANGED), 0);
    settle();
    // Bob and Carl are still there once the reload has ended: the refused import was dropped, not
    // queued for later.
    EXPECT_EQ(localNames(), (std::vector<std::string>{"Bob", "Carl"}));
    // Asked again once the reload is over, the import runs.
    EXPECT_EQ(notify(ST_CONTACT_XPORT, DIRECTORY_XPORT_IMPORT), 0);
    EXPECT_EQ(localNames(), (std::vector<std::string>{"Ann"}));
}

TEST_F(DirectoryLifecycleTest, RegisteringTwiceHandlesEachChangeOnce) {
    // Set-up has registered the handler already, so this is the second time. It must succeed
    // without adding a second handler, which would double the broadcast counted below.
    ASSERT_TRUE(Directory_RegisterMessage());
    EXPECT_EQ(notify(ST_BLACKLIST, 0), 0);
    EXPECT_EQ(countBroadcasts(LOCAL_CONTACT_CHANGED), 1);
}

}  // namespace
