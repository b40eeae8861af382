// The exchange file of the older Brin phones: group definitions apart, the
// contacts naming their group.
#include <new>
#include <pugixml.hpp>

#include "DirectoryLog.h"
#include "SundryServices.h"
#include "XPort.h"
#include "XPortRead.h"

namespace NS_DIRECTORY {

CXPortBrin::~CXPortBrin() {}

int CXPortBrin::Import(const char* path) {
    if (!CContactGeneralModel::GetInstance()) return XPORT_NO_MODEL;
    const char* shown = path ? path : "";
    try {
        pugi::xml_document doc;
        pugi::xml_node root;
        // The root stays null when loading fails, so an unreadable file and one with another root
        // element take the same way out.
        if (LoadXportDocument(path, doc)) root = doc.child("contactData");
        if (!root) {
            DIR_LOG_WARN("CXPortBrin::Import, invalid file (%s)\n", shown);
            return XPORT_FAILED;
        }
        if (!MyStartChanges()) return XPORT_NO_MODEL;
        // Groups go first so that they carry their rings; a contact naming a group not yet known
        // would create it without one.
        MyImportGroup(root);
        MyImportContact(root);
        return XPORT_OK;
    } catch (const std::bad_alloc&) {
        // Contacts inserted before memory ran out stay in the directory.
        DIR_LOG_WARN("CXPortBrin::Import, invalid file (%s)\n", shown);
        return XPORT_FAILED;
    }
}

void CXPortBrin::MyImportGroup(const pugi::xml_node& root) {
    // Without a groupinfo element pugixml gives a null node, whose children are an empty range.
    for (pugi::xml_node group : root.child("groupinfo").children("group")) {
        MyAddImportedGroup(GetAttributeOr(group, "name", ""),
                           ImportedMediaPath(GetAttributeOr(group, "Ring", ""), PHFileType_Ring));
    }
}

void CXPortBrin::MyImportContact(const pugi::xml_node& root) {
    for (pugi::xml_node node : root.child("group").children("contact")) {
        CContactGeneralModel::ItemData item;
        item.m_strDisplayName = GetAttributeOr(node, "sDisplayName", "");
        if (item.m_strDisplayName.empty()) continue;
        ReadOldNumbers(node, item);
        // MakeRingPath only joins a folder and the name from the file, so the result still has to
        // pass the media folder check.
        item.m_strRing =
            ImportedMediaPath(MakeRingPath(GetAttributeOr(node, "sRing", "")), PHFileType_Ring);
        // The picture is one of the phone's own, by its position.
        std::string photo = Sundry_GetImagePathByIndex(GetIntAttributeOr(node, "photoSelect", 0));
        // A position without a picture gives an empty path, and the contact then takes the default
        // image.
        if (photo.empty()) {
            item.m_strPhoto = Sundry_GetDefaultContactImage();
        } else {
            Sundry_Hide2Real(photo, PHFileType_ContactImage);
            item.m_strPhoto = photo;
        }
        const std::string group = GetAttributeOr(node, "group", "");
        // No group named means group 0; a name without a definition in groupinfo is created on the
        // spot.
        item.m_iGroupId = group.empty() ? 0 : MyGroupIdByName(group);
        AddImportedContact(item);
    }
}

}  // namespace NS_DIRECTORY
