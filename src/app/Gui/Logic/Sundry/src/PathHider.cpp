/*
 * Swaps the folder part of a media path for a short prefix and back, using maps keyed by folder or
 * prefix together with the kind. MyInit fills both maps and the prefix set from a single table,
 * and the conversions afterwards only read them. The free functions at the end check the kind
 * before they fetch the singleton, and hand back the path unchanged when the kind is out of range
 * or there is no instance.
 */
#include "PathHider.h"

#include "MediaPath.h"
#include "SundryPathHider.h"

namespace NS_SUNDRY {

namespace {

// The kind becomes a single character, which is a digit only for 0 to 9: "Config:" with kind 2
// gives "Config:__2".
std::string kindKey(const std::string& text, int kind) {
    std::string key = text;
    key += "__";
    key += static_cast<char>('0' + kind);
    return key;
}

}  // namespace

bool CPathHider::MyInit() {
    static const struct {
        int kind;
        const char* prefix;
        const char* folder;
    } kFolders[] = {
        {PHFileType_ContactImage, "Resource:", "/phone/resource/sysdata/contact-image/"},
        {PHFileType_ContactImage, "Booked:", "/phone/resource/vardata/contact-image/"},
        {PHFileType_ContactImage, "Config:", "/data/userdata/contact-image/"},
        {PHFileType_ContactImage, "Default:", "/phone/resource/default/"},
        {PHFileType_Photo, "Resource:", "/phone/resource/sysdata/ePhoto/"},
        {PHFileType_Photo, "Booked:", "/phone/resource/vardata/ePhoto/"},
        {PHFileType_Photo, "Config:", "/data/userdata/ePhoto/"},
        {PHFileType_Ring, "Resource:", "/phone/resource/sysdata/sound/"},
        {PHFileType_Ring, "Booked:", "/phone/resource/vardata/sound/"},
        {PHFileType_Ring, "Config:", "/data/userdata/sound/"},
        {PHFileType_Ring, "Default:", "/phone/resource/sys-res/sound/"},
        {PHFileType_Wallpaper, "Resource:", "/phone/resource/sysdata/wallpaper/"},
        {PHFileType_Wallpaper, "Booked:", "/phone/resource/vardata/wallpaper/"},
        {PHFileType_Wallpaper, "Config:", "/data/userdata/wallpaper/"},
        {PHFileType_Wallpaper, "Default:", "/phone/resource/sys-res/image/"},
    };
    // "Config:" stands for four different folders, one per kind, which is why the kind is part of
    // both keys. The set keeps each prefix once, however many rows repeat it.
    for (const auto& row : kFolders) {
        m_mapReveal[kindKey(row.prefix, row.kind)] = row.folder;
        m_mapHide[kindKey(row.folder, row.kind)] = row.prefix;
        m_setPrefix.insert(row.prefix);
    }
    return true;
}

bool CPathHider::MyFinal() { return true; }

std::string CPathHider::ToHide(std::string& path, int kind) const {
    const size_t slash = path.rfind('/');
    // A file name of ".." would come back from ToReal as a path that leaves
    // the folder, so such a path is not hidden either.
    if (slash == std::string::npos || MediaHasParentSegment(path)) {
        return path;
    }
    // The whole folder, last slash included, must equal a table entry.
    // "/data/userdata/sound/a/b.wav" looks up "/data/userdata/sound/a/", finds nothing and stays
    // as it is; a doubled slash misses in the same way.
    const auto it = m_mapHide.find(kindKey(path.substr(0, slash + 1), kind));
    if (it != m_mapHide.end()) {
        path.replace(0, slash + 1, it->second);
    }
    return path;
}

std::string CPathHider::ToReal(std::string& path, int kind) const {
    for (const std::string& prefix : m_setPrefix) {
        if (path.compare(0, prefix.size(), prefix) != 0) {
            continue;
        }
        // A prefix can be known but have no folder for this kind: there is no "Default:" row for
        // photos, so such a photo path keeps its prefix.
        const auto it = m_mapReveal.find(kindKey(prefix, kind));
        // Only the first matching prefix counts. A stored path whose rest
        // climbs out of the folder ("Config:../../x") is never revealed.
        if (it != m_mapReveal.end() && !MediaHasParentSegment(path.substr(prefix.size()))) {
            path.replace(0, prefix.size(), it->second);
        }
        break;
    }
    return path;
}

}  // namespace NS_SUNDRY

namespace {

// A range test with both ends included, so it depends on the order of the enum's values.
bool isMediaKind(PHFileType kind) {
    return kind >= PHFileType_ContactImage && kind <= PHFileType_Wallpaper;
}

}  // namespace

std::string Sundry_Real2Hide(std::string& path, PHFileType kind) {
    const NS_SUNDRY::CPathHider* hider =
        isMediaKind(kind) ? NS_SUNDRY::CPathHider::GetInstance() : nullptr;
    return hider != nullptr ? hider->ToHide(path, kind) : path;
}

std::string Sundry_Hide2Real(std::string& path, PHFileType kind) {
    const NS_SUNDRY::CPathHider* hider =
        isMediaKind(kind) ? NS_SUNDRY::CPathHider::GetInstance() : nullptr;
    return hider != nullptr ? hider->ToReal(path, kind) : path;
}
