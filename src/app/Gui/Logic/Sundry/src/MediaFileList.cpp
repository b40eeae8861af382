/*
 * Keeps the sorted list of media files for one kind of media, built from folders that an XML file
 * names. Parsing gives each folder entry a two-character key, and a record is that key followed by
 * the file's path, so sorting plain strings groups files by folder in configuration order.
 * m_vecRecord must stay sorted and free of duplicates, because adding and finding use binary
 * search. Load the configuration before the folders: keys are worked out when a record is made,
 * and lookups work them out again. Removal checks the folder's write permission and real location
 * before deleting the file.
 */
#include "MediaFileList.h"

#include <unistd.h>

#include <algorithm>
#include <iterator>
#include <pugixml.hpp>

#include "CommonAPI.h"
#include "MediaPath.h"
#include "SundryLog.h"
#include "orl_misc.h"
#include "orl_registry.h"
#include "orl_root.h"

namespace NS_SUNDRY {

// The folders carry no leading slash; ParseConfigure and LoadFolder put one in front.
const MediaKind g_mediaKindRing = {"ring_file_list.xml", "RootRing",
                                   "phone/resource/sysdata/sound/", "phone/resource/vardata/sound/",
                                   "data/userdata/sound/"};
const MediaKind g_mediaKindWallpaper = {
    "wallpaper_file_list.xml", "RootWallpaper", "phone/resource/sysdata/wallpaper/",
    "phone/resource/vardata/wallpaper/", "data/userdata/wallpaper/"};
const MediaKind g_mediaKindPhoto = {"photo_file_list.xml", "RootPhoto",
                                    "phone/resource/sysdata/ePhoto/",
                                    "phone/resource/vardata/ePhoto/", "data/userdata/ePhoto/"};
const MediaKind g_mediaKindContactImage = {
    "contact_image_file_list.xml", "RootContactImage", "phone/resource/sysdata/contact-image/",
    "phone/resource/vardata/contact-image/", "data/userdata/contact-image/"};

// "@" comes directly before "A" in character code, so the default record sorts ahead of every
// folder's files.
const char* const CMediaFileList::kDefaultKey = "@_";
// For paths under no configured folder; they sort behind the files of the first 25 entries.
const char* const CMediaFileList::kOutsideKey = "Z_";

namespace {

const char kMediaListFolder[] = "/phone/resource/mediafile/";
// Every key is one character and "_"; a record's path follows it.
const size_t kKeyLength = 2;

bool contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

// A marker anywhere in the value replaces the whole value, so text after "Config:" is dropped. The
// first marker found wins, and a value without one is used as it stands.
std::string folderPath(const std::string& value, const MediaKind& kind) {
    if (contains(value, "Resource:")) {
        return kind.pResourceFolder;
    }
    if (contains(value, "Booked:")) {
        return kind.pBookedFolder;
    }
    if (contains(value, "Config:")) {
        return kind.pConfigFolder;
    }
    return value;
}

std::string importPath(const std::string& value, const MediaKind& kind) {
    return contains(value, "Config:") ? std::string(kind.pConfigFolder) : value;
}

// The n-th entry's key: "A_", "B_", ... by character code, past "Z" too.
std::string entryKey(size_t n) {
    // The entry with n = 0 gets "A_", n = 2 gets "C_" and n = 26 gets "[_".
    std::string key(1, static_cast<char>(static_cast<unsigned char>(('A' + n) & 0xFFu)));
    key += '_';
    return key;
}

}  // namespace

void MediaConfigureItem::Reset() {
    strPath.clear();
    strSortKey.clear();
    strShortName.clear();
    bReadable = false;
    bWritable = false;
    strMatchPrefix.clear();
}

void MediaConfigureListData::Reset() {
    strFilter.clear();
    listItem.clear();
}

void MediaImportConfigureItem::Reset() {
    strPath.clear();
    strFilter.clear();
}

// The old configuration is dropped before reading, so a failed read leaves it empty rather than
// stale. The records already listed are not touched.
bool CMediaFileList::LoadConfigureFile(const MediaKind& kind) {
    ClearConfigure();
    std::string text;
    if (!ORL_FileHelper::orlReadBinFile(MediaJoinPath(kMediaListFolder, kind.pFileName).c_str(),
                                        text)) {
        return false;
    }
    return ParseConfigure(text.data(), text.size(), kind);
}

// Fails on malformed XML or a missing root element, leaving the configuration empty. A root
// without "Folder" or "Import" still succeeds, and that part simply stays empty.
bool CMediaFileList::ParseConfigure(const void* data, size_t size, const MediaKind& kind) {
    ClearConfigure();
    pugi::xml_document doc;
    if (!doc.load_buffer(data, size)) {
        return false;
    }
    const pugi::xml_node root = doc.child(kind.pRootName);
    if (!root) {
        return false;
    }
    const pugi::xml_node folder = root.child("Folder");
    if (folder) {
        m_configure.strFilter = folder.attribute("filter").as_string();
        // The walk starts at the first "Item" and then takes every later element sibling, whatever
        // its name; comments and text are passed over and use up no key.
        for (pugi::xml_node entry = folder.child("Item"); entry; entry = entry.next_sibling()) {
            if (entry.type() != pugi::node_element) {
                continue;
            }
            MediaConfigureItem item;
            item.strPath = folderPath(entry.attribute("path").as_string(), kind);
            item.strSortKey = entryKey(m_configure.listItem.size());
            item.strShortName = entry.attribute("short_name").as_string();
            // A missing attribute reads as 0, so a folder is neither read nor writable unless the
            // file says 1.
            item.bReadable = entry.attribute("can_read").as_int(0) == 1;
            item.bWritable = entry.attribute("can_write").as_int(0) == 1;
            // An entry whose path cannot be normalised keeps its place, so the keys of later
            // entries do not shift, but its empty prefix makes FindConfigure pass over it.
            if (!MediaNormalisePath("/" + item.strPath, item.strMatchPrefix)) {
                item.strMatchPrefix.clear();
            }
            m_configure.listItem.push_back(std::move(item));
        }
    }
    const pugi::xml_node import = root.child("Import");
    if (import) {
        m_import.strFilter = import.attribute("filter").as_string();
        const pugi::xml_node entry = import.child("Item");
        // Only the first import item is used.
        if (entry) {
            m_import.strPath = importPath(entry.attribute("path").as_string(), kind);
        }
    }
    return true;
}

void CMediaFileList::ClearConfigure() {
    m_configure.Reset();
    m_import.Reset();
}

// The first entry whose prefix fits wins, so a folder nested in another must be listed before it
// to be found. The pointer leads into m_configure and is dead once the configuration is cleared or
// reloaded.
const MediaConfigureItem* CMediaFileList::FindConfigure(const std::string& path) const {
    std::string normal;
    if (path.empty() || !MediaNormalisePath(path, normal)) {
        return nullptr;
    }
    for (const MediaConfigureItem& item : m_configure.listItem) {
        if (!item.strMatchPrefix.empty() &&
            normal.compare(0, item.strMatchPrefix.size(), item.strMatchPrefix) == 0) {
            return &item;
        }
    }
    return nullptr;
}

// Leaves key unchanged when no entry fits.
bool CMediaFileList::FindSortIndex(const std::string& path, std::string& key) const {
    const MediaConfigureItem* item = FindConfigure(path);
    if (item == nullptr) {
        return false;
    }
    key = item->strSortKey;
    return true;
}

std::string CMediaFileList::KeyOf(const std::string& path) const {
    const MediaConfigureItem* item = FindConfigure(path);
    return item != nullptr ? item->strSortKey : std::string(kOutsideKey);
}

// A folder that fails does not stop the others; the result only tells whether all readable ones
// succeeded.
bool CMediaFileList::LoadReadableFolders(bool listedFails) {
    bool ok = true;
    for (size_t i = 0; i < m_configure.listItem.size(); ++i) {
        const MediaConfigureItem& item = m_configure.listItem[i];
        if (item.bReadable && !LoadFolder(item.strPath, m_configure.strFilter, listedFails)) {
            ok = false;
        }
    }
    return ok;
}

bool CMediaFileList::LoadFolder(const std::string& folder, const std::string& filter,
                                bool listedFails) {
    if (folder.empty()) {
        return false;
    }
    std::list<std::string> files;
    if (!CommonAPI_FindFilesInDirectory(files, "/" + folder, filter, true, false)) {
        return false;
    }
    std::vector<std::string> texts;
    texts.reserve(files.size());
    for (const std::string& file : files) {
        if (!file.empty()) {
            // The key comes from the file's own path rather than from the folder being loaded, so
            // later lookups by path arrive at the same record.
            texts.push_back(KeyOf(file) + file);
        }
    }
    // The merge happens in either case; listedFails only decides whether a file that was already
    // listed turns the result into false.
    return MergeRecords(texts) || !listedFails;
}

// Returns false if any text was a duplicate, though the new ones are still merged. With "A_/x" and
// "A_/z" listed, adding "A_/y" and "A_/z" leaves x, y, z and returns false. The strings in texts
// are moved from, so the caller must not use them afterwards.
bool CMediaFileList::MergeRecords(std::vector<std::string>& texts) {
    // One sort and one merge instead of an ordered insertion per file: the
    // same list, in n log n.
    std::sort(texts.begin(), texts.end());
    std::vector<std::string> merged;
    merged.reserve(m_vecRecord.size() + texts.size());
    bool fresh = true;
    auto old = m_vecRecord.begin();
    auto add = texts.begin();
    while (old != m_vecRecord.end() || add != texts.end()) {
        if (add == texts.end() || (old != m_vecRecord.end() && *old < *add)) {
            merged.push_back(std::move(*old++));
        } else if (old != m_vecRecord.end() && *old == *add) {
            fresh = false;
            merged.push_back(std::move(*old++));
            // Skips one copy; a further repeat of the same text is caught by the comparison with
            // merged.back().
            ++add;
        } else if (!merged.empty() && merged.back() == *add) {
            fresh = false;
            ++add;
        } else {
            merged.push_back(std::move(*add++));
        }
    }
    m_vecRecord.swap(merged);
    return fresh;
}

int CMediaFileList::Add(const std::string& path) {
    if (path.empty()) {
        return ADD_EMPTY;
    }
    std::string text = KeyOf(path) + path;
    const auto it = std::lower_bound(m_vecRecord.begin(), m_vecRecord.end(), text);
    if (it != m_vecRecord.end() && *it == text) {
        return ADD_LISTED;
    }
    // Taken before the insertion, which invalidates the iterator. Records from this position on
    // move up by one, so indexes held by callers may no longer fit.
    const int position = static_cast<int>(it - m_vecRecord.begin());
    m_vecRecord.insert(it, std::move(text));
    return position;
}

// The same path may also be listed under its folder's key, since the two texts differ; FindByPath
// looks for both.
void CMediaFileList::AddDefault(const std::string& path) {
    std::string text = kDefaultKey + path;
    const auto it = std::lower_bound(m_vecRecord.begin(), m_vecRecord.end(), text);
    if (it == m_vecRecord.end() || *it != text) {
        m_vecRecord.insert(it, std::move(text));
    }
}

int CMediaFileList::FindByPath(const std::string& path) const {
    // A path's record carries either the key of its folder entry or, for
    // the default record, kDefaultKey; the earlier of the two is the first.
    int found = -1;
    // With the default record at 0 and the folder's record of the same path at 3, the answer is 0;
    // with neither listed it is -1.
    for (const std::string& text : {KeyOf(path) + path, kDefaultKey + path}) {
        const auto it = std::lower_bound(m_vecRecord.begin(), m_vecRecord.end(), text);
        if (it != m_vecRecord.end() && *it == text) {
            const int position = static_cast<int>(it - m_vecRecord.begin());
            if (found < 0 || position < found) {
                found = position;
            }
        }
    }
    return found;
}

namespace {

// Whether the folder the real path lies in is, once every link is followed,
// the configured folder or one below it. A link to a folder elsewhere,
// placed inside a writable media folder, must not let a removal out.
bool ResolvedInsideFolder(const std::string& real, const std::string& folderReal) {
    const size_t slash = real.rfind('/');
    if (slash == std::string::npos) {
        return false;
    }
    // The parent is resolved and not the file itself, because unlink removes a link rather than
    // its target. A path that cannot be resolved gives null and leaves inside false.
    char* parent = realpath(slash == 0 ? "/" : real.substr(0, slash).c_str(), nullptr);
    char* folder = realpath(folderReal.c_str(), nullptr);
    bool inside = false;
    if (parent != nullptr && folder != nullptr) {
        const std::string p = parent;
        std::string f = folder;
        if (f.size() > 1) {
            // The closing slash keeps "/a/bc" from passing as part of "/a/b", while "/a/b" itself
            // and "/a/b/c" both pass.
            f += '/';
        }
        inside = p + "/" == f || p.compare(0, f.size(), f) == 0 || (f == "/" && !p.empty());
    }
    free(parent);
    free(folder);
    return inside;
}

}  // namespace

// Answers 0 when removed, 1 for a folder that is not writable, 2 when the deletion failed, and 3
// for a bad index, a path in no folder entry or one that resolves outside its folder.
int CMediaFileList::RemoveFileAt(int index) {
    if (index < 0 || index >= GetCount()) {
        return 3;
    }
    const std::string path = GetPathAt(index);
    const MediaConfigureItem* item = FindConfigure(path);
    if (item == nullptr) {
        return 3;
    }
    if (!item->bWritable) {
        return 1;
    }
    const std::string real = phoneRealPath(path);
    if (!ResolvedInsideFolder(real, phoneRealPath(item->strMatchPrefix))) {
        app_log(kSundryModule, 4,
                "media: %s lies outside its folder once links are followed, kept\n",
                app_log_escape(path).c_str());
        return 3;
    }
    // unlink, not remove: a record naming a folder must not empty it away.
    if (unlink(real.c_str()) != 0) {
        return 2;
    }
    // Erased only once the file is gone, so a failed deletion keeps its record. Later records move
    // down by one.
    m_vecRecord.erase(m_vecRecord.begin() + index);
    return 0;
}

// The default, an empty path and an unlisted path all answer 1, the same code as a folder that is
// not writable; other codes come from RemoveFileAt.
int CMediaFileList::RemoveListed(const std::string& path, const std::string& defaultPath) {
    if (path.empty() || path == defaultPath) {
        return 1;
    }
    const int index = FindByPath(path);
    return index < 0 ? 1 : RemoveFileAt(index);
}

// The list may be older than the disk, so the file is looked up there as well.
bool CMediaFileList::IsListedAndPresent(const std::string& path) const {
    return FindByPath(path) >= 0 && ORL_MiscHelper::pathFileExist(path.c_str());
}

bool CMediaFileList::CanRemove(const std::string& path, const std::string& defaultPath) const {
    if (path == defaultPath) {
        return false;
    }
    // A path in no folder entry cannot be removed (the removal answers 3), so
    // it is not offered for removal either.
    const MediaConfigureItem* item = FindConfigure(path);
    return item != nullptr && item->bWritable;
}

// Cuts off the key: "A_/x.png" gives "/x.png". An index out of range gives an empty text.
std::string CMediaFileList::GetPathAt(int index) const {
    const std::string* text = GetRecordAt(index);
    return text != nullptr ? text->substr(kKeyLength) : std::string();
}

// The pointer holds only until the list next changes, as adding, merging or removing can move the
// records.
const std::string* CMediaFileList::GetRecordAt(int index) const {
    if (index < 0 || index >= GetCount()) {
        return nullptr;
    }
    return &m_vecRecord[static_cast<size_t>(index)];
}

// Appends in list order without clearing out first, so earlier contents stay in front.
void CMediaFileList::AppendPaths(std::list<std::string>& out) const {
    for (const std::string& text : m_vecRecord) {
        out.push_back(text.substr(kKeyLength));
    }
}

}  // namespace NS_SUNDRY
