// The folder list of one media kind (/phone/resource/mediafile/*_file_list.xml)
// and the sorted list of the files found in its readable folders. The ring,
// wallpaper, photo and contact-picture managers are built on it.
#pragma once
#include <cstddef>
#include <list>
#include <string>
#include <vector>

namespace NS_SUNDRY {

// What differs between the folder-list files of the kinds.
struct MediaKind {
    const char* pFileName;
    const char* pRootName;
    // What the markers "Resource:", "Booked:" and "Config:" stand for.
    const char* pResourceFolder;
    const char* pBookedFolder;
    const char* pConfigFolder;
};

extern const MediaKind g_mediaKindRing;
extern const MediaKind g_mediaKindWallpaper;
extern const MediaKind g_mediaKindPhoto;
extern const MediaKind g_mediaKindContactImage;

// One folder entry of the list.
struct MediaConfigureItem {
    MediaConfigureItem() { Reset(); }
    void Reset();

    std::string strPath;  // relative to the root, as given (after marker replacement)
    std::string strSortKey;
    std::string strShortName;
    bool bReadable;
    bool bWritable;
    // "/" + strPath in normalised form: what a file path must begin with to
    // lie in this folder. Empty when strPath climbs with "..": such an entry
    // holds no file.
    std::string strMatchPrefix;
};

struct MediaConfigureListData {
    MediaConfigureListData() { Reset(); }
    void Reset();

    std::string strFilter;
    std::vector<MediaConfigureItem> listItem;  // in file order
};

struct MediaImportConfigureItem {
    MediaImportConfigureItem() { Reset(); }
    void Reset();

    std::string strPath;
    std::string strFilter;
};

class CMediaFileList {
public:
    // Sort key of the default record (before every folder's key) and of a
    // file that lies in no folder entry.
    static const char* const kDefaultKey;
    static const char* const kOutsideKey;
    // Add() refusals.
    enum { ADD_EMPTY = -1, ADD_LISTED = -2 };

    // Reads the kind's folder-list file. False, with no folder entries and no
    // import folder, when it cannot be read, parsed, or lacks the kind's root
    // element.
    bool LoadConfigureFile(const MediaKind& kind);
    // The same from a buffer holding the file's bytes.
    bool ParseConfigure(const void* data, size_t size, const MediaKind& kind);
    void ClearConfigure();
    const MediaConfigureListData& GetConfigure() const { return m_configure; }
    const MediaImportConfigureItem& GetImport() const { return m_import; }

    // The first folder entry (in file order) holding the normalised path;
    // none for an empty path or one with a ".." segment.
    const MediaConfigureItem* FindConfigure(const std::string& path) const;
    // The sort key of that entry; false when there is none.
    bool FindSortIndex(const std::string& path, std::string& key) const;

    // Lists every readable folder, in file order. False when a folder could
    // not be listed or, with listedFails, when one of its files was listed
    // already; the other folders and files are still added.
    bool LoadReadableFolders(bool listedFails);
    bool LoadFolder(const std::string& folder, const std::string& filter, bool listedFails);

    // Inserts a record in sort order: its position, ADD_EMPTY or ADD_LISTED.
    int Add(const std::string& path);
    // Inserts the default record (kDefaultKey + path).
    void AddDefault(const std::string& path);
    // Position of the first record holding exactly path, or -1.
    int FindByPath(const std::string& path) const;
    // Deletes the file of the record at index and drops the record: 0 done,
    // 1 its folder is not writable, 2 the file system refused (record kept),
    // 3 the path lies in no folder entry (or index has no record).
    int RemoveFileAt(int index);
    // Removal by path for kinds with a default file: 1 for an empty path,
    // the default path or a path not listed, else RemoveFileAt.
    int RemoveListed(const std::string& path, const std::string& defaultPath);
    // True when path is listed and its file exists now.
    bool IsListedAndPresent(const std::string& path) const;
    // Whether RemoveFileAt could remove path: not the kind's default, and in
    // a writable folder entry.
    bool CanRemove(const std::string& path, const std::string& defaultPath) const;
    void ClearRecords() { m_vecRecord.clear(); }

    int GetCount() const { return static_cast<int>(m_vecRecord.size()); }
    // The record's path (without its key); empty when index has no record.
    std::string GetPathAt(int index) const;
    // The record's whole text (key and path); null when index has no record.
    const std::string* GetRecordAt(int index) const;
    void AppendPaths(std::list<std::string>& out) const;

private:
    std::string KeyOf(const std::string& path) const;
    // Merges sorted-to-be texts into the records; false when one was there.
    bool MergeRecords(std::vector<std::string>& texts);

    MediaConfigureListData m_configure;
    MediaImportConfigureItem m_import;
    // Sort key + path; sorted by bytes, no two equal.
    std::vector<std::string> m_vecRecord;
};

}  // namespace NS_SUNDRY
