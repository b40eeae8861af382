/*
 * Offers the contact pictures as a list with the default picture first, and reloads it when their
 * configuration changes. The work on files and records is done by m_files; this class adds the
 * default picture, the paging and the result codes. MyInit loads the folder configuration and then
 * the list, and OnMessage later repeats only the list part.
 */
#include "ContactImageManager.h"

#include "CommonAPI.h"
#include "MediaSections.h"
#include "SundryDefaultIcon.h"
#include "SundryLog.h"
#include "app_log.h"

namespace NS_SUNDRY {

namespace {

using NS_SUNDRY::kSundryModule;
const int kLogInfo = 6;

}  // namespace

CContactImageManager::CContactImageManager()
    : m_strDefaultImage(Sundry_GetDefaultIcon(SUNDRY_DEFAULT_ICON_CONTACT_IMAGE)) {}

bool CContactImageManager::MyInit() {
    OrlMsgHandler_RegisterMsgHandle(BROAD_MSG_CONFIG_CHANGE, BROAD_MSG_CONFIG_CHANGE, OnMessage);
    // The list is loaded only after the configuration has loaded; if that fails, the whole start
    // fails.
    return MyLoadConfigureFile() && MyLoadContactImageList();
}

bool CContactImageManager::MyFinal() {
    MyFinalFiles();
    OrlMsgHandler_UnregisterMsgHandle(BROAD_MSG_CONFIG_CHANGE, BROAD_MSG_CONFIG_CHANGE, OnMessage);
    return true;
}

int CContactImageManager::OnMessage(ORL_MsgQueueHelper::msgObject& msg) {
    // The handler is static and may run without an instance, in which case it answers 0.
    CContactImageManager* inst = PeekInstance();
    if (msg.message == BROAD_MSG_CONFIG_CHANGE && msg.wParam == ST_CONTACT_IMAGE &&
        inst != nullptr) {
        return inst->MyHandleXLoad(msg);
    }
    return 0;
}

// Drops the records but keeps the folder configuration, which is not read again here.
int CContactImageManager::MyHandleXLoad(ORL_MsgQueueHelper::msgObject& msg) {
    MyClearImageList();
    return MyLoadContactImageList() ? 1 : 0;
}

bool CContactImageManager::MyLoadConfigureFile() {
    return m_files.LoadConfigureFile(g_mediaKindContactImage);
}

bool CContactImageManager::MyLoadContactImageList() {
    // Added before the folders are read so that the default picture takes position 0, which
    // GetImagePathByIndex relies on.
    m_files.AddDefault(m_strDefaultImage);
    // A picture listed twice is no failure here: AddImage answers 0 for it.
    return m_files.LoadReadableFolders(false);
}

bool CContactImageManager::MyLoadFolderImage(const std::string& folder, const std::string& filter) {
    return m_files.LoadFolder(folder, filter, false);
}

bool CContactImageManager::MyClearImageList() {
    m_files.ClearRecords();
    return true;
}

bool CContactImageManager::MyClearConfigure() {
    m_files.ClearConfigure();
    return true;
}

bool CContactImageManager::GetImageList(ContactImageListData* list) const {
    if (list == nullptr) {
        return false;
    }
    int from = 0;
    int to = 0;
    if (!CommonAPI_GetFromAndToIndex(&from, &to, list->iIndexFrom, list->iCount,
                                     m_files.GetCount())) {
        return false;
    }
    // Starts at 0 rather than at from, so the rows before the window are logged too. With from 5
    // and to 8, eight rows are logged and rows 5, 6 and 7 are appended; to itself is excluded.
    for (int position = 0; position < to; ++position) {
        const std::string* text = m_files.GetRecordAt(position);
        // A missing record ends the page early, and the rows appended so far still count as
        // success.
        if (text == nullptr) {
            break;
        }
        app_log(kSundryModule, kLogInfo, "Contact image: path with mask is %s\n", text->c_str());
        if (position >= from) {
            list->listImage.push_back(m_files.GetPathAt(position));
        }
    }
    return true;
}

std::string CContactImageManager::GetImagePathByIndex(int index) const {
    return index >= 1 ? m_files.GetPathAt(index) : std::string();
}

// Answers the new position, 0 for a picture that is already listed and -1 for every other failure,
// whatever negative code m_files gave.
int CContactImageManager::AddImage(const std::string& path) {
    const int position = m_files.Add(path);
    if (position == CMediaFileList::ADD_LISTED) {
        return 0;
    }
    return position < 0 ? -1 : position;
}

int CContactImageManager::RemoveImage(const std::string& path) {
    // The default picture is passed along so that the file list can refuse to remove it.
    return m_files.RemoveListed(path, m_strDefaultImage);
}

bool CContactImageManager::IsCanRemove(const std::string& path) const {
    return m_files.CanRemove(path, m_strDefaultImage);
}

bool CContactImageManager::IsImageExist(const std::string& path) const {
    return m_files.IsListedAndPresent(path);
}

std::string CContactImageManager::GetDefaultImage() const { return m_strDefaultImage; }

int CContactImageManager::GetContactImageType(const std::string& path) const { return 0; }

}  // namespace NS_SUNDRY
