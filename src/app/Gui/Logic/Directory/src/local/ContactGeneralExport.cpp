// The exchange file the export writes (the V50 dialect): group names and
// real media paths instead of ids and hidden paths.
#include <pugixml.hpp>

#include "ContactGeneralModel.h"
#include "ContactXmlFormat.h"
#include "DirectoryLog.h"
#include "XPort.h"

namespace NS_DIRECTORY {

bool CContactGeneralModel::ExportContactAndGroup(std::string path) {
    // The path is taken by value, so the default can replace an empty one and also appear in the
    // log lines.
    if (path.empty()) path = GetDefaultXportPath();
    pugi::xml_document doc;
    pugi::xml_node groups = ContactXml::StartDocument(doc, "root_group");
    pugi::xml_node contacts = doc.append_child("root_contact");
    // pugixml returns an empty node when it cannot add one; nothing has been written to the path
    // yet.
    if (!groups || !contacts) {
        DIR_LOG_ERROR("Local contact: export [%s] not built\n", path.c_str());
        return false;
    }
    // The fixed groups are written like the others, in list order. Their ids are left out, so a
    // contact refers to its group by display name only.
    for (const GroupData& group : m_listGroup) {
        pugi::xml_node node = groups.append_child("group");
        node.append_attribute("display_name") = group.m_strDisplayName.c_str();
        node.append_attribute("ring") = group.m_strRing.c_str();
    }
    for (const ItemData& item : m_listContact) {
        pugi::xml_node node = contacts.append_child("contact");
        node.append_attribute("display_name") = item.m_strDisplayName.c_str();
        node.append_attribute("office_number") = item.m_strOfficeNumber.c_str();
        node.append_attribute("mobile_number") = item.m_strMobileNumber.c_str();
        node.append_attribute("other_number") = item.m_strOtherNumber.c_str();
        node.append_attribute("line") = item.m_iLine;
        // Ring and photo go out as stored, even if the media do not exist now, unlike in the rows
        // made by MyID2CGID.
        node.append_attribute("ring") = item.m_strRing.c_str();
        // pugixml copies the text, so the temporary string may end with the statement. An unknown
        // group gives an empty value.
        node.append_attribute("group_id_name") = MyGId2Name(item.m_iGroupId).c_str();
        node.append_attribute("default_photo") = item.m_strPhoto.c_str();
        // Written as text because pugixml would turn a bool into "true" or "false".
        node.append_attribute("is_favorate") = item.m_bFavorite ? "1" : "0";
    }
    ContactXml::SaveResult result = ContactXml::WriteDocument(doc, path);
    if (result != ContactXml::SAVE_OK) {
        DIR_LOG_ERROR("Local contact: fail to export [%s]: %s\n", path.c_str(),
                      ContactXml::SaveResultText(result));
        return false;
    }
    return true;
}

}  // namespace NS_DIRECTORY
