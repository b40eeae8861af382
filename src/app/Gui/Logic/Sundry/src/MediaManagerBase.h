// What the ring, wallpaper, photo and contact-picture managers share: the
// folder list with its sorted records, and the folder look-ups.
#pragma once
#include <string>

#include "MediaFileList.h"

namespace NS_SUNDRY {

class CMediaManagerBase {
public:
    typedef MediaConfigureItem ConfigureItem;
    typedef MediaConfigureListData ConfigureListData;
    typedef MediaImportConfigureItem ImportConfigureItem;

    // The sort key of the path's folder entry; false when it has none.
    bool MyFindSortIndex(const std::string& path, std::string& key) const {
        return m_files.FindSortIndex(path, key);
    }
    // The path's folder entry, or null.
    const ConfigureItem* MyFindConfigure(const std::string& path) const {
        return m_files.FindConfigure(path);
    }

protected:
    CMediaManagerBase() = default;
    ~CMediaManagerBase() = default;
    CMediaManagerBase(const CMediaManagerBase&) = delete;
    CMediaManagerBase& operator=(const CMediaManagerBase&) = delete;

    // Frees every record and every folder entry.
    bool MyFinalFiles() {
        m_files.ClearRecords();
        m_files.ClearConfigure();
        return true;
    }

    CMediaFileList m_files;
};

}  // namespace NS_SUNDRY
