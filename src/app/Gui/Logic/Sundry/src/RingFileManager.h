// The ring tones the phone offers, listed from the folders that
// ring_file_list.xml names, and the default ring.
#pragma once
#include <string>

#include "MediaManagerBase.h"
#include "SundryMedia.h"
#include "SundrySingleton.h"
#include "orl_msg.h"

namespace NS_SUNDRY {

// Created (and listed) by its first user; lives until the process ends.
class CRingFileManager : public CSundrySingleton<CRingFileManager>, public CMediaManagerBase {
public:
    // Appends every listed path in order; false for null.
    bool GetRingList(RingFileListData* list) const;
    std::string GetRingByIndex(int index) const;
    // The new record's position; -1 for an empty or already listed path.
    int AddRingFile(const std::string& path);
    int RemoveRingFile(const std::string& path);
    bool IsCanRemove(const std::string& path) const;
    bool IsRingExist(const std::string& path) const;
    void SetDefaultRingFile(int index);
    std::string GetDefaultRingFile() const;
    std::string GetDefaultRingFolder() const;
    std::string GetUserUploadRingFolder() const;
    // There is no look-up by name: always -1.
    int GetIndexByName(const char* name) const;
    // ST_RING: lists the folders again; 1 when every folder was listed.
    int OnConfigChange(ORL_MsgQueueHelper::msgObject& msg);
    int MyHandleConfigureMessage(ORL_MsgQueueHelper::msgObject& msg);

    bool MyLoadConfigreFile();
    bool MyLoadRingFileList();
    bool MyLoadFolderRing(const std::string& folder, const std::string& filter);
    bool MyClearRingFileList();
    // The record text (sort key + path) at a position or with a path.
    const std::string* MyFindRingDataByIndex(int index) const;
    const std::string* MyFindRingDataByPath(const std::string& path) const;

private:
    friend class CSundrySingleton<CRingFileManager>;
    friend class CSundryInstanceGuard<CRingFileManager>;
    CRingFileManager();
    ~CRingFileManager() = default;
    bool MyInit();
    bool MyFinal();

    std::string m_strDefaultRing;
};

}  // namespace NS_SUNDRY
