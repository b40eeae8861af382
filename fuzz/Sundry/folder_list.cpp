// Any bytes as a media folder list of each kind: the list must parse or be
// refused without crashing, number its entries in order, and file every path
// it is asked about under one entry or none, consistently with its records.
#include <cstddef>
#include <cstdint>
#include <string>

#include "src/MediaFileList.h"

namespace {

void check(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

void exercise(const uint8_t* data, size_t size, const NS_SUNDRY::MediaKind& kind) {
    NS_SUNDRY::CMediaFileList list;
    if (!list.ParseConfigure(data, size, kind)) {
        check(list.GetConfigure().listItem.empty());
        check(list.GetImport().strPath.empty());
        return;
    }
    const auto& items = list.GetConfigure().listItem;
    for (size_t n = 0; n < items.size(); ++n) {
        const std::string& key = items[n].strSortKey;
        check(key.size() == 2 && key[1] == '_');
        check(static_cast<unsigned char>(key[0]) == ((0x41 + n) & 0xFF));
        // A file directly in an entry's folder lies in that entry or an
        // earlier one, never in none.
        const std::string file = "/" + items[n].strPath + "f.wav";
        const NS_SUNDRY::MediaConfigureItem* found = list.FindConfigure(file);
        if (!items[n].strMatchPrefix.empty() && items[n].strPath.find("..") == std::string::npos &&
            items[n].strPath.find('\0') == std::string::npos && !items[n].strPath.empty() &&
            items[n].strPath.back() == '/') {
            check(found != nullptr && found <= &items[n]);
        }
        const int position = list.Add(file);
        check(position >= 0 || position == NS_SUNDRY::CMediaFileList::ADD_LISTED);
        check(list.FindByPath(file) >= 0);
        check(list.GetPathAt(list.FindByPath(file)) == file);
    }
    // The records stay sorted by bytes.
    for (int i = 1; i < list.GetCount(); ++i) {
        check(*list.GetRecordAt(i - 1) < *list.GetRecordAt(i));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    exercise(data, size, NS_SUNDRY::g_mediaKindRing);
    exercise(data, size, NS_SUNDRY::g_mediaKindWallpaper);
    exercise(data, size, NS_SUNDRY::g_mediaKindPhoto);
    exercise(data, size, NS_SUNDRY::g_mediaKindContactImage);
    return 0;
}
