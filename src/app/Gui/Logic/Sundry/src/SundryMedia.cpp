// The exported media functions: each obtains its manager (created and loaded
// on first use) and forwards; the few cases answered here never create one.
#include "SundryMedia.h"

#include "ContactImageManager.h"
#include "PhotoFileManager.h"
#include "RingFileManager.h"
#include "ThemeManager.h"
#include "WallpaperManager.h"

using NS_SUNDRY::CContactImageManager;
using NS_SUNDRY::CPhotoFileManager;
using NS_SUNDRY::CRingFileManager;
using NS_SUNDRY::CThemeManager;
using NS_SUNDRY::CWallpaperManager;

namespace {

// Calls the manager, or gives fallback when it cannot be had. Without
// asking, the fallback is answered here and no manager is created.
template <class Manager, class Result, class Call>
Result forward(Result fallback, Call call, bool ask = true) {
    // With ask false, GetInstance is not reached, so a bad argument does not cost the loading of a
    // manager's files. Result is deduced from the fallback, which is why callers pass
    // std::string() and not a literal: a literal would make the result a plain pointer.
    Manager* manager = ask ? Manager::GetInstance() : nullptr;
    return manager != nullptr ? call(*manager) : fallback;
}

}  // namespace

// A null list is answered with false before the manager is asked. The null test in GetRingList
// serves callers that use the manager directly.
bool Sundry_GetRingFileList(RingFileListData* list) {
    return forward<CRingFileManager>(
        false, [&](CRingFileManager& m) { return m.GetRingList(list); }, list != nullptr);
}

// A negative index is passed on, unlike in the wallpaper, photo and contact image look-ups, so
// this call can create the manager for one.
std::string Sundry_GetRingFileByIndex(int index) {
    return forward<CRingFileManager>(std::string(),
                                     [&](CRingFileManager& m) { return m.GetRingByIndex(index); });
}

// A result of -1 can mean that the manager is missing or that it refused the path.
int Sundry_AddRing(const std::string& path) {
    return forward<CRingFileManager>(-1, [&](CRingFileManager& m) { return m.AddRingFile(path); });
}

int Sundry_RemoveRing(const std::string& path) {
    return forward<CRingFileManager>(-1,
                                     [&](CRingFileManager& m) { return m.RemoveRingFile(path); });
}

// False can also mean that the manager could not be had, so it does not prove that the ring is
// protected.
bool Sundry_IsRingCanRemove(const std::string& path) {
    return forward<CRingFileManager>(false,
                                     [&](CRingFileManager& m) { return m.IsCanRemove(path); });
}

bool Sundry_IsRingExist(const std::string& path) {
    return forward<CRingFileManager>(false,
                                     [&](CRingFileManager& m) { return m.IsRingExist(path); });
}

// Written out because forward needs a result to return and SetDefaultRingFile has none. A negative
// index selects the first ring, so -3 acts like 0, while an index past the end leaves the default
// unchanged.
void Sundry_SetDefaultRingPath(int index) {
    CRingFileManager* manager = CRingFileManager::GetInstance();
    if (manager != nullptr) {
        manager->SetDefaultRingFile(index < 0 ? 0 : index);
    }
}

// Until a default is set, this is the manager's built-in path, whether or not that file is listed.
std::string Sundry_GetDefaultRingPath() {
    return forward<CRingFileManager>(std::string(),
                                     [](CRingFileManager& m) { return m.GetDefaultRingFile(); });
}

// An empty string can mean that there is no manager or that the configuration has no folder that
// is not writable.
std::string Sundry_GetDefaultRingFolder() {
    return forward<CRingFileManager>(std::string(),
                                     [](CRingFileManager& m) { return m.GetDefaultRingFolder(); });
}

std::string Sundry_GetUserUploadRingFolder() {
    return forward<CRingFileManager>(
        std::string(), [](CRingFileManager& m) { return m.GetUserUploadRingFolder(); });
}

// The last argument keeps a null list from creating the wallpaper manager.
bool Sundry_GetWallpaperList(WallPaperListData* list) {
    return forward<CWallpaperManager>(
        false, [&](CWallpaperManager& m) { return m.GetWallpaperList(list); }, list != nullptr);
}

// A negative index gives an empty string at once; an index that is too large is left to the
// manager.
std::string Sundry_GetWallpaperByIndex(int index) {
    return forward<CWallpaperManager>(
        std::string(), [&](CWallpaperManager& m) { return m.GetWallpaperByIndex(index); },
        index >= 0);
}

// An empty path is not filtered out here, so even that creates the manager, which has to judge it.
int Sundry_AddWallpaper(const std::string& path) {
    return forward<CWallpaperManager>(-1,
                                      [&](CWallpaperManager& m) { return m.AddWallpaper(path); });
}

int Sundry_RemoveWallpaper(const std::string& path) {
    return forward<CWallpaperManager>(
        -1, [&](CWallpaperManager& m) { return m.RemoveWallpaper(path); });
}

bool Sundry_IsWallpaperCanRemove(const std::string& path) {
    return forward<CWallpaperManager>(false,
                                      [&](CWallpaperManager& m) { return m.IsCanRemove(path); });
}

std::string Sundry_GetDefaultWallpaper() {
    return forward<CWallpaperManager>(std::string(),
                                      [](CWallpaperManager& m) { return m.GetDefaultWallpaper(); });
}

bool Sundry_GetPhotoList(PhotoListData* list) {
    return forward<CPhotoFileManager>(
        false, [&](CPhotoFileManager& m) { return m.GetPhotoList(list); }, list != nullptr);
}

// The index test works as for wallpapers: -1 gives an empty string and loads no photos.
std::string Sundry_GetPhotoPathByIndex(int index) {
    return forward<CPhotoFileManager>(
        std::string(), [&](CPhotoFileManager& m) { return m.GetPhotoByIndex(index); }, index >= 0);
}

int Sundry_AddPhoto(const std::string& path) {
    return forward<CPhotoFileManager>(-1, [&](CPhotoFileManager& m) { return m.AddPhoto(path); });
}

int Sundry_RemovePhoto(const std::string& path) {
    return forward<CPhotoFileManager>(-1,
                                      [&](CPhotoFileManager& m) { return m.RemovePhoto(path); });
}

bool Sundry_GetContactImageList(ContactImageListData* list) {
    return forward<CContactImageManager>(
        false, [&](CContactImageManager& m) { return m.GetImageList(list); }, list != nullptr);
}

// Only the lower bound is tested here, because the upper one is known to the manager alone.
std::string Sundry_GetImagePathByIndex(int index) {
    return forward<CContactImageManager>(
        std::string(), [&](CContactImageManager& m) { return m.GetImagePathByIndex(index); },
        index >= 0);
}

int Sundry_AddContactImage(const std::string& path) {
    return forward<CContactImageManager>(-1,
                                         [&](CContactImageManager& m) { return m.AddImage(path); });
}

int Sundry_RemoveContactImage(const std::string& path) {
    return forward<CContactImageManager>(
        -1, [&](CContactImageManager& m) { return m.RemoveImage(path); });
}

bool Sundry_IsContactImageCanRemove(const std::string& path) {
    return forward<CContactImageManager>(
        false, [&](CContactImageManager& m) { return m.IsCanRemove(path); });
}

// False covers both an image the manager does not report and a manager that could not be had.
bool Sundry_IsContactImageExist(const std::string& path) {
    return forward<CContactImageManager>(
        false, [&](CContactImageManager& m) { return m.IsImageExist(path); });
}

std::string Sundry_GetDefaultContactImage() {
    return forward<CContactImageManager>(
        std::string(), [](CContactImageManager& m) { return m.GetDefaultImage(); });
}

bool Sundry_GetThemeList(ThemeListData* list) {
    return forward<CThemeManager>(
        false, [&](CThemeManager& m) { return m.GetThemeList(list); }, list != nullptr);
}

// Has no index test of its own, so a negative index reaches the theme manager.
std::string Sundry_GetThemePathByIndex(int index) {
    return forward<CThemeManager>(std::string(),
                                  [&](CThemeManager& m) { return m.GetThemePathByIndex(index); });
}

std::string Sundry_GetDefThemePath() {
    return forward<CThemeManager>(std::string(),
                                  [](CThemeManager& m) { return m.GetDefThemePath(); });
}

// Classifies a path by the folder it lies in: the result is the folder's place in kWhere plus one,
// or 0 for an empty path or no match. "/phone/resource/vardata/a.png" matches at i = 1 and gives
// 2.
int Sundry_GetImageType(const std::string& path) {
    if (path.empty()) {
        return 0;
    }
    // The order defines the returned numbers, so a new folder belongs at the end. The entries have
    // no leading slash, so paths with and without one match.
    static const char* const kWhere[] = {"phone/resource/sysdata/", "phone/resource/vardata/",
                                         "data/userdata/"};
    // The bound is written out and must grow with the array. The first match wins if a path
    // contains several of the folders.
    for (int i = 0; i < 3; ++i) {
        // Finds the folder anywhere in the path, not only at its start, so a prefix before it does
        // no harm.
        if (path.find(kWhere[i]) != std::string::npos) {
            return i + 1;
        }
    }
    return 0;
}
