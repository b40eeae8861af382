/*
 * Tests the photo manager on files in a private root. The installed folder list gives each folder
 * a sort key, the keys order the photos by folder and then by name, and adding or removing a photo
 * works on that ordered list. Each case lays out its files before it first asks for the manager.
 */
#include <string>
#include <vector>

#include "MediaTestRoot.h"
#include "SundryMedia.h"
#include "src/PhotoFileManager.h"

namespace sundry_media_test {
namespace {

using NS_SUNDRY::CPhotoFileManager;

class SundryPhotoTest : public MediaRootTest {
protected:
    // u2 is written before u1, so a list in the right order cannot simply reflect the order of
    // creation.
    void LayOutPhotos() {
        InstallList("photo_file_list.xml", "photo_file_list.xml");
        WriteFile("/phone/resource/sysdata/ePhoto/s.jpg");
        WriteFile("/phone/resource/vardata/ePhoto/b.jpg");
        WriteFile("/data/userdata/ePhoto/u2.jpg");
        WriteFile("/data/userdata/ePhoto/u1.jpg");
    }

    static std::vector<std::string> Photos() {
        PhotoListData data;
        EXPECT_TRUE(CPhotoFileManager::GetInstance()->GetPhotoList(&data));
        return std::vector<std::string>(data.listPhoto.begin(), data.listPhoto.end());
    }

    // MyFindSortIndex fills the key only through its reference argument; "none" stands for a
    // folder that has no entry.
    static std::string Key(const std::string& path) {
        std::string key;
        return CPhotoFileManager::GetInstance()->MyFindSortIndex(path, key) ? key : "none";
    }
};

TEST_F(SundryPhotoTest, ThreeItemsGiveThreeFolderEntries) {
    LayOutPhotos();
    // x.jpg does not exist in any of the folders: the key depends on the path alone.
    EXPECT_EQ(Key("/phone/resource/sysdata/ePhoto/x.jpg"), "A_");
    EXPECT_EQ(Key("/phone/resource/vardata/ePhoto/x.jpg"), "B_");
    EXPECT_EQ(Key("/data/userdata/ePhoto/x.jpg"), "C_");
    EXPECT_EQ(Photos(),
              (std::vector<std::string>{
                  "/phone/resource/sysdata/ePhoto/s.jpg", "/phone/resource/vardata/ePhoto/b.jpg",
                  "/data/userdata/ePhoto/u1.jpg", "/data/userdata/ePhoto/u2.jpg"}));
    CPhotoFileManager* photos = CPhotoFileManager::GetInstance();
    EXPECT_EQ(photos->GetPhotoByIndex(0), "/phone/resource/sysdata/ePhoto/s.jpg");
    EXPECT_EQ(photos->GetPhotoByIndex(-1), "");
    // With four photos the valid positions are 0 to 3, so 4 is the first one past the end.
    EXPECT_EQ(photos->GetPhotoByIndex(4), "");
    EXPECT_FALSE(photos->GetPhotoList(nullptr));
}

TEST_F(SundryPhotoTest, OnlyAPhotoOfAWritableFolderIsRemoved) {
    LayOutPhotos();
    CPhotoFileManager* photos = CPhotoFileManager::GetInstance();
    // The photo is listed, but its folder is not writable: code 1, and the file stays.
    EXPECT_EQ(photos->RemovePhoto("/phone/resource/vardata/ePhoto/b.jpg"), 1);
    EXPECT_TRUE(Exists("/phone/resource/vardata/ePhoto/b.jpg"));
    EXPECT_EQ(photos->RemovePhoto("/data/userdata/ePhoto/u1.jpg"), 0);
    EXPECT_FALSE(Exists("/data/userdata/ePhoto/u1.jpg"));
    // Four laid out less the one removed; the refused one still counts.
    EXPECT_EQ(Photos().size(), 3u);
}

TEST_F(SundryPhotoTest, RemovalCodes) {
    LayOutPhotos();
    CPhotoFileManager* photos = CPhotoFileManager::GetInstance();
    EXPECT_EQ(photos->RemovePhoto(""), 3);
    // 1 also stands for a path in a writable folder that is not listed.
    EXPECT_EQ(photos->RemovePhoto("/data/userdata/ePhoto/none.jpg"), 1);
    WriteFile("/elsewhere/p.jpg");
    // A folder without an entry does not prevent adding: the photo goes behind the four others, at
    // 4. Removing it is still refused, with the same code 3 as an empty path.
    ASSERT_EQ(photos->AddPhoto("/elsewhere/p.jpg"), 4);
    EXPECT_EQ(photos->RemovePhoto("/elsewhere/p.jpg"), 3);
    EXPECT_TRUE(Exists("/elsewhere/p.jpg"));
    // Deleted behind the manager's back, so the photo is still listed but the removal itself fails
    // with 2.
    DeleteFile("/data/userdata/ePhoto/u2.jpg");
    EXPECT_EQ(photos->RemovePhoto("/data/userdata/ePhoto/u2.jpg"), 2);
    // Four laid out plus the one from elsewhere: no failed removal took an item off the list, not
    // even the one whose file is gone.
    EXPECT_EQ(Photos().size(), 5u);
}

TEST_F(SundryPhotoTest, AddingAListedPhotoIsRefused) {
    LayOutPhotos();
    CPhotoFileManager* photos = CPhotoFileManager::GetInstance();
    EXPECT_EQ(photos->AddPhoto("/data/userdata/ePhoto/u1.jpg"), -1);
    EXPECT_EQ(photos->AddPhoto(""), -1);
    // u0.jpg sorts before u1.jpg, behind the system photo at 0 and the booked one at 1.
    EXPECT_EQ(photos->AddPhoto("/data/userdata/ePhoto/u0.jpg"), 2);
}

TEST_F(SundryPhotoTest, WithoutAFolderListThePhotoListIsEmpty) {
    WriteFile("/data/userdata/ePhoto/u1.jpg");
    EXPECT_TRUE(Photos().empty());
    EXPECT_EQ(Key("/data/userdata/ePhoto/u1.jpg"), "none");
}

}  // namespace
}  // namespace sundry_media_test
