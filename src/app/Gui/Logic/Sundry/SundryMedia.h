// The media files the phone offers (rings, wallpapers, photos, contact
// pictures, themes): lists for the UI, adding and removing files, defaults.
// Paths are full phone paths; positions are 0-based positions in a kind's
// sorted list. GUI main thread only.
#pragma once
#include <list>
#include <string>

// The caller's records; the library appends to the list without emptying it.
struct RingFileListData {
    std::list<std::string> listRing;
};

struct WallPaperListData {
    std::list<std::string> listWallpaper;
};

struct PhotoListData {
    std::list<std::string> listPhoto;
};

// One page of contact pictures: the wanted window is set by the caller.
struct ContactImageListData {
    std::list<std::string> listImage;
    int iIndexFrom = 0;  // first wanted row
    int iCount = 0;      // number of wanted rows
};

struct ThemeListData {
    std::list<std::string> listTheme;
};

// Removal codes: 0 removed; 1 refused (default file, folder not writable, or
// not listed); 2 the file system refused, nothing changed; 3 the path lies in
// no folder of the kind (or is empty).

bool Sundry_GetRingFileList(RingFileListData* list);
std::string Sundry_GetRingFileByIndex(int index);
int Sundry_AddRing(const std::string& path);
int Sundry_RemoveRing(const std::string& path);
bool Sundry_IsRingCanRemove(const std::string& path);
// True when the ring is listed and its file exists now.
bool Sundry_IsRingExist(const std::string& path);
// A negative position is taken as 0.
void Sundry_SetDefaultRingPath(int index);
std::string Sundry_GetDefaultRingPath();
std::string Sundry_GetDefaultRingFolder();
std::string Sundry_GetUserUploadRingFolder();

bool Sundry_GetWallpaperList(WallPaperListData* list);
std::string Sundry_GetWallpaperByIndex(int index);
int Sundry_AddWallpaper(const std::string& path);
int Sundry_RemoveWallpaper(const std::string& path);
bool Sundry_IsWallpaperCanRemove(const std::string& path);
std::string Sundry_GetDefaultWallpaper();

bool Sundry_GetPhotoList(PhotoListData* list);
std::string Sundry_GetPhotoPathByIndex(int index);
int Sundry_AddPhoto(const std::string& path);
int Sundry_RemovePhoto(const std::string& path);

bool Sundry_GetContactImageList(ContactImageListData* list);
// Position 0 (the default picture) answers the empty text.
std::string Sundry_GetImagePathByIndex(int index);
int Sundry_AddContactImage(const std::string& path);
int Sundry_RemoveContactImage(const std::string& path);
bool Sundry_IsContactImageCanRemove(const std::string& path);
bool Sundry_IsContactImageExist(const std::string& path);
std::string Sundry_GetDefaultContactImage();

bool Sundry_GetThemeList(ThemeListData* list);
std::string Sundry_GetThemePathByIndex(int index);
std::string Sundry_GetDefThemePath();

// Where a media path lies: 1 system files ("phone/resource/sysdata/"),
// 2 booked files ("phone/resource/vardata/"), 3 user files
// ("data/userdata/"), 0 anything else or an empty path.
int Sundry_GetImageType(const std::string& path);
