/*
 * Keeps the phone's photo list by handing each request to the shared file list and translating its
 * results into this manager's own codes. Initialising reads the folder configuration first and
 * then lists the folders it names, so a failed read skips the listing.
 */
#include "PhotoFileManager.h"

namespace NS_SUNDRY {

bool CPhotoFileManager::MyInit() { return MyLoadConfigureFile() && MyLoadPhotoList(); }

bool CPhotoFileManager::MyFinal() { return MyFinalFiles(); }

bool CPhotoFileManager::MyLoadConfigureFile() {
    return m_files.LoadConfigureFile(g_mediaKindPhoto);
}

// With true, a file already listed makes the load, and so MyInit, return false, although the
// remaining files are still added.
bool CPhotoFileManager::MyLoadPhotoList() { return m_files.LoadReadableFolders(true); }

bool CPhotoFileManager::MyLoadFolderPhoto(const std::string& folder, const std::string& filter) {
    return m_files.LoadFolder(folder, filter, true);
}

bool CPhotoFileManager::GetPhotoList(PhotoListData* list) const {
    if (list == nullptr) {
        return false;
    }
    m_files.AppendPaths(list->listPhoto);
    return true;
}

std::string CPhotoFileManager::GetPhotoByIndex(int index) const { return m_files.GetPathAt(index); }

int CPhotoFileManager::AddPhoto(const std::string& path) {
    const int position = m_files.Add(path);
    // ADD_EMPTY (-1) and ADD_LISTED (-2) both become -1 here.
    return position < 0 ? -1 : position;
}

int CPhotoFileManager::RemovePhoto(const std::string& path) {
    if (path.empty()) {
        return 3;
    }
    const int index = m_files.FindByPath(path);
    if (index < 0) {
        return 1;
    }
    // Only a file of a writable photo folder is deleted, as for the other
    // kinds.
    return m_files.RemoveFileAt(index);
}

}  // namespace NS_SUNDRY
