/*
 * Checks the free Sundry media functions against a private phone root. The first cases separate
 * calls that are answered on the spot from those that bring a manager into being, the middle ones
 * lay out folder lists and files and then follow list, index, add and remove calls through each
 * manager, and the last sorts paths into image types. The managers are singletons that outlive a
 * call, so the checks for their absence rely on the base fixture releasing them after each case.
 */
#include <string>

#include "MediaTestRoot.h"
#include "SundryDefaultIcon.h"
#include "SundryMedia.h"
#include "src/ContactImageManager.h"
#include "src/PhotoFileManager.h"
#include "src/RingFileManager.h"
#include "src/ThemeManager.h"
#include "src/WallpaperManager.h"

namespace sundry_media_test {
namespace {

using NS_SUNDRY::CContactImageManager;
using NS_SUNDRY::CPhotoFileManager;
using NS_SUNDRY::CRingFileManager;
using NS_SUNDRY::CThemeManager;
using NS_SUNDRY::CWallpaperManager;

using SundryMediaFunctionsTest = MediaRootTest;

// Asks HasInstance because GetInstance would create the very object whose absence is being tested.
bool anyManager() {
    return CRingFileManager::HasInstance() || CWallpaperManager::HasInstance() ||
           CPhotoFileManager::HasInstance() || CContactImageManager::HasInstance() ||
           CThemeManager::HasInstance();
}

TEST_F(SundryMediaFunctionsTest, FallbacksAnsweredWithoutCreatingAManager) {
    EXPECT_FALSE(Sundry_GetRingFileList(nullptr));
    EXPECT_FALSE(Sundry_GetWallpaperList(nullptr));
    EXPECT_EQ(Sundry_GetWallpaperByIndex(-1), "");
    EXPECT_FALSE(Sundry_GetPhotoList(nullptr));
    EXPECT_EQ(Sundry_GetPhotoPathByIndex(-2), "");
    EXPECT_FALSE(Sundry_GetContactImageList(nullptr));
    EXPECT_EQ(Sundry_GetImagePathByIndex(-1), "");
    EXPECT_FALSE(Sundry_GetThemeList(nullptr));
    // Gives 3 for a ring file too: the type follows from the folder in the path, not from the kind
    // of file.
    EXPECT_EQ(Sundry_GetImageType("/data/userdata/sound/a.wav"), 3);
    // One check is enough for all the calls above, since a manager created by any of them would
    // still exist.
    EXPECT_FALSE(anyManager());
}

TEST_F(SundryMediaFunctionsTest, OtherCallsCreateTheirManager) {
    // Index 0 could be valid, so the manager has to be asked. No folder list is installed, which
    // is why the answers are empty.
    EXPECT_EQ(Sundry_GetRingFileByIndex(0), "");
    EXPECT_TRUE(CRingFileManager::HasInstance());
    EXPECT_EQ(Sundry_GetWallpaperByIndex(0), "");
    EXPECT_TRUE(CWallpaperManager::HasInstance());
    EXPECT_EQ(Sundry_GetPhotoPathByIndex(0), "");
    EXPECT_TRUE(CPhotoFileManager::HasInstance());
    EXPECT_EQ(Sundry_GetImagePathByIndex(0), "");
    EXPECT_TRUE(CContactImageManager::HasInstance());
    // Unlike the wallpaper, photo and contact image functions, the theme function does not answer
    // a negative index by itself, so even -1 creates the manager.
    EXPECT_EQ(Sundry_GetThemePathByIndex(-1), "");
    EXPECT_TRUE(CThemeManager::HasInstance());
}

TEST_F(SundryMediaFunctionsTest, RingFunctionsForward) {
    InstallList("ring_file_list.xml", "ring_file_list.xml");
    WriteFile("/phone/resource/sysdata/sound/Ring1.wav");
    WriteFile("/phone/resource/sysdata/sound/Ring2.wav");
    WriteFile("/data/userdata/sound/u.wav");
    RingFileListData list;
    ASSERT_TRUE(Sundry_GetRingFileList(&list));
    EXPECT_EQ(list.listRing.size(), 3u);
    // Positions count from 0 with the two system rings first, which puts the user's ring at 2.
    EXPECT_EQ(Sundry_GetRingFileByIndex(2), "/data/userdata/sound/u.wav");
    EXPECT_TRUE(Sundry_IsRingExist("/data/userdata/sound/u.wav"));
    EXPECT_TRUE(Sundry_IsRingCanRemove("/data/userdata/sound/u.wav"));
    // The result is the position of the new ring: a.wav sorts ahead of u.wav in the same folder
    // and takes 2. No such file was written, so adding does not depend on one.
    EXPECT_EQ(Sundry_AddRing("/data/userdata/sound/a.wav"), 2);
    EXPECT_EQ(Sundry_RemoveRing("/data/userdata/sound/u.wav"), 0);
    EXPECT_EQ(Sundry_GetDefaultRingFolder(), "/phone/resource/sysdata/sound/");
    EXPECT_EQ(Sundry_GetUserUploadRingFolder(), "/data/userdata/sound/");
    Sundry_SetDefaultRingPath(1);
    EXPECT_EQ(Sundry_GetDefaultRingPath(), "/phone/resource/sysdata/sound/Ring2.wav");
    // A negative position is taken as the first ring.
    Sundry_SetDefaultRingPath(-5);
    EXPECT_EQ(Sundry_GetDefaultRingPath(), "/phone/resource/sysdata/sound/Ring1.wav");
}

TEST_F(SundryMediaFunctionsTest, WallpaperPhotoImageAndThemeFunctionsForward) {
    InstallList("wallpaper_file_list.xml", "wallpaper_file_list.xml");
    InstallList("photo_file_list.xml", "photo_file_list.xml");
    InstallList("contact_image_file_list.xml", "contact_image_file_list.xml");
    // Set before the first contact image call. The icon becomes item 0 of that list, so one user
    // image gives two items and i.png is at 1.
    Sundry_SetDefaultIcon(SUNDRY_DEFAULT_ICON_CONTACT_IMAGE, "/phone/resource/default/c.png");
    WriteFile("/phone/resource/default/c.png");
    WriteFile("/data/userdata/wallpaper/w.jpg");
    WriteFile("/data/userdata/ePhoto/p.jpg");
    WriteFile("/data/userdata/contact-image/i.png");
    MakeFolder("/phone/resource/theme/default");

    WallPaperListData wallpapers;
    ASSERT_TRUE(Sundry_GetWallpaperList(&wallpapers));
    // Only one wallpaper file was written; the other item stands ahead of it, at index 0.
    EXPECT_EQ(wallpapers.listWallpaper.size(), 2u);
    EXPECT_EQ(Sundry_GetWallpaperByIndex(1), "/data/userdata/wallpaper/w.jpg");
    // v.jpg sorts before w.jpg and so takes its position, 1.
    EXPECT_EQ(Sundry_AddWallpaper("/data/userdata/wallpaper/v.jpg"), 1);
    EXPECT_TRUE(Sundry_IsWallpaperCanRemove("/data/userdata/wallpaper/w.jpg"));
    EXPECT_EQ(Sundry_RemoveWallpaper("/data/userdata/wallpaper/w.jpg"), 0);
    EXPECT_EQ(Sundry_GetDefaultWallpaper(), "/phone/resource/sys-res/image/Default.jpg");

    PhotoListData photos;
    ASSERT_TRUE(Sundry_GetPhotoList(&photos));
    EXPECT_EQ(photos.listPhoto.size(), 1u);
    EXPECT_EQ(Sundry_GetPhotoPathByIndex(0), "/data/userdata/ePhoto/p.jpg");
    // The photo is already listed, and a duplicate is refused with -1.
    EXPECT_EQ(Sundry_AddPhoto("/data/userdata/ePhoto/p.jpg"), -1);
    EXPECT_EQ(Sundry_RemovePhoto("/data/userdata/ePhoto/p.jpg"), 0);

    ContactImageListData images;
    ASSERT_TRUE(Sundry_GetContactImageList(&images));
    EXPECT_EQ(images.listImage.size(), 2u);
    EXPECT_EQ(Sundry_GetImagePathByIndex(1), "/data/userdata/contact-image/i.png");
    // An already listed contact image gives 0 where a listed photo gives -1, so the results of the
    // two add functions cannot be read alike.
    EXPECT_EQ(Sundry_AddContactImage("/data/userdata/contact-image/i.png"), 0);
    EXPECT_TRUE(Sundry_IsContactImageExist("/phone/resource/default/c.png"));
    EXPECT_TRUE(Sundry_IsContactImageCanRemove("/data/userdata/contact-image/i.png"));
    EXPECT_EQ(Sundry_RemoveContactImage("/data/userdata/contact-image/i.png"), 0);
    EXPECT_EQ(Sundry_GetDefaultContactImage(), "/phone/resource/default/c.png");

    ThemeListData themes;
    ASSERT_TRUE(Sundry_GetThemeList(&themes));
    EXPECT_EQ(themes.listTheme.size(), 1u);
    // A theme is a folder, not a file, and its path carries no slash at the end.
    EXPECT_EQ(Sundry_GetThemePathByIndex(0), "/phone/resource/theme/default");
    EXPECT_EQ(Sundry_GetDefThemePath(), "/phone/resource/theme/default");
}

struct TypeCase {
    const char* path;
    int type;
};

// The type is the first match in a fixed order of folder texts, or 0 when none is found. The last
// row contains both the vardata and the user data folder and gives 2, so vardata is tested before
// user data; swapping those tests would turn it into 3.
const TypeCase kTypeCases[] = {
    {"/phone/resource/sysdata/sound/Ring1.wav", 1},
    {"/phone/resource/vardata/wallpaper/w.jpg", 2},
    {"/data/userdata/ePhoto/p.jpg", 3},
    {"", 0},
    {"/phone/resource/sys-res/image/Default.jpg", 0},
    // Found anywhere, tested in order.
    {"Config:data/userdata/x", 3},
    {"/data/userdata/phone/resource/vardata/x", 2},
};

TEST_F(SundryMediaFunctionsTest, ImageTypeByWhereThePathLies) {
    for (const TypeCase& row : kTypeCases) {
        // The path is printed on failure because the loop goes on to the remaining rows.
        EXPECT_EQ(Sundry_GetImageType(row.path), row.type) << row.path;
    }
}

}  // namespace
}  // namespace sundry_media_test
