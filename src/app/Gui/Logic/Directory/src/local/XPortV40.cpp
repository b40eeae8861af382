// The V40 exchange file: contacts inside their groups.
#include <new>
#include <pugixml.hpp>

#include "DirectoryLog.h"
#include "XPort.h"
#include "XPortRead.h"

namespace NS_DIRECTORY {

CXPortV40::~CXPortV40() {}

int CXPortV40::Import(const char* path) {
    if (!path || !*path) return XPORT_FAILED;
    if (!CContactGeneralModel::GetInstance()) return XPORT_NO_MODEL;
    try {
        pugi::xml_document doc;
        pugi::xml_node root;
        if (LoadXportDocument(path, doc)) root = doc.child("contactData");
        if (!root) {
            DIR_LOG_WARN("CXPortV40::Import [%s] invalid!\n", path);
            return XPORT_FAILED;
        }
        // Called only once the root is found, so a file that cannot be parsed clears nothing.
        if (!MyStartChanges()) return XPORT_NO_MODEL;
        // One pass is enough here: each contact sits inside its group element and takes the id
        // worked out for it, with no lookup by name.
        for (pugi::xml_node group : root.children("group")) {
            const std::string name = GetAttributeOr(group, "sGroupName", "");
            int groupId;
            // These two names, matched exactly, stand for the fixed ids 0 and 1, and no group is
            // added for them.
            if (name == "Anonymous") {
                groupId = 0;
            } else if (name == "Black List") {
                groupId = 1;
            } else {
                groupId = MyAddImportedGroup(
                    name, ImportedMediaPath(GetAttributeOr(group, "sGroupRing", ""),
                                            PHFileType_Ring));
                // If the group could not be added, its contacts are still imported, into group 0.
                if (groupId < 0) groupId = 0;
            }
            MyImportContacct(group, groupId);
        }
        return XPORT_OK;
    } catch (const std::bad_alloc&) {
        DIR_LOG_WARN("CXPortV40::Import [%s] invalid!\n", path);
        return XPORT_FAILED;
    }
}

void CXPortV40::MyImportContacct(const pugi::xml_node& group, int groupId) {
    for (pugi::xml_node node : group.children("contact")) {
        CContactGeneralModel::ItemData item;
        item.m_strDisplayName = GetAttributeOr(node, "sLocalRename", "");
        if (item.m_strDisplayName.empty()) continue;
        ReadOldNumbers(node, item);
        // The ring is stored as a path here, not as a prefix and a name, so MakeRingPath is not
        // needed.
        item.m_strRing = ImportedMediaPath(GetAttributeOr(node, "sRingFile", ""), PHFileType_Ring);
        // A missing or refused picture leaves the photo empty; no default image is filled in.
        item.m_strPhoto =
            ImportedMediaPath(GetAttributeOr(node, "sImagePath", ""), PHFileType_ContactImage);
        item.m_iGroupId = groupId;
        AddImportedContact(item);
    }
}

}  // namespace NS_DIRECTORY
