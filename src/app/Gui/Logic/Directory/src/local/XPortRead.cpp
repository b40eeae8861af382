/*
 * These helpers stand between the exchange files and the directory: they load the document, read
 * attributes with fallbacks, turn media references into real paths and insert the finished
 * contact. A media path is kept only if it survives a round trip through the path hider, so
 * readers pass paths from the file through ImportedMediaPath before storing them.
 * AddImportedContact comes last, when the reader has filled the item.
 */
#include "XPortRead.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <pugixml.hpp>

#include "BoundedXmlFile.h"
#include "ContactXmlFormat.h"
#include "DirectoryLog.h"
#include "SundryServices.h"
#include "orl_root.h"

namespace NS_DIRECTORY {

namespace {

const size_t kRingPartMax = 260;

// Compares whole path parts, split at either slash: "/m/../x" has the parts "", "m" and "..", so
// it matches, while "song..wav" is one part and does not.
bool HasParentStep(const std::string& path) {
    size_t begin = 0;
    while (begin <= path.size()) {
        size_t end = path.find_first_of("/\\", begin);
        if (end == std::string::npos) end = path.size();
        if (path.compare(begin, end - begin, "..") == 0 && end - begin == 2) return true;
        begin = end + 1;
    }
    return false;
}

}  // namespace

bool IsXportFileReadable(const std::string& phonePath) {
    if (IsBoundedRegularFile(phonePath, ContactXml::kMaxFileBytes)) return true;
    DIR_LOG_ERROR("Local contact: [%s] not read: not a regular file or larger than %lld bytes\n",
                  phonePath.c_str(), ContactXml::kMaxFileBytes);
    return false;
}

bool LoadXportDocument(const char* phonePath, pugi::xml_document& doc) {
    // Emptied first, so that a refused path does not leave the caller an earlier document.
    doc.reset();
    if (!phonePath || !*phonePath) return false;
    return ContactXml::LoadDocument(phonePath, doc);
}

std::string GetAttributeOr(const pugi::xml_node& element, const char* name,
                           const std::string& fallback) {
    pugi::xml_attribute attr = element.attribute(name);
    // An attribute that is present but empty gives the empty text, not the fallback.
    return attr ? std::string(attr.value()) : fallback;
}

int GetIntAttributeOr(const pugi::xml_node& element, const char* name, int fallback) {
    pugi::xml_attribute attr = element.attribute(name);
    if (!attr) return fallback;
    // "12abc" gives 12 and "abc" gives 0; 99999999999 ends as INT_MAX whether long has 32 or 64
    // bits.
    long value = std::strtol(attr.value(), nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

std::string ImportedMediaPath(std::string path, PHFileType kind) {
    if (path.empty()) return path;
    Sundry_Hide2Real(path, kind);
    std::string hidden = path;
    Sundry_Real2Hide(hidden, kind);
    // Hiding succeeds only for a file right inside one of the kind's folders.
    if (hidden == path || HasParentStep(path)) {
        DIR_LOG_WARN("Contact import: media path outside the media folders dropped\n");
        return std::string();
    }
    return path;
}

std::string MakeRingPath(const std::string& reference) {
    if (reference.empty()) return std::string();
    const size_t colon = reference.find(':');
    std::string prefix;
    std::string name;
    if (colon != std::string::npos) {
        prefix = reference.substr(0, std::min(colon, kRingPartMax));
        size_t end = colon + 1;
        while (end < reference.size() && !std::isspace(static_cast<unsigned char>(reference[end])))
            ++end;
        // The name ends at the first white space: "Config:a.wav x" gives the prefix "Config" and
        // the name "a.wav". With "Config: a.wav" the name is empty, and the whole reference is
        // tested as a ring below.
        name = reference.substr(colon + 1, std::min(end - colon - 1, kRingPartMax));
    }
    if (prefix.empty() || name.empty())
        return Sundry_IsRingExist(reference) ? reference : std::string();
    std::string folder =
        prefix == "Config" ? Sundry_GetUserUploadRingFolder() : Sundry_GetDefaultRingFolder();
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder + name;
}

void ReadOldNumbers(const pugi::xml_node& element, CContactGeneralModel::ItemData& item) {
    item.m_strOfficeNumber = GetAttributeOr(element, "sOfficeNumber", "");
    // The spelling "sMobilNumber" is the one looked up in the file; changing it would lose the
    // mobile numbers.
    item.m_strMobileNumber = GetAttributeOr(element, "sMobilNumber", "");
    item.m_strOtherNumber = GetAttributeOr(element, "sOtherNumber", "");
}

void AddImportedContact(CContactGeneralModel::ItemData& item) {
    CContactGeneralModel* model = CContactGeneralModel::GetInstance();
    if (!model || item.m_strDisplayName.empty()) return;
    item.m_strNameKey = Sundry_ToKeyString(item.m_strDisplayName);
    item.m_bFavorite = false;
    // The result is not looked at, so one refused contact does not stop the rest of the import.
    model->MyInsertContactNoCheckGroup(item, false);
}

}  // namespace NS_DIRECTORY
