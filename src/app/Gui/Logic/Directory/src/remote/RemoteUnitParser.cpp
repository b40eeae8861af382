/*
 * Turns one loaded phonebook page into items of the remote model. Parse walks the root's direct
 * children once, picks a handler by tag name and sorts after the last one. The handlers pass
 * pageUrl along with each item, which tells the model the page it belongs to.
 */
#include <cstring>

#include "ContactRemoteModel.h"
#include "ContactRemoteParser.h"
#include "RemoteDirectoryLog.h"
#include "RemoteParserSteps.h"
#include "RemoteParserText.h"

namespace NS_DIRECTORY {

namespace {

void parseEntry(CContactRemoteModel* model, pugi::xml_node entry, const std::string& pageUrl) {
    ContactRemoteUnit unit;
    unit.Reset();
    unit.name = RemoteChildText(entry, "Name");
    for (pugi::xml_node phone = entry.child("Telephone"); phone;
         phone = phone.next_sibling("Telephone")) {
        std::string number = RemoteTrimmed(phone.child_value());
        if (!number.empty()) unit.numbers.push_back(number);
    }
    // An entry without a name is dropped together with its numbers, while a named entry without
    // any number is still added.
    if (unit.name.empty()) return;
    model->MyAddUnitContact(unit, pageUrl);
}

void parsePageKey(CContactRemoteModel* model, pugi::xml_node node, const std::string& pageUrl) {
    ContactRemotePageKey pageKey;
    pageKey.Reset();
    if (!ParsePageKeyNode(&pageKey, node) || pageKey.name.empty()) return;
    // A key without a URL leads to no page and gets FILE_DOWNLOAD_NONE. One with a URL starts as
    // done, not as FILE_DOWNLOAD_READY, the status on which the model's server search starts a
    // download.
    const FileDownloadStatus status = pageKey.url.empty() ? FILE_DOWNLOAD_NONE : FILE_DOWNLOAD_DONE;
    model->MyAddPageKeyContact(pageKey, status, pageUrl);
}

}  // namespace

bool CContactRemoteUnitParser::Parse(const std::string& filePath, const std::string& pageUrl,
                                     pugi::xml_node root) {
    // In pugixml empty() means a null node, not one without children: a root with no entries
    // passes and Parse returns true.
    if (root.empty()) {
        app_log(REMOTE_LOG_MODULE, REMOTE_LOG_INFO, "Parse [%s] is not remote unit xml!\n",
                filePath.c_str());
        return false;
    }
    CContactRemoteModel* model = CContactRemoteModel::GetInstance();
    for (pugi::xml_node child = root.first_child(); child; child = child.next_sibling()) {
        // Text and comments between the elements are skipped. Tag names are compared with case,
        // and an unknown element is ignored without failing the page.
        if (child.type() != pugi::node_element) continue;
        const char* name = child.name();
        if (std::strcmp(name, "DirectoryEntry") == 0) {
            parseEntry(model, child, pageUrl);
        } else if (std::strcmp(name, "SoftKeyItem") == 0) {
            RemoteParseSoftKey(child, pageUrl);
        } else if (std::strcmp(name, "Title") == 0) {
            RemoteParseTitle(child, pageUrl);
        } else if (std::strcmp(name, "MenuItem") == 0) {
            parsePageKey(model, child, pageUrl);
        }
    }
    // Sorting waits until all children are in, so it runs once for a page and not once for each
    // item.
    model->MySortChildrenByUrl(pageUrl);
    return true;
}

}  // namespace NS_DIRECTORY
