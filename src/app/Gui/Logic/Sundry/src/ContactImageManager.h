// The pictures a contact can carry, listed from the folders that
// contact_image_file_list.xml names, with the default picture first.
#pragma once
#include <string>

#include "MediaManagerBase.h"
#include "SundryMedia.h"
#include "SundrySingleton.h"
#include "orl_msg.h"

namespace NS_SUNDRY {

// Created by Sundry_Init (or any first user), released by Sundry_Final; while
// it exists it reloads its list on ST_CONTACT_IMAGE through its own handler.
class CContactImageManager : public CSundrySingleton<CContactImageManager>,
                             public CMediaManagerBase {
public:
    static int OnMessage(ORL_MsgQueueHelper::msgObject& msg);
    int MyHandleXLoad(ORL_MsgQueueHelper::msgObject& msg);

    // One page of paths, the window taken from the record; false for null or
    // a window the paging refuses.
    bool GetImageList(ContactImageListData* list) const;
    // Positions from 1 on; 0 (the default picture) and below: empty text.
    std::string GetImagePathByIndex(int index) const;
    // Position; 0 for a path already listed; -1 for an empty path.
    int AddImage(const std::string& path);
    int RemoveImage(const std::string& path);
    bool IsCanRemove(const std::string& path) const;
    bool IsImageExist(const std::string& path) const;
    std::string GetDefaultImage() const;
    int GetContactImageType(const std::string& path) const;

    bool MyLoadConfigureFile();
    bool MyLoadContactImageList();
    bool MyLoadFolderImage(const std::string& folder, const std::string& filter);
    bool MyClearImageList();
    bool MyClearConfigure();

private:
    friend class CSundrySingleton<CContactImageManager>;
    friend class CSundryInstanceGuard<CContactImageManager>;
    CContactImageManager();
    ~CContactImageManager() = default;
    bool MyInit();
    bool MyFinal();

    std::string m_strDefaultImage;
};

}  // namespace NS_SUNDRY
