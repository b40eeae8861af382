// Exported functions that answer pictures: the contact's own photo, or the
// default pictures of the theme and of the Sundry library.
#include "ContactGeneralModel.h"
#include "DirectoryApi.h"
#include "SundryMedia.h"
#include "orl_misc.h"

std::string Directory_GetGroupGeneralImage() {
    return Directory_GetDefaultIcon(DIRECTORY_ICON_GROUP);
}

std::string Directory_GetContactGeneralImage() {
    return Directory_GetDefaultIcon(DIRECTORY_ICON_PHOTO);
}

std::string Directory_GetContactImageByNumber(const char* number, const char* name) {
    std::string photo;
    if (number != nullptr) {
        NS_DIRECTORY::CContactGeneralModel* model =
            NS_DIRECTORY::CContactGeneralModel::GetInstance();
        if (model != nullptr) photo = model->GetContactImageByNumber(number, name);
    }
    // A photo whose file went away shows as the default picture.
    if (photo.empty() || !ORL_MiscHelper::pathFileExist(photo.c_str())) {
        return Sundry_GetDefaultContactImage();
    }
    return photo;
}
