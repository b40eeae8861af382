// The V50 exchange file, as the export writes it.
#include <new>
#include <pugixml.hpp>

#include "DirectoryLog.h"
#include "SundryServices.h"
#include "XPort.h"
#include "XPortRead.h"

namespace NS_DIRECTORY {

namespace {

// At top level, or inside a top-level kordel_contact.
pugi::xml_node FindRoot(const pugi::xml_document& doc, const char* name) {
    // A missing node is null in pugixml and tests false, and asking a null node for a child gives
    // null again, so the nested lookup needs no checks of its own.
    pugi::xml_node node = doc.child(name);
    return node ? node : doc.child("kordel_contact").child(name);
}

}  // namespace

CXPortV50::~CXPortV50() {}

int CXPortV50::Import(const char* path) {
    if (!path || !*path) return XPORT_NO_PATH;
    if (!CContactGeneralModel::GetInstance()) return XPORT_NO_MODEL;
    try {
        pugi::xml_document doc;
        if (!LoadXportDocument(path, doc)) {
            DIR_LOG_WARN("CXPortV50::Import, [%s] invalid!\n", path);
            return XPORT_FAILED;
        }
        pugi::xml_node groups = FindRoot(doc, "root_group");
        pugi::xml_node contacts = FindRoot(doc, "root_contact");
        // Nothing to import: the directory stays as it is.
        if (!groups && !contacts) return XPORT_OK;
        // Clearing does not depend on which section is there: with only root_contact in the file
        // and keepGroups false, the old groups still give way to the default ones.
        if (!MyStartChanges()) return XPORT_NO_MODEL;
        // Contacts find their group by name, so the groups must be in the directory first. A
        // missing section is a null node, and its loop runs zero times.
        int result = MyImportGroup(groups);
        if (result == XPORT_OK) result = MyImportContact(contacts);
        return result;
    } catch (const std::bad_alloc&) {
        DIR_LOG_WARN("CXPortV50::Import, [%s] invalid!\n", path);
        return XPORT_FAILED;
    }
}

int CXPortV50::MyImportGroup(const pugi::xml_node& root) {
    if (!CContactGeneralModel::GetInstance()) return XPORT_NO_MODEL;
    for (pugi::xml_node group : root.children("group")) {
        // The returned id is not needed, because contacts refer to the group by its name; a group
        // that could not be added does not end the import.
        MyAddImportedGroup(GetAttributeOr(group, "display_name", ""),
                           ImportedMediaPath(GetAttributeOr(group, "ring", ""), PHFileType_Ring));
    }
    return XPORT_OK;
}

int CXPortV50::MyImportContact(const pugi::xml_node& root) {
    if (!CContactGeneralModel::GetInstance()) return XPORT_NO_MODEL;
    for (pugi::xml_node node : root.children("contact")) {
        CContactGeneralModel::ItemData item;
        item.m_strDisplayName = GetAttributeOr(node, "display_name", "");
        if (item.m_strDisplayName.empty()) continue;
        item.m_strOfficeNumber = GetAttributeOr(node, "office_number", "");
        item.m_strMobileNumber = GetAttributeOr(node, "mobile_number", "");
        item.m_strOtherNumber = GetAttributeOr(node, "other_number", "");
        // Empty text is tested apart because the number reader would turn it into 0: a missing or
        // empty line gives -1, "2" gives 2.
        item.m_iLine = GetAttributeOr(node, "line", "").empty()
                           ? -1
                           : GetIntAttributeOr(node, "line", -1);
        item.m_strRing = ImportedMediaPath(GetAttributeOr(node, "ring", ""), PHFileType_Ring);
        item.m_iGroupId = MyGroupIdByName(GetAttributeOr(node, "group_id_name", ""));
        const std::string photo = GetAttributeOr(node, "default_photo", "");
        // A path in default_photo wins. Without one, selected_photo is taken as a position among
        // the phone's pictures, 0 when it is missing too.
        item.m_strPhoto =
            photo.empty()
                ? Sundry_GetImagePathByIndex(GetIntAttributeOr(node, "selected_photo", 0))
                : ImportedMediaPath(photo, PHFileType_ContactImage);
        AddImportedContact(item);
    }
    return XPORT_OK;
}

}  // namespace NS_DIRECTORY
