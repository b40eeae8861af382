// The wallpapers the phone offers, listed from the folders that
// wallpaper_file_list.xml names, and the watch on the configured wallpaper.
#pragma once
#include <string>

#include "MediaManagerBase.h"
#include "SundryMedia.h"
#include "SundrySingleton.h"
#include "orl_msg.h"

namespace NS_SUNDRY {

// Created (and listed) by its first user; lives until the process ends.
// Position 0 of a loaded list is always the default wallpaper.
class CWallpaperManager : public CSundrySingleton<CWallpaperManager>, public CMediaManagerBase {
public:
    bool GetWallpaperList(WallPaperListData* list) const;
    std::string GetWallpaperByIndex(int index) const;
    int AddWallpaper(const std::string& path);
    int RemoveWallpaper(const std::string& path);
    bool IsCanRemove(const std::string& path) const;
    std::string GetDefaultWallpaper() const;
    // Falls back to the default wallpaper when the configured one is not
    // listed, and tells the UI.
    void SynDefaultWallpaper();
    // ST_WALLPAPER: lParam != 0 lists the folders again; lParam 0 broadcasts
    // the configured wallpaper.
    int OnConfigChange(ORL_MsgQueueHelper::msgObject& msg);
    int MyHandleConfigureMessage(ORL_MsgQueueHelper::msgObject& msg);

    bool MyLoadConfigureFile();
    bool MyLoadWallpaperList();
    bool MyLoadFolderWallpaper(const std::string& folder, const std::string& filter);
    bool MyClearWallpaperList();

private:
    friend class CSundrySingleton<CWallpaperManager>;
    friend class CSundryInstanceGuard<CWallpaperManager>;
    CWallpaperManager();
    ~CWallpaperManager() = default;
    bool MyInit();
    bool MyFinal();

    std::string m_strDefaultWallpaper;
};

}  // namespace NS_SUNDRY
