/*
 * Turns single page elements into changes of the shared model, which may refuse them when the page
 * is no longer current.
 */
#include "RemoteParserSteps.h"

#include "ContactRemoteModel.h"
#include "ContactRemoteParser.h"

namespace NS_DIRECTORY {

void RemoteParseSoftKey(pugi::xml_node node, const std::string& pageUrl) {
    ContactRemoteHotKey hotKey;
    hotKey.Reset();
    // A soft key without a name is dropped, while one without a URL is kept and marked as having
    // nothing to fetch.
    if (!ParseSoftKeyNode(&hotKey, node) || hotKey.name.empty()) return;
    const FileDownloadStatus status = hotKey.url.empty() ? FILE_DOWNLOAD_NONE : FILE_DOWNLOAD_READY;
    CContactRemoteModel* model = CContactRemoteModel::GetInstance();
    if (model->MyAddHotKeyContact(hotKey, status, pageUrl) != -1) {
        model->MyExecDownload(hotKey.url, false);
    }
}

void RemoteParseTitle(pugi::xml_node node, const std::string& pageUrl) {
    CContactRemoteModel::GetInstance()->MySetTitle(node.child_value(), pageUrl);
}

}  // namespace NS_DIRECTORY
