/*
 * Converts the group and contact lists to and from their XML files. Reading goes from
 * LoadDocument, which yields either the whole document or an empty one, to ReadGroup or
 * ReadContact for each element; saving builds a whole document in memory and hands it to
 * WriteDocument. Ring and photo paths are stored in a hidden form and turned back on reading,
 * while the name key is worked out again on each read. Apart from the constants no state is kept
 * between calls. The attribute names are spelled out separately in the reading and the writing
 * code, and both have to agree.
 */
#include "ContactXmlFormat.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <pugixml.hpp>

#include "BoundedXmlFile.h"
#include "DirectoryLog.h"
#include "SundryServices.h"
#include "orl_registry.h"
#include "orl_root.h"

namespace NS_DIRECTORY {
namespace ContactXml {

// The header's extern declarations give these constants external linkage; const pointers defined
// without them would be private to this file. The full paths repeat folder and file name, so all
// must change together.
const char* const kDataFolder = "/config/data/";
const char* const kGroupFileName = "contact_group_list.xml";
const char* const kContactFileName = "contact_list.xml";
const char* const kGroupFilePath = "/config/data/contact_group_list.xml";
const char* const kContactFilePath = "/config/data/contact_list.xml";
const char* const kGroupRoot = "root_group";
const char* const kGroupNode = "group";
const char* const kContactRoot = "root_contact";
const char* const kContactNode = "contact";
const char* const kAllContactsName = "All Contacts";
const char* const kBlacklistName = "Blacklist";

CContactGeneralModel::GroupData MakeFixedGroup(int id) {
    CContactGeneralModel::GroupData group;
    group.m_iId = id;
    // Any id but 0 gets the blacklist name, so callers should pass only 0 or 1.
    group.m_strDisplayName = id == 0 ? kAllContactsName : kBlacklistName;
    group.m_strRing.clear();
    group.m_bReadOnly = true;
    return group;
}

namespace {

// Passed to the path conversions; reading and saving must use the same kind for the same field.
const int kRingKind = 3;
const int kPhotoKind = 1;

// The leading decimal number, as atoi reads it, without its undefined
// behaviour on overflow.
int ReadInt(const pugi::xml_attribute& attr, int fallback) {
    if (!attr) return fallback;
    // An attribute that is present but holds no number gives 0, not the fallback. Where long is
    // wider than int, 3000000000 is cut to 2147483647; strtol itself limits values beyond long.
    long value = std::strtol(attr.value(), nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

bool ReadFlag(const pugi::xml_attribute& attr, bool fallback) {
    if (!attr) return fallback;
    // Just the exact text 1 is true; an empty value or the word true reads as false, not as the
    // fallback.
    return std::strcmp(attr.value(), "1") == 0;
}

void ReadText(const pugi::xml_attribute& attr, std::string& out) {
    // A present but empty attribute clears the text; an absent one leaves it alone.
    if (attr) out = attr.value();
}

void ReadPath(const pugi::xml_attribute& attr, std::string& out, int kind) {
    if (!attr) return;
    out = attr.value();
    if (!out.empty()) Sundry_Hide2Real(out, static_cast<PHFileType>(kind));
}

std::string HiddenCopy(const std::string& path, int kind) {
    // The conversion rewrites its argument, so it works on a copy and the caller's list keeps the
    // real path.
    std::string copy = path;
    Sundry_Real2Hide(copy, static_cast<PHFileType>(kind));
    return copy;
}

struct StringWriter : pugi::xml_writer {
    std::string text;
    void write(const void* data, size_t size) override {
        // pugixml hands over its output in pieces, so each one is appended.
        text.append(static_cast<const char*>(data), size);
    }
};

}  // namespace

pugi::xml_node StartDocument(pugi::xml_document& doc, const char* rootName) {
    // The declaration has to be the first node, so it is added ahead of the root.
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    if (decl) {
        decl.append_attribute("version") = "1.0";
        decl.append_attribute("encoding") = "utf-8";
    }
    return doc.append_child(rootName);
}

SaveResult WriteDocument(const pugi::xml_document& doc, const std::string& phonePath) {
    // The text is completed in memory first, so the file is replaced by a single write of known
    // length.
    StringWriter writer;
    doc.save(writer, "\t", pugi::format_default, pugi::encoding_utf8);
    if (!ORL_FileHelper::orlWriteBinFile(phonePath.c_str(), writer.text.data(), writer.text.size()))
        return SAVE_WRITE_FAILED;
    return SAVE_OK;
}

bool LoadDocument(const std::string& phonePath, pugi::xml_document& doc) {
    pugi::xml_parse_result result = LoadBoundedXmlFile(doc, phonePath, kMaxFileBytes);
    if (result) return true;
    // What pugixml parsed before a fault is not the file: taking it would
    // drop everything after the cut, and the next save would make that
    // final.
    doc.reset();
    if (result.status == pugi::status_io_error) {
        DIR_LOG_ERROR("Local contact: [%s] not read: not a regular file or larger than %lld bytes\n",
                      phonePath.c_str(), kMaxFileBytes);
    } else if (result.status != pugi::status_file_not_found) {
        DIR_LOG_ERROR("Local contact: [%s] cannot be read whole (%s at %lld); nothing is taken from "
                      "it\n",
                      phonePath.c_str(), result.description(),
                      static_cast<long long>(result.offset));
    }
    return false;
}

void ReadGroup(const pugi::xml_node& node, CContactGeneralModel::GroupData& group) {
    // The current value serves as the fallback, which is how an absent attribute leaves the record
    // unchanged.
    group.m_iId = ReadInt(node.attribute("id_name"), group.m_iId);
    ReadText(node.attribute("display_name"), group.m_strDisplayName);
    ReadPath(node.attribute("ring"), group.m_strRing, kRingKind);
    group.m_bReadOnly = ReadFlag(node.attribute("read_only"), group.m_bReadOnly);
}

namespace {

// Each known field's value is also a bit position in the seen mask of ReadContact, so there may be
// no more fields than an unsigned int has bits.
enum ContactField {
    F_DISPLAY_NAME,
    F_OFFICE,
    F_MOBILE,
    F_OTHER,
    F_LINE,
    F_RING,
    F_GROUP,
    F_PHOTO,
    F_SELECTED_PHOTO,
    F_FAVORITE,
    F_NAME_INDEX,
    F_UNKNOWN
};

// One pass over the attributes: the loaders read every contact of a file.
ContactField FieldOf(const char* name) {
    // The first letter narrows the choice to at most two comparisons; an empty name starts with
    // the terminator and ends as F_UNKNOWN.
    switch (name[0]) {
        case 'd':
            if (std::strcmp(name, "display_name") == 0) return F_DISPLAY_NAME;
            if (std::strcmp(name, "default_photo") == 0) return F_PHOTO;
            break;
        case 'o':
            if (std::strcmp(name, "office_number") == 0) return F_OFFICE;
            if (std::strcmp(name, "other_number") == 0) return F_OTHER;
            break;
        case 'm':
            if (std::strcmp(name, "mobile_number") == 0) return F_MOBILE;
            break;
        case 'l':
            if (std::strcmp(name, "line") == 0) return F_LINE;
            break;
        case 'r':
            if (std::strcmp(name, "ring") == 0) return F_RING;
            break;
        case 'g':
            if (std::strcmp(name, "group_id_name") == 0) return F_GROUP;
            break;
        case 's':
            if (std::strcmp(name, "selected_photo") == 0) return F_SELECTED_PHOTO;
            break;
        case 'i':
            if (std::strcmp(name, "is_favorate") == 0) return F_FAVORITE;
            break;
        case 'n':
            if (std::strcmp(name, "name_index") == 0) return F_NAME_INDEX;
            break;
        default:
            break;
    }
    return F_UNKNOWN;
}

}  // namespace

void ReadContact(const pugi::xml_node& node, CContactGeneralModel::ItemData& item) {
    // One bit per field already read: display_name sets 1 and line sets 16, giving 17, so a second
    // line attribute finds its bit set and is skipped.
    unsigned int seen = 0;
    for (pugi::xml_attribute attr = node.first_attribute(); attr; attr = attr.next_attribute()) {
        ContactField field = FieldOf(attr.name());
        // As a lookup by name would, the first of repeated attributes counts.
        if (field == F_UNKNOWN || (seen & (1u << field))) continue;
        seen |= 1u << field;
        switch (field) {
            case F_DISPLAY_NAME:
                item.m_strDisplayName = attr.value();
                break;
            case F_OFFICE:
                item.m_strOfficeNumber = attr.value();
                break;
            case F_MOBILE:
                item.m_strMobileNumber = attr.value();
                break;
            case F_OTHER:
                item.m_strOtherNumber = attr.value();
                break;
            case F_LINE:
                item.m_iLine = ReadInt(attr, item.m_iLine);
                break;
            case F_RING:
                ReadPath(attr, item.m_strRing, kRingKind);
                break;
            case F_GROUP:
                item.m_iGroupId = ReadInt(attr, item.m_iGroupId);
                break;
            case F_PHOTO:
                ReadPath(attr, item.m_strPhoto, kPhotoKind);
                break;
            case F_SELECTED_PHOTO:
                item.m_iSelectedPhoto = ReadInt(attr, item.m_iSelectedPhoto);
                break;
            case F_FAVORITE:
                item.m_bFavorite = ReadFlag(attr, item.m_bFavorite);
                break;
            case F_NAME_INDEX:  // computed afresh below
            case F_UNKNOWN:
                break;
        }
    }
    // Done after the loop because attributes may come in any order, and so that the key fits the
    // name in the record even if display_name was absent.
    item.m_strNameKey = Sundry_ToKeyString(item.m_strDisplayName);
}

SaveResult SaveGroups(const std::string& phonePath, const CContactGeneralModel::GroupList& groups) {
    pugi::xml_document doc;
    pugi::xml_node root = StartDocument(doc, kGroupRoot);
    if (!root) return SAVE_NO_ROOT;
    for (const CContactGeneralModel::GroupData& group : groups) {
        pugi::xml_node node = root.append_child(kGroupNode);
        node.append_attribute("id_name") = group.m_iId;
        node.append_attribute("display_name") = group.m_strDisplayName.c_str();
        // The temporary copy lives until the end of the statement, and pugixml has taken its own
        // copy of the text by then.
        node.append_attribute("ring") = HiddenCopy(group.m_strRing, kRingKind).c_str();
        node.append_attribute("read_only") = group.m_bReadOnly ? "1" : "0";
    }
    return WriteDocument(doc, phonePath);
}

SaveResult SaveContacts(const std::string& phonePath, const CContactGeneralModel::ItemList& items) {
    pugi::xml_document doc;
    pugi::xml_node root = StartDocument(doc, kContactRoot);
    if (!root) return SAVE_NO_ROOT;
    for (const CContactGeneralModel::ItemData& item : items) {
        pugi::xml_node node = root.append_child(kContactNode);
        // A new attribute here also needs a ContactField value, a name test in FieldOf and a case
        // in ReadContact, or it is lost on the next load.
        node.append_attribute("display_name") = item.m_strDisplayName.c_str();
        node.append_attribute("office_number") = item.m_strOfficeNumber.c_str();
        node.append_attribute("mobile_number") = item.m_strMobileNumber.c_str();
        node.append_attribute("other_number") = item.m_strOtherNumber.c_str();
        node.append_attribute("line") = item.m_iLine;
        node.append_attribute("ring") = HiddenCopy(item.m_strRing, kRingKind).c_str();
        node.append_attribute("group_id_name") = item.m_iGroupId;
        node.append_attribute("default_photo") = HiddenCopy(item.m_strPhoto, kPhotoKind).c_str();
        node.append_attribute("selected_photo") = item.m_iSelectedPhoto;
        node.append_attribute("is_favorate") = item.m_bFavorite ? "1" : "0";
        node.append_attribute("name_index") = item.m_strNameKey.c_str();
    }
    return WriteDocument(doc, phonePath);
}

const char* SaveResultText(SaveResult result) {
    switch (result) {
        case SAVE_OK:
            return "saved";
        case SAVE_NO_ROOT:
            return "no root element";
        case SAVE_WRITE_FAILED:
            return "write failed";
    }
    // Reached only for a value outside the enumeration.
    return "unknown";
}

}  // namespace ContactXml
}  // namespace NS_DIRECTORY
