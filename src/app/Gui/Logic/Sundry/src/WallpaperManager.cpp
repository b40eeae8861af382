/*
 * Keeps the list of wallpapers and makes sure the configured one is in it. The record list lives
 * in m_files, to which loading, adding and removing are delegated. The configuration stores a
 * hidden form of the path while the list is searched by real path, so values are converted on the
 * way in and out. After each full load, and when a removal finds no such entry,
 * SynDefaultWallpaper falls back to the default picture. Configuration messages either reload the
 * list or announce the current wallpaper.
 */
#include "WallpaperManager.h"

#include "MediaPath.h"
#include "MediaSections.h"
#include "SundryLog.h"
#include "SundryPathHider.h"
#include "app_log.h"
#include "configParser.h"

namespace NS_SUNDRY {

namespace {

using NS_SUNDRY::kSundryModule;
const int kLogInfo = 6;
const char kCurrentWallpaperKey[] = "CurrentWallpaper";

void notifyWallpaperChanged(const std::string& path) {
    // The length includes the terminating NUL, so a path of 10 characters is sent as 11 bytes.
    OrlMsgHandler_NotifyAppEx(false, WALLPAPER_CHANGED, 0, 0, static_cast<int>(path.size() + 1),
                              path.c_str());
}

// The configured wallpaper as a real path.
std::string currentWallpaper() {
    std::string path = configParser_GetConfigString(kCurrentWallpaperKey);
    return Sundry_Hide2Real(path, PHFileType_Wallpaper);
}

}  // namespace

CWallpaperManager::CWallpaperManager()
    : m_strDefaultWallpaper(MediaJoinPath("/phone/resource/sys-res/image/", "Default.jpg")) {}

// The folders are not read when loading the configuration fails, because the && stops there; the
// default is then not added either.
bool CWallpaperManager::MyInit() { return MyLoadConfigureFile() && MyLoadWallpaperList(); }

bool CWallpaperManager::MyFinal() { return MyFinalFiles(); }

bool CWallpaperManager::MyLoadConfigureFile() {
    return m_files.LoadConfigureFile(g_mediaKindWallpaper);
}

bool CWallpaperManager::MyLoadWallpaperList() {
    // The default goes in ahead of the folder contents, before anything read from disk.
    m_files.AddDefault(m_strDefaultWallpaper);
    const bool ok = m_files.LoadReadableFolders(true);
    app_log(kSundryModule, kLogInfo, "CWallpaperManager::MyLoadWallpaperList size = %d\n",
            m_files.GetCount());
    // Has to follow the loading: it looks the configured wallpaper up in the list, and on a list
    // not yet filled it would reset a valid choice to the default.
    SynDefaultWallpaper();
    return ok;
}

bool CWallpaperManager::MyLoadFolderWallpaper(const std::string& folder,
                                              const std::string& filter) {
    return m_files.LoadFolder(folder, filter, true);
}

bool CWallpaperManager::MyClearWallpaperList() {
    m_files.ClearRecords();
    return true;
}

bool CWallpaperManager::GetWallpaperList(WallPaperListData* list) const {
    if (list == nullptr) {
        return false;
    }
    app_log(kSundryModule, kLogInfo, "CWallpaperManager::GetWallpaperList: size = %d\n",
            m_files.GetCount());
    m_files.AppendPaths(list->listWallpaper);
    return true;
}

std::string CWallpaperManager::GetWallpaperByIndex(int index) const {
    return m_files.GetPathAt(index);
}

int CWallpaperManager::AddWallpaper(const std::string& path) {
    const int position = m_files.Add(path);
    // Folds every negative result into -1, so callers see one failure value or a position.
    return position < 0 ? -1 : position;
}

int CWallpaperManager::RemoveWallpaper(const std::string& path) {
    // The result is a code, not a flag: 3 for an empty path, 1 for a path not in the list,
    // otherwise whatever RemoveFileAt returns.
    if (path.empty()) {
        return 3;
    }
    const int index = m_files.FindByPath(path);
    if (index < 0) {
        // The configuration may still name a wallpaper the list no longer has, so it is brought
        // back in line here.
        SynDefaultWallpaper();
        return 1;
    }
    return m_files.RemoveFileAt(index);
}

bool CWallpaperManager::IsCanRemove(const std::string& path) const {
    return m_files.CanRemove(path, m_strDefaultWallpaper);
}

std::string CWallpaperManager::GetDefaultWallpaper() const { return m_strDefaultWallpaper; }

void CWallpaperManager::SynDefaultWallpaper() {
    if (m_files.FindByPath(currentWallpaper()) >= 0) {
        return;
    }
    // Works on a copy because the conversion changes its argument in place, and
    // m_strDefaultWallpaper must stay a real path for later lookups.
    std::string hidden = m_strDefaultWallpaper;
    Sundry_Real2Hide(hidden, PHFileType_Wallpaper);
    // The change is announced only after the configuration took the value, and never with an empty
    // path.
    if (configParser_SetConfigString(kCurrentWallpaperKey, hidden.c_str()) && !hidden.empty()) {
        notifyWallpaperChanged(hidden);
    }
}

int CWallpaperManager::OnConfigChange(ORL_MsgQueueHelper::msgObject& msg) {
    if (msg.message == BROAD_MSG_CONFIG_CHANGE && msg.wParam == ST_WALLPAPER) {
        return MyHandleConfigureMessage(msg);
    }
    return 0;
}

int CWallpaperManager::MyHandleConfigureMessage(ORL_MsgQueueHelper::msgObject& msg) {
    app_log(kSundryModule, kLogInfo,
            "CWallpaperManager::MyHandleConfigureMessage: MSG[%d] wParam[%d] lParam[%d]\n",
            static_cast<int>(msg.message), static_cast<int>(msg.wParam),
            static_cast<int>(msg.lParam));
    // Repeats the test of OnConfigChange, so a direct call with another message also does nothing
    // and gives 0.
    if (msg.message != BROAD_MSG_CONFIG_CHANGE || msg.wParam != ST_WALLPAPER) {
        return 0;
    }
    // A nonzero lParam asks for a reload: the records are cleared first, then the default and the
    // folders are read again, and 1 reports success. With 0 the list stays and only the
    // notification goes out.
    if (msg.lParam != 0) {
        MyClearWallpaperList();
        return MyLoadWallpaperList() ? 1 : 0;
    }
    notifyWallpaperChanged(currentWallpaper());
    return 0;
}

}  // namespace NS_SUNDRY
