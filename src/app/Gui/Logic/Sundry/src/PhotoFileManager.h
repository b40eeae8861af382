// The photos the phone offers, listed once from the folders that
// photo_file_list.xml names.
#pragma once
#include <string>

#include "MediaManagerBase.h"
#include "SundryMedia.h"
#include "SundrySingleton.h"

namespace NS_SUNDRY {

// Created (and listed) by its first user; lives until the process ends.
class CPhotoFileManager : public CSundrySingleton<CPhotoFileManager>, public CMediaManagerBase {
public:
    bool GetPhotoList(PhotoListData* list) const;
    std::string GetPhotoByIndex(int index) const;
    int AddPhoto(const std::string& path);
    // 3 empty path or in no folder entry; 1 not listed or folder not
    // writable; 2 the file system refused; 0 removed.
    int RemovePhoto(const std::string& path);

    bool MyLoadConfigureFile();
    bool MyLoadPhotoList();
    bool MyLoadFolderPhoto(const std::string& folder, const std::string& filter);

private:
    friend class CSundrySingleton<CPhotoFileManager>;
    friend class CSundryInstanceGuard<CPhotoFileManager>;
    CPhotoFileManager() = default;
    ~CPhotoFileManager() = default;
    bool MyInit();
    bool MyFinal();
};

}  // namespace NS_SUNDRY
