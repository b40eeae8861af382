/*
 * Checks the wallpaper list, the stored choice of wallpaper and the broadcasts that follow a
 * change. Creating the manager loads the list and checks the stored choice, so a test has to lay
 * out its files and settings before the first GetInstance(). A choice that cannot be found is
 * replaced by the default, which is stored and broadcast. Later changes come in through
 * OnConfigChange(), AddWallpaper() and RemoveWallpaper(), and the tests compare the list, the
 * setting, the files and the broadcasts afterwards.
 */
#include <string>
#include <vector>

#include "MediaTestRoot.h"
#include "SundryMedia.h"
#include "app_log.h"
#include "configParser.h"
#include "src/WallpaperManager.h"

namespace sundry_media_test {
namespace {

using NS_SUNDRY::CWallpaperManager;

// Fallbacks store and broadcast this file in its short form, "Default:Default.jpg", while the list
// holds the full path.
const char kDefault[] = "/phone/resource/sys-res/image/Default.jpg";
const UINT kWallpaperChanged = 0x0527;

class SundryWallpaperTest : public MediaRootTest {
protected:
    // One picture goes into each wallpaper folder. notes.txt lies beside them to show that a file
    // which is no picture stays out of the list.
    void LayOutWallpapers() {
        InstallList("wallpaper_file_list.xml", "wallpaper_file_list.xml");
        WriteFile(kDefault);
        WriteFile("/phone/resource/sysdata/wallpaper/sys.jpg");
        WriteFile("/phone/resource/vardata/wallpaper/booked.png");
        WriteFile("/data/userdata/wallpaper/mine.jpg");
        WriteFile("/data/userdata/wallpaper/notes.txt");
    }

    static std::vector<std::string> Wallpapers() {
        WallPaperListData data;
        EXPECT_TRUE(CWallpaperManager::GetInstance()->GetWallpaperList(&data));
        return std::vector<std::string>(data.listWallpaper.begin(), data.listWallpaper.end());
    }

    // The WALLPAPER_CHANGED broadcasts so far, as the texts they carried.
    static std::vector<std::string> Broadcasts() {
        std::vector<std::string> texts;
        for (const orl::AppNotification& n : orl::notifications()) {
            if (n.msg != kWallpaperChanged) {
                continue;
            }
            EXPECT_EQ(n.wParam, 0u);
            EXPECT_EQ(n.lParam, 0);
            // The text travels with its terminating NUL.
            EXPECT_FALSE(n.data.empty());
            if (!n.data.empty()) {
                EXPECT_EQ(n.data.back(), '\0');
                // The NUL checked above is cut off, so tests can compare with plain strings.
                texts.emplace_back(n.data.begin(), n.data.end() - 1);
            }
        }
        return texts;
    }

    // The tests use two values: 1 loads the list again and returns 1, while 0 broadcasts the
    // current wallpaper and returns 0.
    static int ConfigChange(long lParam) {
        ORL_MsgQueueHelper::msgObject msg(BROAD_MSG_CONFIG_CHANGE, 86, lParam);
        return CWallpaperManager::GetInstance()->OnConfigChange(msg);
    }

    // The order is part of the expectation: the default, then the folders sysdata, vardata and
    // userdata.
    const std::vector<std::string> kListed = {kDefault, "/phone/resource/sysdata/wallpaper/sys.jpg",
                                              "/phone/resource/vardata/wallpaper/booked.png",
                                              "/data/userdata/wallpaper/mine.jpg"};
};

TEST_F(SundryWallpaperTest, TheDefaultWallpaperComesFirstThenTheFolders) {
    LayOutWallpapers();
    EXPECT_EQ(Wallpapers(), kListed);
    CWallpaperManager* wallpapers = CWallpaperManager::GetInstance();
    EXPECT_EQ(wallpapers->GetWallpaperByIndex(0), kDefault);
    EXPECT_EQ(wallpapers->GetWallpaperByIndex(-1), "");
    // Four entries end at index 3, so 4 is the first one past the end.
    EXPECT_EQ(wallpapers->GetWallpaperByIndex(4), "");
    EXPECT_EQ(wallpapers->GetDefaultWallpaper(), kDefault);
    EXPECT_FALSE(wallpapers->GetWallpaperList(nullptr));
}

TEST_F(SundryWallpaperTest, ListingIsLogged) {
    LayOutWallpapers();
    // The capture has to start before Wallpapers(), whose first call creates the manager and so
    // logs the load as well.
    applog::startCapture();
    Wallpapers();
    ConfigChange(1);
    applog::stopCapture();
    EXPECT_TRUE(applog::capturedContains(22, "CWallpaperManager::GetWallpaperList: size = 4\n"));
    EXPECT_TRUE(applog::capturedContains(22, "CWallpaperManager::MyLoadWallpaperList size = 4\n"));
    EXPECT_TRUE(applog::capturedContains(
        22, "CWallpaperManager::MyHandleConfigureMessage: MSG[65543] wParam[86] lParam[1]\n"));
}

TEST_F(SundryWallpaperTest, AnEmptyCurrentWallpaperFallsBackToTheHiddenDefault) {
    LayOutWallpapers();
    // Creating the manager is the whole action here: the load finds no choice stored and falls
    // back.
    CWallpaperManager::GetInstance();
    EXPECT_EQ(configParser_GetConfigString("CurrentWallpaper"), "Default:Default.jpg");
    EXPECT_EQ(Broadcasts(), std::vector<std::string>{"Default:Default.jpg"});
}

TEST_F(SundryWallpaperTest, AListedCurrentWallpaperIsLeftAlone) {
    LayOutWallpapers();
    // "Config:" stands for the user's wallpaper folder, so this names the listed
    // /data/userdata/wallpaper/mine.jpg.
    ASSERT_TRUE(configParser_SetConfigString("CurrentWallpaper", "Config:mine.jpg"));
    CWallpaperManager::GetInstance();
    EXPECT_EQ(configParser_GetConfigString("CurrentWallpaper"), "Config:mine.jpg");
    EXPECT_TRUE(Broadcasts().empty());
}

TEST_F(SundryWallpaperTest, AStoredPathClimbingOutOfItsFolderFallsBack) {
    LayOutWallpapers();
    // Two steps up from /data/userdata/wallpaper lead to /data, so the stored path does reach an
    // existing file. The fallback is therefore not caused by a missing one.
    WriteFile("/data/x.jpg");
    ASSERT_TRUE(configParser_SetConfigString("CurrentWallpaper", "Config:../../x.jpg"));
    CWallpaperManager::GetInstance();
    EXPECT_EQ(configParser_GetConfigString("CurrentWallpaper"), "Default:Default.jpg");
    EXPECT_EQ(Broadcasts(), std::vector<std::string>{"Default:Default.jpg"});
}

TEST_F(SundryWallpaperTest, ADeletedCurrentWallpaperFallsBackAtTheNextLoad) {
    LayOutWallpapers();
    ASSERT_TRUE(configParser_SetConfigString("CurrentWallpaper", "Config:mine.jpg"));
    CWallpaperManager::GetInstance();
    // The choice was valid when the manager was created. Deleting the file behind its back goes
    // unnoticed until the reload below, which drops the entry and replaces the choice.
    DeleteFile("/data/userdata/wallpaper/mine.jpg");
    EXPECT_EQ(ConfigChange(1), 1);
    EXPECT_EQ(configParser_GetConfigString("CurrentWallpaper"), "Default:Default.jpg");
    EXPECT_EQ(Broadcasts(), std::vector<std::string>{"Default:Default.jpg"});
    EXPECT_EQ(Wallpapers().size(), 3u);
}

TEST_F(SundryWallpaperTest, RemovingTheCurrentWallpaperLeavesTheSetting) {
    LayOutWallpapers();
    ASSERT_TRUE(configParser_SetConfigString("CurrentWallpaper", "Config:mine.jpg"));
    CWallpaperManager* wallpapers = CWallpaperManager::GetInstance();
    EXPECT_TRUE(wallpapers->IsCanRemove("/data/userdata/wallpaper/mine.jpg"));
    // A successful removal returns 0, deletes the file and drops the entry, but does not check the
    // current choice. The setting goes on naming the deleted file, unlike after a reload.
    EXPECT_EQ(wallpapers->RemoveWallpaper("/data/userdata/wallpaper/mine.jpg"), 0);
    EXPECT_FALSE(Exists("/data/userdata/wallpaper/mine.jpg"));
    EXPECT_EQ(configParser_GetConfigString("CurrentWallpaper"), "Config:mine.jpg");
    EXPECT_TRUE(Broadcasts().empty());
    EXPECT_EQ(Wallpapers().size(), 3u);
}

TEST_F(SundryWallpaperTest, RemovingAnUnlistedPathRunsTheCheck) {
    LayOutWallpapers();
    ASSERT_TRUE(configParser_SetConfigString("CurrentWallpaper", "Config:mine.jpg"));
    CWallpaperManager* wallpapers = CWallpaperManager::GetInstance();
    // Changed after the load, so the missing file has not been noticed yet. The removal finds no
    // such entry and returns 1, and the check it runs then replaces the choice.
    ASSERT_TRUE(configParser_SetConfigString("CurrentWallpaper", "Config:gone.jpg"));
    EXPECT_EQ(wallpapers->RemoveWallpaper("/data/userdata/wallpaper/gone.jpg"), 1);
    EXPECT_EQ(configParser_GetConfigString("CurrentWallpaper"), "Default:Default.jpg");
    EXPECT_EQ(Broadcasts(), std::vector<std::string>{"Default:Default.jpg"});
}

// 3 stands for an empty path or the default, 1 for an entry that may not be removed, and 2 for a
// listed file that is already gone from the disk. None of them changes the list: even the entry of
// the missing file stays, as the last comparison shows.
TEST_F(SundryWallpaperTest, RemovalCodes) {
    LayOutWallpapers();
    CWallpaperManager* wallpapers = CWallpaperManager::GetInstance();
    EXPECT_EQ(wallpapers->RemoveWallpaper(""), 3);
    // The default's folder is no wallpaper folder.
    EXPECT_FALSE(wallpapers->IsCanRemove(kDefault));
    EXPECT_EQ(wallpapers->RemoveWallpaper(kDefault), 3);
    EXPECT_TRUE(Exists(kDefault));
    EXPECT_FALSE(wallpapers->IsCanRemove("/phone/resource/sysdata/wallpaper/sys.jpg"));
    EXPECT_EQ(wallpapers->RemoveWallpaper("/phone/resource/sysdata/wallpaper/sys.jpg"), 1);
    EXPECT_TRUE(Exists("/phone/resource/sysdata/wallpaper/sys.jpg"));
    DeleteFile("/data/userdata/wallpaper/mine.jpg");
    EXPECT_EQ(wallpapers->RemoveWallpaper("/data/userdata/wallpaper/mine.jpg"), 2);
    EXPECT_EQ(Wallpapers(), kListed);
}

TEST_F(SundryWallpaperTest, ASettingChangeBroadcastsTheRealPathListedOrNot) {
    LayOutWallpapers();
    ASSERT_TRUE(configParser_SetConfigString("CurrentWallpaper", "Config:mine.jpg"));
    CWallpaperManager::GetInstance();
    ASSERT_TRUE(configParser_SetConfigString("CurrentWallpaper", "Config:elsewhere.jpg"));
    EXPECT_EQ(ConfigChange(0), 0);
    // A changed setting is sent as a full path, where a fallback sends the short form. The file
    // does not exist and is not listed, and neither stops the broadcast.
    EXPECT_EQ(Broadcasts(), std::vector<std::string>{"/data/userdata/wallpaper/elsewhere.jpg"});
    // Not a fallback: the setting stays.
    EXPECT_EQ(configParser_GetConfigString("CurrentWallpaper"), "Config:elsewhere.jpg");
    // The same message with another wParam is not about the wallpaper, so the count of broadcasts
    // stays at 1.
    ORL_MsgQueueHelper::msgObject other(BROAD_MSG_CONFIG_CHANGE, 53, 0);
    EXPECT_EQ(CWallpaperManager::GetInstance()->OnConfigChange(other), 0);
    EXPECT_EQ(Broadcasts().size(), 1u);
}

TEST_F(SundryWallpaperTest, AddingTheDefaultListsItAgainAtTheEnd) {
    LayOutWallpapers();
    CWallpaperManager* wallpapers = CWallpaperManager::GetInstance();
    // AddWallpaper() returns the index of the new entry. The default record does not count as a
    // duplicate the first time, so the path goes in at 4, behind the four listed ones; the second
    // attempt finds that entry and gives -1.
    EXPECT_EQ(wallpapers->AddWallpaper(kDefault), 4);
    EXPECT_EQ(wallpapers->GetWallpaperByIndex(4), kDefault);
    EXPECT_EQ(wallpapers->AddWallpaper(kDefault), -1);
    // The new entry is not put at the end: it takes index 3, the place of mine.jpg in the same
    // folder. The file was never written, so adding does not need it on the disk.
    EXPECT_EQ(wallpapers->AddWallpaper("/data/userdata/wallpaper/a.jpg"), 3);
    EXPECT_EQ(wallpapers->AddWallpaper(""), -1);
    // The first record holding the default path is the default record.
    EXPECT_EQ(wallpapers->RemoveWallpaper(kDefault), 3);
}

// Without the folder list the first load does nothing at all: the default is not listed and the
// stored choice is not checked, although its file is missing.
TEST_F(SundryWallpaperTest, WithoutAFolderListNothingLoadsUntilAReload) {
    WriteFile(kDefault);
    ASSERT_TRUE(configParser_SetConfigString("CurrentWallpaper", "Config:mine.jpg"));
    CWallpaperManager* wallpapers = CWallpaperManager::GetInstance();
    EXPECT_TRUE(Wallpapers().empty());
    EXPECT_EQ(configParser_GetConfigString("CurrentWallpaper"), "Config:mine.jpg");
    EXPECT_TRUE(Broadcasts().empty());
    // The reload does not need the folder list. It lists the default alone, so the stored choice
    // is not found and the fallback runs now.
    EXPECT_EQ(ConfigChange(1), 1);
    EXPECT_EQ(Wallpapers(), std::vector<std::string>{kDefault});
    EXPECT_EQ(configParser_GetConfigString("CurrentWallpaper"), "Default:Default.jpg");
    EXPECT_EQ(Broadcasts(), std::vector<std::string>{"Default:Default.jpg"});
    EXPECT_EQ(wallpapers->GetWallpaperByIndex(0), kDefault);
}

}  // namespace
}  // namespace sundry_media_test
