/*
 * Offers the ring tones by passing list work to m_files and keeping only the default ring's path
 * itself. The configuration is loaded first, and the folders are then listed from it. A ring
 * configuration message rebuilds the list but reads neither the configuration again nor changes
 * the default ring. Positions handed out earlier may therefore name other files after such a
 * message.
 */
#include "RingFileManager.h"

#include "MediaPath.h"
#include "MediaSections.h"

namespace NS_SUNDRY {

// The default is a fixed path, set before any folder is listed, so it does not depend on what the
// list will hold.
CRingFileManager::CRingFileManager()
    : m_strDefaultRing(MediaJoinPath("/phone/resource/sysdata/sound/", "Ring1.wav")) {}

// The order matters: the folders to list come from the configuration, and && skips the listing
// when that could not be loaded.
bool CRingFileManager::MyInit() { return MyLoadConfigreFile() && MyLoadRingFileList(); }

bool CRingFileManager::MyFinal() { return MyFinalFiles(); }

bool CRingFileManager::MyLoadConfigreFile() { return m_files.LoadConfigureFile(g_mediaKindRing); }

bool CRingFileManager::MyLoadRingFileList() { return m_files.LoadReadableFolders(true); }

bool CRingFileManager::MyLoadFolderRing(const std::string& folder, const std::string& filter) {
    return m_files.LoadFolder(folder, filter, true);
}

bool CRingFileManager::MyClearRingFileList() {
    m_files.ClearRecords();
    return true;
}

const std::string* CRingFileManager::MyFindRingDataByIndex(int index) const {
    return m_files.GetRecordAt(index);
}

const std::string* CRingFileManager::MyFindRingDataByPath(const std::string& path) const {
    return m_files.GetRecordAt(m_files.FindByPath(path));
}

// Adds to what the caller's list already holds, so a caller that reuses a list must empty it
// first.
bool CRingFileManager::GetRingList(RingFileListData* list) const {
    if (list == nullptr) {
        return false;
    }
    m_files.AppendPaths(list->listRing);
    return true;
}

std::string CRingFileManager::GetRingByIndex(int index) const { return m_files.GetPathAt(index); }

// Every negative result of Add becomes -1, so callers cannot tell the reasons apart.
int CRingFileManager::AddRingFile(const std::string& path) {
    const int position = m_files.Add(path);
    return position < 0 ? -1 : position;
}

int CRingFileManager::RemoveRingFile(const std::string& path) {
    return m_files.RemoveListed(path, m_strDefaultRing);
}

bool CRingFileManager::IsCanRemove(const std::string& path) const {
    return m_files.CanRemove(path, m_strDefaultRing);
}

bool CRingFileManager::IsRingExist(const std::string& path) const {
    return m_files.IsListedAndPresent(path);
}

// A position without a record leaves the old default in place, and the caller is not told.
void CRingFileManager::SetDefaultRingFile(int index) {
    if (m_files.GetRecordAt(index) != nullptr) {
        m_strDefaultRing = m_files.GetPathAt(index);
    }
}

std::string CRingFileManager::GetDefaultRingFile() const { return m_strDefaultRing; }

// Takes the first folder in configuration order that is not writable and puts a slash before it:
// "a/b" becomes "/a/b". Without such a folder the result is empty.
std::string CRingFileManager::GetDefaultRingFolder() const {
    for (const ConfigureItem& item : m_files.GetConfigure().listItem) {
        if (!item.bWritable) {
            return "/" + item.strPath;
        }
    }
    return std::string();
}

std::string CRingFileManager::GetUserUploadRingFolder() const {
    return "/" + m_files.GetImport().strPath;
}

int CRingFileManager::GetIndexByName(const char* name) const { return -1; }

int CRingFileManager::OnConfigChange(ORL_MsgQueueHelper::msgObject& msg) {
    if (msg.message == BROAD_MSG_CONFIG_CHANGE && msg.wParam == ST_RING) {
        return MyHandleConfigureMessage(msg);
    }
    return 0;
}

// Repeats the test of OnConfigChange because it is public and can be called directly.
int CRingFileManager::MyHandleConfigureMessage(ORL_MsgQueueHelper::msgObject& msg) {
    if (msg.message != BROAD_MSG_CONFIG_CHANGE || msg.wParam != ST_RING) {
        return 0;
    }
    // The old records go first, so that files which have since disappeared do not stay listed.
    // When the new listing fails, the old list is already gone.
    MyClearRingFileList();
    return MyLoadRingFileList() ? 1 : 0;
}

}  // namespace NS_SUNDRY
