/*
 * Drives the ring list of CRingFileManager against real files below a test root. A list file names
 * the ring folders in order; the manager gives their files a one-character key by folder and keeps
 * records as key plus path, so that sorting the records orders folders first and files second.
 * Adding, removing, choosing the default and reloading work on these records, and the tests
 * compare them with what is on disk. List and files are put in place before a test first uses the
 * manager, as files that turn up later are not seen until a reload.
 */
#include <unistd.h>

#include <list>
#include <string>
#include <vector>

#include "MediaTestRoot.h"
#include "SundryMedia.h"
#include "app_log.h"
#include "src/RingFileManager.h"

namespace sundry_media_test {
namespace {

using NS_SUNDRY::CRingFileManager;

const char kSys[] = "/phone/resource/sysdata/sound/";
const char kBooked[] = "/phone/resource/vardata/sound/";
const char kUser[] = "/data/userdata/sound/";

// The manager is a single shared object, and the helpers here reach it through GetInstance(), so
// changes made by one call are seen by the next one in the same test.
class SundryRingTest : public MediaRootTest {
protected:
    // The three standard folders with two system rings, one booked and three
    // user rings, and a file the filter leaves out.
    void LayOutRings() {
        // The first name is the test's own list, the second the name under which the manager looks
        // for it; other tests change the first alone.
        InstallList("ring_file_list.xml", "ring_file_list.xml");
        // Ring2 is written before Ring1, so a sorted result cannot come from the order of
        // creation.
        WriteFile(std::string(kSys) + "Ring2.wav");
        WriteFile(std::string(kSys) + "Ring1.wav");
        WriteFile(std::string(kSys) + "readme.txt");
        WriteFile(std::string(kBooked) + "booked.mp3");
        WriteFile(std::string(kUser) + "user_b.wav");
        WriteFile(std::string(kUser) + "User_a.wav");
        WriteFile(std::string(kUser) + "mine.wav");
    }

    // Starts from an empty structure on each call, because GetRingList adds to what is already
    // there. A vector allows access by position.
    static std::vector<std::string> Rings() {
        RingFileListData data;
        EXPECT_TRUE(CRingFileManager::GetInstance()->GetRingList(&data));
        return std::vector<std::string>(data.listRing.begin(), data.listRing.end());
    }

    // Gives the sort key of the folder that holds the path, or none when MyFindSortIndex finds no
    // folder.
    static std::string Key(const std::string& path) {
        std::string key;
        return CRingFileManager::GetInstance()->MyFindSortIndex(path, key) ? key : "none";
    }

    // Sends the change message for section 53, to which the ring list reacts. The answer is 1 when
    // the folders could be listed and 0 when one of them failed.
    static int Reload() {
        ORL_MsgQueueHelper::msgObject msg(BROAD_MSG_CONFIG_CHANGE, 53, 0);
        return CRingFileManager::GetInstance()->OnConfigChange(msg);
    }

    // The list LayOutRings() must lead to. Within the user folder the order is by byte value,
    // capitals first: U is 0x55, m is 0x6D and u is 0x75.
    const std::vector<std::string> kListed = {
        "/phone/resource/sysdata/sound/Ring1.wav",
        "/phone/resource/sysdata/sound/Ring2.wav",
        "/phone/resource/vardata/sound/booked.mp3",
        "/data/userdata/sound/User_a.wav",
        "/data/userdata/sound/mine.wav",
        "/data/userdata/sound/user_b.wav",
    };
};

TEST_F(SundryRingTest, ListsFoldersInFileOrderAndFilesByBytesWithinEach) {
    LayOutRings();
    EXPECT_EQ(Rings(), kListed);
    CRingFileManager* rings = CRingFileManager::GetInstance();
    // A record carries the key in front of the path. A_ sorts before B_ and C_, which keeps the
    // system rings first although /data would sort before /phone by path alone.
    EXPECT_EQ(*rings->MyFindRingDataByIndex(0), "A_/phone/resource/sysdata/sound/Ring1.wav");
    EXPECT_EQ(*rings->MyFindRingDataByPath("/data/userdata/sound/mine.wav"),
              "C_/data/userdata/sound/mine.wav");
    EXPECT_EQ(rings->GetRingByIndex(2), "/phone/resource/vardata/sound/booked.mp3");
}

TEST_F(SundryRingTest, GetRingListAppendsWithoutEmptyingAndRefusesNull) {
    LayOutRings();
    RingFileListData data;
    data.listRing.push_back("kept");
    ASSERT_TRUE(CRingFileManager::GetInstance()->GetRingList(&data));
    ASSERT_EQ(data.listRing.size(), kListed.size() + 1);
    EXPECT_EQ(data.listRing.front(), "kept");
    EXPECT_FALSE(CRingFileManager::GetInstance()->GetRingList(nullptr));
}

TEST_F(SundryRingTest, TheResourceMarkerStandsForTheSystemFolder) {
    LayOutRings();
    CRingFileManager* rings = CRingFileManager::GetInstance();
    EXPECT_EQ(rings->GetDefaultRingFile(), "/phone/resource/sysdata/sound/Ring1.wav");
    EXPECT_EQ(Key(rings->GetDefaultRingFile()), "A_");
    EXPECT_EQ(Key("/phone/resource/vardata/sound/x.wav"), "B_");
    EXPECT_EQ(Key("/data/userdata/sound/x.wav"), "C_");
    EXPECT_EQ(Key("/data/userdata/other/x.wav"), "none");
    EXPECT_EQ(Key(""), "none");
    EXPECT_EQ(rings->GetDefaultRingFolder(), "/phone/resource/sysdata/sound/");
    EXPECT_EQ(rings->GetUserUploadRingFolder(), "/data/userdata/sound/");
}

TEST_F(SundryRingTest, EntriesStartAtTheFirstItemWhateverTheirNames) {
    InstallList("ring_entries_any_name.xml", "ring_file_list.xml");
    WriteFile(std::string(kSys) + "s.ogg");
    WriteFile(std::string(kBooked) + "b.wav");
    WriteFile(std::string(kUser) + "u.wav");
    WriteFile("/phone/custom/ring/c.wav");
    CRingFileManager* rings = CRingFileManager::GetInstance();
    const CRingFileManager::ConfigureItem* sys =
        rings->MyFindConfigure(std::string(kSys) + "s.ogg");
    ASSERT_NE(sys, nullptr);
    // The path is stored without its leading slash, although the search takes a full path.
    EXPECT_EQ(sys->strPath, "phone/resource/sysdata/sound/");
    EXPECT_EQ(sys->strSortKey, "A_");
    EXPECT_FALSE(sys->bWritable);
    EXPECT_EQ(Key(std::string(kBooked) + "b.wav"), "B_");
    EXPECT_EQ(Key(std::string(kUser) + "u.wav"), "C_");
    EXPECT_EQ(Key("/phone/custom/ring/c.wav"), "D_");
    // Only can_read="1" folders are listed; can_write="yes" is not 1.
    EXPECT_EQ(Rings(), (std::vector<std::string>{"/phone/resource/sysdata/sound/s.ogg",
                                                 "/data/userdata/sound/u.wav"}));
    EXPECT_FALSE(rings->IsCanRemove("/data/userdata/sound/u.wav"));
    EXPECT_TRUE(rings->IsCanRemove("/phone/resource/vardata/sound/b.wav"));
    EXPECT_EQ(rings->GetUserUploadRingFolder(), "/phone/upload/");
}

TEST_F(SundryRingTest, AFolderInsideAnotherTakesTheKeyOfTheEntryThatComesFirst) {
    InstallList("ring_nested_outer_first.xml", "ring_file_list.xml");
    WriteFile("/data/userdata/sound/sub/inner.wav");
    WriteFile("/data/userdata/sound/outer.wav");
    // The inner path lies in both folders, and the first entry that matches wins.
    EXPECT_EQ(Key("/data/userdata/sound/sub/inner.wav"), "A_");
    // Both files share A_, so the paths decide: o comes before s.
    EXPECT_EQ(Rings(), (std::vector<std::string>{"/data/userdata/sound/outer.wav",
                                                 "/data/userdata/sound/sub/inner.wav"}));
    // The outer entry is writable, so the inner file may be removed.
    EXPECT_TRUE(CRingFileManager::GetInstance()->IsCanRemove("/data/userdata/sound/sub/inner.wav"));
}

TEST_F(SundryRingTest, AnInnerEntryListedFirstKeepsItsOwnKey) {
    InstallList("ring_nested_inner_first.xml", "ring_file_list.xml");
    WriteFile("/data/userdata/sound/sub/inner.wav");
    WriteFile("/data/userdata/sound/outer.wav");
    // Here the inner entry matches first, so its file sorts ahead of outer.wav and follows its own
    // write permission, which forbids removal.
    EXPECT_EQ(Key("/data/userdata/sound/sub/inner.wav"), "A_");
    EXPECT_EQ(Key("/data/userdata/sound/outer.wav"), "B_");
    EXPECT_EQ(Rings(), (std::vector<std::string>{"/data/userdata/sound/sub/inner.wav",
                                                 "/data/userdata/sound/outer.wav"}));
    EXPECT_FALSE(
        CRingFileManager::GetInstance()->IsCanRemove("/data/userdata/sound/sub/inner.wav"));
}

TEST_F(SundryRingTest, AddingInsertsInSortOrderAndRefusesDuplicates) {
    InstallList("ring_file_list.xml", "ring_file_list.xml");
    CRingFileManager* rings = CRingFileManager::GetInstance();
    ASSERT_TRUE(Rings().empty());
    // The return value is the position of the new record. The four files land at 0, 1, 0 and 1:
    // the system ring goes before both user rings because of A_, and A.wav goes between it and
    // m.wav because a capital sorts before a small letter.
    EXPECT_EQ(rings->AddRingFile("/data/userdata/sound/m.wav"), 0);
    // Appended at the end: the previous number of records.
    EXPECT_EQ(rings->AddRingFile("/data/userdata/sound/z.wav"), 1);
    EXPECT_EQ(rings->AddRingFile("/phone/resource/sysdata/sound/a.wav"), 0);
    EXPECT_EQ(rings->AddRingFile("/data/userdata/sound/A.wav"), 1);
    // A path already listed and an empty path both give -1 and leave the list unchanged.
    EXPECT_EQ(rings->AddRingFile("/data/userdata/sound/m.wav"), -1);
    EXPECT_EQ(rings->AddRingFile(""), -1);
    // The file is not checked on disk.
    EXPECT_EQ(Rings(), (std::vector<std::string>{
                           "/phone/resource/sysdata/sound/a.wav", "/data/userdata/sound/A.wav",
                           "/data/userdata/sound/m.wav", "/data/userdata/sound/z.wav"}));
}

TEST_F(SundryRingTest, APathOutsideEveryFolderSortsLastAndIsNeverRemoved) {
    LayOutRings();
    WriteFile("/tmp/outside.wav");
    CRingFileManager* rings = CRingFileManager::GetInstance();
    // Z_ sorts behind A_ to C_, so the new record goes to position 6, right after the six listed
    // rings.
    EXPECT_EQ(rings->AddRingFile("/tmp/outside.wav"), static_cast<int>(kListed.size()));
    EXPECT_EQ(*rings->MyFindRingDataByPath("/tmp/outside.wav"), "Z_/tmp/outside.wav");
    EXPECT_FALSE(rings->IsCanRemove("/tmp/outside.wav"));
    // Code 3 marks a path outside the ring folders: neither the file nor the record is removed.
    EXPECT_EQ(rings->RemoveRingFile("/tmp/outside.wav"), 3);
    EXPECT_TRUE(Exists("/tmp/outside.wav"));
    EXPECT_EQ(Rings().back(), "/tmp/outside.wav");
}

TEST_F(SundryRingTest, RemovalCodes) {
    LayOutRings();
    CRingFileManager* rings = CRingFileManager::GetInstance();
    // 0: a user ring is deleted with its record.
    EXPECT_TRUE(rings->IsCanRemove("/data/userdata/sound/mine.wav"));
    EXPECT_EQ(rings->RemoveRingFile("/data/userdata/sound/mine.wav"), 0);
    EXPECT_FALSE(Exists("/data/userdata/sound/mine.wav"));
    EXPECT_EQ(rings->MyFindRingDataByPath("/data/userdata/sound/mine.wav"), nullptr);
    // 1: a folder that is not writable, the default ring, an unlisted or empty path.
    EXPECT_FALSE(rings->IsCanRemove("/phone/resource/vardata/sound/booked.mp3"));
    EXPECT_EQ(rings->RemoveRingFile("/phone/resource/vardata/sound/booked.mp3"), 1);
    EXPECT_TRUE(Exists("/phone/resource/vardata/sound/booked.mp3"));
    // The same call gave 0 above; the record is gone by now, so the path counts as unlisted.
    EXPECT_EQ(rings->RemoveRingFile("/data/userdata/sound/mine.wav"), 1);
    EXPECT_EQ(rings->RemoveRingFile(""), 1);
    EXPECT_EQ(Rings().size(), kListed.size() - 1);
}

TEST_F(SundryRingTest, TheDefaultRingIsNeverRemoved) {
    LayOutRings();
    CRingFileManager* rings = CRingFileManager::GetInstance();
    // Positions count from zero, so 4 is mine.wav. RemovalCodes deletes that same ring without
    // trouble, which shows that being the default is what protects it here.
    rings->SetDefaultRingFile(4);
    ASSERT_EQ(rings->GetDefaultRingFile(), "/data/userdata/sound/mine.wav");
    EXPECT_FALSE(rings->IsCanRemove("/data/userdata/sound/mine.wav"));
    EXPECT_EQ(rings->RemoveRingFile("/data/userdata/sound/mine.wav"), 1);
    EXPECT_TRUE(Exists("/data/userdata/sound/mine.wav"));
    // No record there: nothing changes.
    rings->SetDefaultRingFile(99);
    rings->SetDefaultRingFile(-1);
    EXPECT_EQ(rings->GetDefaultRingFile(), "/data/userdata/sound/mine.wav");
}

TEST_F(SundryRingTest, AFailedDeletionIsReportedAndKeepsTheRecord) {
    LayOutRings();
    CRingFileManager* rings = CRingFileManager::GetInstance();
    // Deleted behind the manager's back: the file system refuses.
    DeleteFile("/data/userdata/sound/mine.wav");
    // Code 2 tells that the deletion itself failed. The record stays in that case, so a caller can
    // still find the ring in the list.
    EXPECT_EQ(rings->RemoveRingFile("/data/userdata/sound/mine.wav"), 2);
    EXPECT_NE(rings->MyFindRingDataByPath("/data/userdata/sound/mine.wav"), nullptr);
    // A listed path that names a folder is not emptied away.
    WriteFile("/data/userdata/sound/folder.wav/inside.wav");
    ASSERT_GE(rings->AddRingFile("/data/userdata/sound/folder.wav"), 0);
    EXPECT_EQ(rings->RemoveRingFile("/data/userdata/sound/folder.wav"), 2);
    EXPECT_TRUE(Exists("/data/userdata/sound/folder.wav/inside.wav"));
    // The record of mine.wav is still there and folder.wav has been added, so six become seven.
    EXPECT_EQ(Rings().size(), kListed.size() + 1);
}

TEST_F(SundryRingTest, APathThatClimbsOutOfAFolderIsNeverInIt) {
    LayOutRings();
    WriteFile("/data/userdata/victim.wav");
    WriteFile("/data/userdata/sound/sub/x.wav");
    CRingFileManager* rings = CRingFileManager::GetInstance();
    const std::string climbing = "/data/userdata/sound/../victim.wav";
    EXPECT_EQ(Key(climbing), "none");
    // This path leads back into the ring folder, yet it is refused as well: a .. part is enough. A
    // single dot and a doubled slash, as in the next line, are accepted.
    EXPECT_EQ(Key("/data/userdata/sound/sub/../../sound/x.wav"), "none");
    EXPECT_EQ(Key("/data/userdata/sound/./sub//x.wav"), "C_");
    ASSERT_GE(rings->AddRingFile(climbing), 0);
    EXPECT_EQ(*rings->MyFindRingDataByPath(climbing), "Z_" + climbing);
    EXPECT_FALSE(rings->IsCanRemove(climbing));
    EXPECT_EQ(rings->RemoveRingFile(climbing), 3);
    EXPECT_TRUE(Exists("/data/userdata/victim.wav"));
}

// A subfolder of the writable ring folder is a link to a folder elsewhere:
// a ring listed through it is not removed, and the file there survives.
TEST_F(SundryRingTest, ALinkedSubfolderDoesNotLetARemovalOut) {
    applog::startCapture();
    LayOutRings();
    WriteFile("/config/data/victim.wav");
    // symlink() is a system call that knows nothing of the test root, so both paths are turned
    // into real ones first.
    ASSERT_EQ(symlink(m_root.real("/config/data").c_str(),
                      m_root.real("/data/userdata/sound/sub").c_str()),
              0);
    CRingFileManager* rings = CRingFileManager::GetInstance();
    const std::string linked = "/data/userdata/sound/sub/victim.wav";
    ASSERT_GE(rings->AddRingFile(linked), 0);
    // By its text the path lies in the writable folder; code 3 comes from following the link,
    // which leads to /config/data.
    EXPECT_EQ(rings->RemoveRingFile(linked), 3);
    EXPECT_TRUE(Exists("/config/data/victim.wav"));
    EXPECT_NE(rings->MyFindRingDataByPath(linked), nullptr);
    EXPECT_TRUE(applog::capturedContains(
        22, "media: " + linked + " lies outside its folder once links are followed, kept\n"));
    // A real subfolder stays removable.
    WriteFile("/data/userdata/sound/own/inner.wav");
    ASSERT_GE(rings->AddRingFile("/data/userdata/sound/own/inner.wav"), 0);
    EXPECT_EQ(rings->RemoveRingFile("/data/userdata/sound/own/inner.wav"), 0);
    EXPECT_FALSE(Exists("/data/userdata/sound/own/inner.wav"));
    applog::stopCapture();
}

TEST_F(SundryRingTest, ExistenceNeedsBothTheRecordAndTheFile) {
    LayOutRings();
    CRingFileManager* rings = CRingFileManager::GetInstance();
    EXPECT_TRUE(rings->IsRingExist("/data/userdata/sound/mine.wav"));
    DeleteFile("/data/userdata/sound/mine.wav");
    EXPECT_FALSE(rings->IsRingExist("/data/userdata/sound/mine.wav"));
    WriteFile("/data/userdata/sound/new.wav");
    // The file is on disk but was written after the list was read, so it has no record.
    EXPECT_FALSE(rings->IsRingExist("/data/userdata/sound/new.wav"));
    EXPECT_FALSE(rings->IsRingExist(""));
}

TEST_F(SundryRingTest, PositionsOutsideTheListAndNamesGiveNothing) {
    LayOutRings();
    CRingFileManager* rings = CRingFileManager::GetInstance();
    EXPECT_EQ(rings->GetRingByIndex(-1), "");
    EXPECT_EQ(rings->GetRingByIndex(static_cast<int>(kListed.size())), "");
    EXPECT_EQ(rings->GetRingByIndex(static_cast<int>(kListed.size()) - 1), kListed.back());
    EXPECT_EQ(rings->MyFindRingDataByIndex(-1), nullptr);
    EXPECT_EQ(rings->GetIndexByName("Ring1.wav"), -1);
    EXPECT_EQ(rings->GetIndexByName(""), -1);
}

TEST_F(SundryRingTest, EntriesPastTheTwentyFifthContinueWithTheFollowingCodes) {
    std::string xml = "<RootRing><Folder filter=\".wav\">";
    // Builds 28 folder entries, f0/ to f27/. The key character is A plus the position of the
    // entry, so 25 gives Z, and 26 and 27 give the next characters of the ASCII table, [ and a
    // backslash.
    for (int n = 0; n < 28; ++n) {
        xml += "<Item path=\"f" + std::to_string(n) + "/\" can_read=\"1\" can_write=\"1\"/>";
    }
    xml += "</Folder></RootRing>";
    WriteFile("/phone/resource/mediafile/ring_file_list.xml", xml);
    WriteFile("/f0/a.wav");
    WriteFile("/f25/a.wav");
    WriteFile("/f26/a.wav");
    WriteFile("/f27/a.wav");
    EXPECT_EQ(Key("/f0/a.wav"), "A_");
    EXPECT_EQ(Key("/f25/a.wav"), "Z_");
    EXPECT_EQ(Key("/f26/a.wav"), "[_");
    EXPECT_EQ(Key("/f27/a.wav"), "\\_");
    CRingFileManager* rings = CRingFileManager::GetInstance();
    // A file outside every folder shares the key of the 26th entry.
    ASSERT_GE(rings->AddRingFile("/elsewhere/a.wav"), 0);
    EXPECT_EQ(*rings->MyFindRingDataByPath("/elsewhere/a.wav"), "Z_/elsewhere/a.wav");
    // /elsewhere stands before /f25 under the shared key Z_ because e sorts before f.
    EXPECT_EQ(Rings(), (std::vector<std::string>{"/f0/a.wav", "/elsewhere/a.wav", "/f25/a.wav",
                                                 "/f26/a.wav", "/f27/a.wav"}));
}

TEST_F(SundryRingTest, AReloadListsTheFoldersAgain) {
    LayOutRings();
    CRingFileManager* rings = CRingFileManager::GetInstance();
    rings->SetDefaultRingFile(3);
    EXPECT_EQ(Reload(), 1);
    EXPECT_EQ(Rings(), kListed);
    // A second reload shows that old records are replaced, not added to.
    EXPECT_EQ(Reload(), 1);
    EXPECT_EQ(Rings(), kListed);
    WriteFile("/data/userdata/sound/later.wav");
    DeleteFile("/phone/resource/vardata/sound/booked.mp3");
    EXPECT_EQ(Reload(), 1);
    std::vector<std::string> expected = kListed;
    // Position 2 is booked.mp3. Once it is gone, User_a.wav is at 2 and mine.wav at 3, and
    // later.wav goes in between them, as l sorts before m.
    expected.erase(expected.begin() + 2);
    expected.insert(expected.begin() + 3, "/data/userdata/sound/later.wav");
    EXPECT_EQ(Rings(), expected);
    // The default ring and the folder entries stay.
    EXPECT_EQ(rings->GetDefaultRingFile(), "/data/userdata/sound/User_a.wav");
    EXPECT_EQ(rings->GetDefaultRingFolder(), "/phone/resource/sysdata/sound/");
}

TEST_F(SundryRingTest, OnlyTheRingSectionOfAConfigChangeReloads) {
    LayOutRings();
    CRingFileManager* rings = CRingFileManager::GetInstance();
    WriteFile("/data/userdata/sound/later.wav");
    // Right kind of message, other section; the timer message below has the right section and
    // another kind. Both must answer 0.
    ORL_MsgQueueHelper::msgObject other(BROAD_MSG_CONFIG_CHANGE, 86, 1);
    EXPECT_EQ(rings->OnConfigChange(other), 0);
    ORL_MsgQueueHelper::msgObject timer(ORL_MSG_TIMER, 53, 0);
    EXPECT_EQ(rings->OnConfigChange(timer), 0);
    EXPECT_EQ(rings->MyHandleConfigureMessage(timer), 0);
    // later.wav is on disk, so its absence proves that no reload took place.
    EXPECT_EQ(Rings(), kListed);
}

TEST_F(SundryRingTest, AFolderThatCannotBeListedFailsTheReloadButNotTheOthers) {
    LayOutRings();
    std::filesystem::remove_all(phoneRealPath(kBooked));
    // One folder that fails makes the whole answer 0, yet the rings of the folders before and
    // after it are listed.
    EXPECT_EQ(Reload(), 0);
    std::vector<std::string> expected = kListed;
    expected.erase(expected.begin() + 2);
    EXPECT_EQ(Rings(), expected);
}

TEST_F(SundryRingTest, AFolderListedTwiceFailsTheReloadButListsEachFileOnce) {
    InstallList("ring_same_folder_twice.xml", "ring_file_list.xml");
    WriteFile("/data/userdata/sound/a.wav");
    WriteFile("/data/userdata/sound/b.wav");
    // Both entries give the key "A_", so the second listing adds nothing.
    EXPECT_EQ(Reload(), 0);
    EXPECT_EQ(Rings(), (std::vector<std::string>{"/data/userdata/sound/a.wav",
                                                 "/data/userdata/sound/b.wav"}));
}

// The parameter is the name of the list file to install; an empty one leaves the list file out.
class SundryRingUnusableListTest : public SundryRingTest,
                                   public ::testing::WithParamInterface<const char*> {};

// Whatever makes the list unusable, the manager must behave as with no folders: no key for the
// path, no rings, and a user file on disk that is not picked up.
TEST_P(SundryRingUnusableListTest, LeavesNoFoldersAndAnEmptyList) {
    if (GetParam()[0] != '\0') {
        InstallList(GetParam(), "ring_file_list.xml");
    }
    WriteFile("/data/userdata/sound/a.wav");
    CRingFileManager* rings = CRingFileManager::GetInstance();
    EXPECT_TRUE(Rings().empty());
    EXPECT_EQ(rings->GetDefaultRingFolder(), "");
    EXPECT_EQ(rings->GetUserUploadRingFolder(), "/");
    EXPECT_EQ(Key("/data/userdata/sound/a.wav"), "none");
    // A reload lists no folder at all, which is no failure.
    EXPECT_EQ(Reload(), 1);
    EXPECT_TRUE(Rings().empty());
}

INSTANTIATE_TEST_SUITE_P(Files, SundryRingUnusableListTest,
                         ::testing::Values("", "broken.xml", "ring_wrong_root.xml"));

TEST_F(SundryRingTest, AListWithoutFolderElementStillGivesTheImportFolder) {
    InstallList("ring_no_folder.xml", "ring_file_list.xml");
    CRingFileManager* rings = CRingFileManager::GetInstance();
    EXPECT_TRUE(Rings().empty());
    EXPECT_EQ(rings->GetDefaultRingFolder(), "");
    // The upload folder is read apart from the folder entries, so it is there without any of them.
    EXPECT_EQ(rings->GetUserUploadRingFolder(), "/data/userdata/sound/");
}

TEST_F(SundryRingTest, TheDefaultFolderIsTheFirstEntryThatIsNotWritable) {
    InstallList("ring_nested_outer_first.xml", "ring_file_list.xml");
    // The outer entry comes first but is writable, so the inner one is taken.
    EXPECT_EQ(CRingFileManager::GetInstance()->GetDefaultRingFolder(), "/data/userdata/sound/sub/");
}

TEST_F(SundryRingTest, EveryEntryWritableGivesNoDefaultFolder) {
    WriteFile("/phone/resource/mediafile/ring_file_list.xml",
              "<RootRing><Folder><Item path=\"Config:\" can_read=\"1\" can_write=\"1\"/>"
              "</Folder></RootRing>");
    // The single entry has can_write at 1, so there is no folder left to choose.
    EXPECT_EQ(CRingFileManager::GetInstance()->GetDefaultRingFolder(), "");
}

}  // namespace
}  // namespace sundry_media_test
