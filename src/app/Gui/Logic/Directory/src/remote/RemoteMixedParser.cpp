/*
 * Reads a book page, which carries its menus and their contacts in one document, so nothing more
 * is downloaded. Each accepted menu becomes a node below the page under a key made from its name,
 * and its units are then added below that key and sorted.
 */
#include <cstdio>

#include "ContactRemoteModel.h"
#include "ContactRemoteParser.h"
#include "RemoteDirectoryLog.h"

namespace NS_DIRECTORY {

namespace {

void parseUnits(CContactRemoteModel* model, pugi::xml_node menuNode, const std::string& menuUrl) {
    static const char* const kPhones[] = {"Phone1", "Phone2", "Phone3"};
    for (pugi::xml_node unitNode = menuNode.child("Unit"); unitNode;
         unitNode = unitNode.next_sibling("Unit")) {
        ContactRemoteUnit unit;
        unit.Reset();
        unit.name = unitNode.attribute("Name").value();
        for (const char* phone : kPhones) {
            const char* number = unitNode.attribute(phone).value();
            // In pugixml a missing attribute reads as an empty string, so absent and blank phones
            // are both skipped. With only Phone1 and Phone3 set, the unit has two numbers, at 0
            // and 1.
            if (number[0] != '\0') unit.numbers.push_back(number);
        }
        model->MyAddUnitContact(unit, menuUrl);
    }
}

}  // namespace

bool CContactRemoteMixedParser::Parse(const std::string& filePath, const std::string& pageUrl,
                                      pugi::xml_node root) {
    if (root.empty()) {
        app_log(REMOTE_LOG_MODULE, REMOTE_LOG_INFO,
                "CContactRemoteUnitParser::Parse [%s] is not remote menu xml!\n", filePath.c_str());
        return false;
    }
    CContactRemoteModel* model = CContactRemoteModel::GetInstance();
    for (pugi::xml_node menuNode = root.child("Menu"); menuNode;
         menuNode = menuNode.next_sibling("Menu")) {
        ContactRemoteMenu menu;
        menu.Reset();
        pugi::xml_attribute nameAttr = menuNode.attribute("Name");
        // A name that is present but blank drops the menu with its units; a menu with no name
        // attribute is kept.
        if (nameAttr && nameAttr.value()[0] == '\0') continue;
        // A menu without a name still needs a key of its own for its units:
        // the empty key may be an unconfigured phonebook's.
        const std::string base = nameAttr ? std::string(nameAttr.value()) : pageUrl + "<Menu>";
        std::string key = base;
        // Menus with equal names need different keys. If the count for "Sales" is 1, the key and
        // the shown name become "Sales(1)".
        const int times = model->MyFindMixedUrlTimes(base);
        if (times != 0) {
            char suffix[24];
            std::snprintf(suffix, sizeof(suffix), "(%d)", times);
            key += suffix;
        }
        // A book menu is not fetched: its url is only its node's key.
        menu.name = nameAttr ? key : std::string();
        menu.url = key;
        model->MyAddMenuContact(menu, FILE_DOWNLOAD_DONE, pageUrl);
        parseUnits(model, menuNode, menu.url);
        model->MySortChildrenByUrl(menu.url);
    }
    return true;
}

}  // namespace NS_DIRECTORY
