/*
 * Turns a menu page into nodes below the page's URL and starts fetching the pages its items point
 * to. Those pages come back through the same parsing, so a phonebook is crawled level by level
 * until MyExecDownload refuses a page for its depth or the page limit. Children are sorted once,
 * after the whole page has been read.
 */
#include <cstring>

#include "ContactRemoteModel.h"
#include "ContactRemoteParser.h"
#include "RemoteDirectoryLog.h"
#include "RemoteParserSteps.h"
#include "RemoteParserText.h"

namespace NS_DIRECTORY {

bool CContactRemoteMenuParser::Parse(const std::string& filePath, const std::string& pageUrl,
                                     pugi::xml_node root) {
    if (root.empty()) {
        app_log(REMOTE_LOG_MODULE, REMOTE_LOG_INFO,
                "CContactRemoteMenuParser::Parse [%s] is not remote menu xml!\n", filePath.c_str());
        return false;
    }
    CContactRemoteModel* model = CContactRemoteModel::GetInstance();
    for (pugi::xml_node child = root.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        const char* name = child.name();
        if (std::strcmp(name, "MenuItem") == 0) {
            ContactRemoteMenu menu;
            menu.Reset();
            menu.name = RemoteChildText(child, "Name");
            menu.url = RemoteChildText(child, "URL");
            if (menu.name.empty()) continue;
            const FileDownloadStatus status =
                menu.url.empty() ? FILE_DOWNLOAD_NONE : FILE_DOWNLOAD_READY;
            // The node must be in the tree first, because MyExecDownload looks it up by URL. For
            // an item without a URL the call returns at once and starts nothing.
            if (model->MyAddMenuContact(menu, status, pageUrl) != -1) {
                model->MyExecDownload(menu.url, false);
            }
        } else if (std::strcmp(name, "SoftKeyItem") == 0) {
            RemoteParseSoftKey(child, pageUrl);
        } else if (std::strcmp(name, "Title") == 0) {
            RemoteParseTitle(child, pageUrl);
        }
    }
    model->MySortChildrenByUrl(pageUrl);
    return true;
}

}  // namespace NS_DIRECTORY
